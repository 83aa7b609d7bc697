// The menu device's tables held against copies made by hand apart from the code
// (tests/data/transcriptions): the opening measured frame by frame on the phone, the appearance page's
// slots as built, and the settings toggles by what a press changes and where they show. A failure shows
// the game's row beside the file's.
#include "engine/core/Application.h"
#include "engine/render/Screen.h"
#include "tests/menus/ZarnPadWorld.h"
#include "tests/support/TranscriptionCells.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

// Measures the device, writes each result as a row of text and compares it with the row of a
// table, so that a failure prints both. The opening is sampled whole before any row is looked at,
// which lets a row look back and ahead in time. Take copies an element's state, Values picks the
// numbers a kind of change is about, and Cell writes them. Slots and toggles are measured by
// pressing them and seeing which field or engine state has changed.
struct Sample {
    bool shown = false;
    engine::Vector2 anchored;
    engine::Vector3 local;
    float scale = 0;
    float rotation = 0;
    float alpha = 0;
};

class ZarnPadTranscriptionTest : public ZarnPadWorld {
protected:
    // The toggles test presses the background toggle, whose effect belongs to the engine and would
    // reach later tests.
    void TearDown() override {
        engine::Application::SetRunInBackground(true);
        ZarnPadWorld::TearDown();
    }
    // The keys are the element names the opening's table uses; a row with another name stops the
    // test. The pointers are plain ones and hold only as long as the device does.
    std::map<std::string, engine::RectTransform*> Elements(VelkZarnPad& d) {
        return {{"zarnPad", d.zarnPad.get()},
                {"darkLayerDisplay", d.darkLayerDisplay->GetComponent<engine::RectTransform>()},
                {"zarnPadScreen", d.zarnPadScreen.get()},
                {"headerBG", d.headerBG.get()},
                {"profileButton", d.profileButton.get()},
                {"teamButton", d.teamButton.get()},
                {"headerTitleZarnPad", d.headerTitleZarnPad.get()},
                {"databaseButton", d.databaseButton.get()},
                {"saveButton", d.saveButton.get()},
                {"exitButton", d.exitButton.get()}};
    }
};

Sample Take(engine::RectTransform& rect) {
    Sample s;
    s.shown = rect.gameObject().activeSelf();
    s.anchored = rect.anchoredPosition();
    s.local = rect.transform().localPosition();
    s.scale = rect.transform().localScale().x;
    s.rotation = rect.transform().localRotationZ();
    // An element without an image keeps alpha 0.
    if (auto* image = rect.GetComponent<engine::Image>()) {
        s.alpha = image->color().a;
    }
    return s;
}

// The result has two numbers for a position and one for the rest. Any word not tested here ends at
// the alpha; "shown" is dealt with by the caller and does not come here.
std::vector<float> Values(const Sample& s, const std::string& change) {
    if (change == "anchored") {
        return {s.anchored.x, s.anchored.y};
    }
    // Gives the place itself, not the distance: the caller subtracts the place before the change.
    if (change == "moved by") {
        return {s.local.x, s.local.y};
    }
    if (change == "scale") {
        return {s.scale};
    }
    if (change == "rotation") {
        return {s.rotation};
    }
    return {s.alpha};
}

// Rounds to hundredths before writing, so 449.996 becomes 450 and a small remainder of a movement
// does not spoil the comparison of texts.
std::string Cell(const std::vector<float>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i ? "," : "") + CellNumber(std::round(values[i] * 100) / 100);
    }
    return text;
}

// Walks the length of a, so b must not be shorter. The callers compare values of one kind of
// change, which have equal length.
bool Same(const std::vector<float>& a, const std::vector<float>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::fabs(a[i] - b[i]) > 0.01f) {
            return false;
        }
    }
    return true;
}

TEST_F(ZarnPadTranscriptionTest, TheOpeningRowByRow) {
    StartOnPlainMap();
    PressDeviceButton();
    VelkZarnPad& device = *pad();
    const auto elements = Elements(device);
    // Frame 0 is the state before the device's first frame; frame n is n frames of 1/60 s later.
    std::vector<std::map<std::string, Sample>> frames;
    // At 60 frames to the second this takes 133 samples, frames 0 to 132.
    for (int frame = 0; frame <= Frames(2.2f); ++frame) {
        std::map<std::string, Sample> now;
        for (const auto& [name, rect] : elements) {
            now[name] = Take(*rect);
        }
        frames.push_back(now);
        RunFrames(1);
    }
    // A time past the end gives the last sample.
    const auto at = [&](float seconds) { return std::min<int>(Frames(seconds), static_cast<int>(frames.size()) - 1); };
    // The cells are the start, the element, the change, its value and its duration.
    for (const TranscriptionRow& row : ReadTranscription("zarnpad-opening.tsv")) {
        ASSERT_EQ(row.cells.size(), 5u) << row.text();
        const std::string& name = row.cells[1];
        ASSERT_TRUE(elements.contains(name)) << row.text();
        const std::string& change = row.cells[2];
        const float time = *CellValue(row.cells[0]);
        std::string measured;
        if (change == "shown") {
            // The first frame that shows the element ends the search. One never shown keeps -1 and
            // gives a negative time.
            int first = -1;
            for (int f = 0; f < static_cast<int>(frames.size()) && first < 0; ++f) {
                first = frames[static_cast<std::size_t>(f)].at(name).shown ? f : -1;
            }
            measured = MeasuredSeconds(static_cast<float>(first) / 60, row.cells[0]) + "\t" + name + "\tshown\t-\t-";
        } else {
            const float duration = *CellValue(row.cells[4]);
            // The frame the change begins in runs the time up to it: the value before is the one of the
            // frame before.
            const int startFrame = std::max(0, at(time) - 1);
            const std::vector<float> before = Values(frames[static_cast<std::size_t>(startFrame)].at(name), change);
            const std::vector<float> middle = Values(frames[at(time + duration / 2)].at(name), change);
            // The end within a frame: the frame the change ends in, or the next one, whichever is nearer
            // the file's value (the next change of the same element may begin right after).
            const std::vector<float> endNow = Values(frames[at(time + duration)].at(name), change);
            // Reads one frame further without a limit, so a change in the table has to end before
            // the last sample.
            const std::vector<float> endNext = Values(frames[at(time + duration) + 1].at(name), change);
            std::vector<float> stated;
            for (const std::string& part : SplitCells(row.cells[3], ',')) {
                stated.push_back(CellValue(part).value_or(0));
            }
            // Adds up how far the numbers lie from the file's. A movement is stated as a distance,
            // so it is first added to the start: from -55, a stated 20 means -35.
            const auto distance = [&](const std::vector<float>& v) {
                float sum = 0;
                for (std::size_t i = 0; i < v.size() && i < stated.size(); ++i) {
                    sum += std::fabs(v[i] - (change == "moved by" ? before[i] + stated[i] : stated[i]));
                }
                return sum;
            };
            // With equal distances the earlier frame is taken.
            const std::vector<float> end = distance(endNow) <= distance(endNext) ? endNow : endNext;
            std::vector<float> value = end;
            if (change == "moved by") {
                for (std::size_t i = 0; i < value.size(); ++i) {
                    value[i] = end[i] - before[i];
                }
            }
            // Moving half-way through its time and not before it.
            const bool timed = time == 0 || (!Same(before, end) && !Same(middle, end) && !Same(middle, before));
            measured = (timed ? row.cells[0] : "?") + "\t" + name + "\t" + change + "\t" + Cell(value) + "\t" +
                       (timed ? row.cells[4] : "?");
        }
        EXPECT_EQ(measured, NormalizedRow(row)) << "file line " << row.line;
    }
}

TEST_F(ZarnPadTranscriptionTest, TheAppearanceSlotsRowByRow) {
    StartOnPlainMap();
    OpenDevice();
    Press(pad()->profileButton);
    RunSeconds(1);
    Press(pad()->changeAvatarButton);
    const auto slots = SlotsOf(pad()->changeAvatarSlotTemplate);
    const auto rows = ReadTranscription("zarnpad-avatar-slots.tsv");
    // A hard stop, because the table's first column is used as an index into the slots.
    ASSERT_EQ(slots.size(), rows.size());
    for (const TranscriptionRow& row : rows) {
        const int index = std::stoi(row.cells[0]);
        std::string file;
        // Searches the map backwards, from the slot to its name; the name stays empty if no entry
        // holds this slot.
        for (const auto& [name, slot] : pad()->avatarNamesToChangeSlots) {
            file = slot.get() == slots[static_cast<std::size_t>(index)] ? name : file;
        }
        // A press on a slot the save does not own names its kind: a body refuses and keeps the body, a pet
        // refuses and keeps the pet; only owning tells which field it would change.
        VelkSaveData& save = *VelkSaveData::current;
        save.playerBodies = {file};
        save.petBodies = {file};
        const std::string body = save.playerBodyName;
        PressObject(slots[static_cast<std::size_t>(index)]);
        // With the file in both owned lists, the press goes through for either kind, and the field
        // that took the name tells which it is.
        const std::string kind = save.playerBodyName == file ? "body" : save.petBodyName == file ? "pet" : "?";
        save.playerBodyName = body;
        // No pet may be worn for the next row: a press on a worn pet takes it off, and the row
        // would read "?".
        save.petBodyName = "";
        EXPECT_EQ(row.cells[0] + "\t" + file + "\t" + kind, row.text()) << "file line " << row.line;
    }
}

TEST_F(ZarnPadTranscriptionTest, TheSettingsTogglesRowByRow) {
    const auto rows = ReadTranscription("zarnpad-settings-toggles.tsv");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(VelkZarnPad::kToggleCount));
    std::map<int, std::string> changes;
    std::map<int, std::pair<bool, bool>> shown; // phone, desktop
    // The phone comes first and is the only pass that presses; the desktop pass just notes which
    // toggles show.
    for (const bool desktop : {false, true}) {
        edition.Select(desktop);
        StartOnPlainMap();
        OpenDevice();
        VelkZarnPad& device = *pad();
        device.SettingsButtonPressed();
        ASSERT_TRUE(ShownObject(device.settingsScreen));
        for (int i = 0; i < VelkZarnPad::kToggleCount; ++i) {
            (desktop ? shown[i].second : shown[i].first) = Shown(device.settingsToggles[i]);
        }
        if (desktop) {
            continue;
        }
        VelkSaveData& save = *VelkSaveData::current;
        // Points into the save of this start, so the map must not be kept for the next pass.
        const std::map<std::string, bool*> options = {{"settingsGyroscope", &save.settingsGyroscope},
                                                      {"settingsTextSFX", &save.settingsTextSFX},
                                                      {"settingsLowFPS", &save.settingsLowFPS},
                                                      {"settingsSpeedStat", &save.settingsSpeedStat}};
        for (int i = 0; i < VelkZarnPad::kToggleCount; ++i) {
            // Taken anew for each toggle, because the presses add up and no option is set back
            // between them.
            std::map<std::string, bool> before;
            for (const auto& [name, option] : options) {
                before[name] = *option;
            }
            const bool full = engine::Screen::fullScreen();
            const bool background = engine::Application::runInBackground();
            // Compared with the state before the press, so a quit asked for by an earlier toggle
            // is not counted for this one.
            const bool quit = engine::Application::QuitRequested();
            // Pressed through its operation: the hidden toggles of the other edition take no press.
            engine::GameObject& object = device.settingsToggles[i]->gameObject();
            const bool active = object.activeSelf();
            object.SetActive(true);
            PressObject(&object);
            object.SetActive(active);
            std::string changed;
            // Names are strung together, so a toggle that changes two things gives a text unlike
            // either name alone.
            for (const auto& [name, option] : options) {
                changed += *option != before[name] ? name : "";
            }
            changed += engine::Screen::fullScreen() != full ? "full screen" : "";
            changed += engine::Application::runInBackground() != background ? "run in background" : "";
            changed += engine::Application::QuitRequested() != quit ? "quit" : "";
            changes[i] = changed;
        }
        // The presses included the one for full screen, so the window is set back before the
        // desktop pass begins.
        engine::Screen::SetResolution(1334, 750, false);
    }
    for (const TranscriptionRow& row : rows) {
        const int i = std::stoi(row.cells[0]);
        const auto [phone, desktop] = shown[i];
        // Joins the two passes into one word: shown in both is "all", in one of them "phones" or
        // "desktop", in neither "none".
        const std::string where = phone && desktop ? "all" : phone ? "phones" : desktop ? "desktop" : "none";
        EXPECT_EQ(row.cells[0] + "\t" + changes[i] + "\t" + where, row.text()) << "file line " << row.line;
    }
}

} // namespace
