// Screenshots of the menu device's party page and save box over the map, for a person to look at: the
// party, the skills, info and release boxes, and the save box's first row and its desktop confirmation
// row, on the phone and the tablet screen. Files go to build/<preset>/screenshots/zarnpad/. Each picture
// is probed for the controls and texts it must show uncovered.
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Party.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/MenuTemplates.h"
#include "menus/VelkZarnPad.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/overworld/MapWorld.h"
#include "tests/support/DesktopCursorHolder.h"

#include <gtest/gtest.h>

namespace {

// Builds a map and a party, opens the device over it and saves a picture at each stage, once per
// screen size. After each picture the controls it is about are probed for being shown or hidden,
// so a covered button fails the test without anyone looking. The first two tests press buttons
// directly, while the last one taps keys with a desktop cursor. Panels move in and out, so each
// step is followed by enough frames for the picture to settle.
class ZarnPadPartyScreenshotTest : public MapWorld, public ::testing::WithParamInterface<ScreenSize> {
protected:
    ZarnPadPartyScreenshotTest() : MapWorld(GetParam().first, GetParam().second) {}

    void SetUp() override {
        MapWorld::SetUp();
        VelkCache::compressTextures = false;
        MusicPlayerTemplate::Register();
        MenuTemplates::Register();
        GameStrings::SetupLanguage("ENGLISH");
    }
    void TearDown() override {
        // Two of the tests turn the desktop switch on, so it is turned off after each test before
        // the world goes down.
        edition.Select(false);
        MapWorld::TearDown();
    }
    // Sixty frames make a second and the cast drops any fraction, so 0.3 s is 18 frames and 0.01 s
    // is none.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60)); }
    // One key tapped in the next frame, then `seconds` more.
    void Tap(engine::Key key, float seconds) {
        // The key is set for the coming frame, and the extra frame in the next line is the one
        // that takes it. Without it, a wait of 0 would return before the key had been seen.
        input().TapKey(frame() + 1, key);
        RunFrames(1 + static_cast<int>(seconds * 60));
    }
    // An empty path means that no picture was written, and that fails the test.
    void Shot(const std::string& name) { EXPECT_FALSE(SaveScreenshot("zarnpad", name).empty()); }
    // A null element, or one without a button, is passed over in silence. A press that did not
    // happen therefore shows later, at the probe of what it should have opened.
    static void Press(engine::Component* element) {
        if (auto* button = element ? element->GetComponent<engine::Button>() : nullptr) {
            button->Press();
        }
    }
    VelkZarnPad& OpenDevice() {
        map().ZarnPadButtonPressed();
        // Two seconds let the opening run out. The returned reference holds for as long as the
        // device stays open.
        RunSeconds(2);
        return *map().ZarnPadContainer->GetComponent<VelkZarnPad>();
    }
    void StartWithParty() {
        // The map is twelve rows of 21 equal cells, so nothing on it varies behind the device, and
        // the player starts in the middle column.
        DrawMap(950, Source21x12(std::vector<std::string>(12, std::string(21, ','))));
        MusicPlayer::Generate();
        StartOn(950, 10, 5);
        auto& units = VelkSaveData::current->playerParty.units;
        units.clear();
        const auto& catalogue = VelkMonstersMetadata::GetMonsterList();
        // The values are spread so that one picture holds different bars: 66 of 100 is yellow, 20
        // and 3 of 100 are red, and 100 of 100, 150 of 150 and 90 of 100 are green.
        const int levels[] = {9, 24, 31, 5, 47, 60};
        const int hp[] = {66, 100, 20, 3, 150, 90};
        for (int i = 0; i < 6; ++i) {
            auto unit = std::make_shared<Unit>();
            // Every third species is taken, indices 0 to 15, so the catalogue needs at least
            // sixteen entries.
            unit->name = catalogue[static_cast<std::size_t>(i * 3)];
            unit->level = levels[i];
            unit->hp = hp[i];
            // Slot 4 has 150 health and needs the higher maximum to be full rather than overfull.
            unit->maxHP = i == 4 ? 150 : 100;
            unit->mp = 40;
            unit->maxMP = 60;
            unit->attack = 30 + i;
            unit->defense = 25 + i;
            unit->speed = 12.5f;
            unit->exp = 120;
            unit->nextEXP = 300;
            unit->rebirths = i == 5 ? 1 : 0;
            unit->skills = {1, 0, 0, 0};
            units.push_back(unit);
        }
    }
};

TEST_P(ZarnPadPartyScreenshotTest, PartyPageAndSaveBox) {
    StartWithParty();
    VelkZarnPad& pad = OpenDevice();
    Press(pad.teamButton.get());
    RunSeconds(1);
    Shot("party");
    for (const auto& slot : pad.partySlots) {
        ExpectShown(slot.get(), "a party slot");
    }
    for (const auto& button : pad.partySidebarButtons) {
        ExpectShown(button.get(), button->gameObject().name());
    }
    ExpectShown(pad.partySlotCursor.get(), "the arrow under the selected slot");
    ExpectShown(pad.partySlots[0]->transform().Find("EXPLabel")->gameObject().GetComponent<engine::Text>(),
                "the first slot's EXP line");
    Press(pad.partySidebarButtons[VelkZarnPad::kSkills].get());
    RunSeconds(0.6f);
    // A slot is pressed so that the box has a skill's name to show in the picture.
    pad.SkillSlotPressed(1);
    RunSeconds(0.1f);
    Shot("party-skills");
    ExpectShown(pad.partySkillsBox.get(), "the skills box");
    ExpectShown(pad.partySkillNameLabel.get(), "the skill's name");
    // The sidebar must give way to the open box; a button still showing beside it fails here.
    for (const auto& button : pad.partySidebarButtons) {
        ExpectHidden(button.get(), "a sidebar button beside the skills box");
    }
    // Slot presses are not taken while a box is open, so the box is closed and given time to go
    // before slot 4 is chosen.
    pad.ExitButtonPressed();
    RunSeconds(0.6f);
    pad.PartySlotPressed(4);
    Press(pad.partySidebarButtons[VelkZarnPad::kInfo].get());
    RunSeconds(0.6f);
    Shot("party-info");
    ExpectShown(pad.partyInfoNameLabel.get(), "the info box's name");
    ExpectShown(pad.partyInfoExpLabel.get(), "the info box's experience");
    for (const auto& button : pad.partySidebarButtons) {
        ExpectHidden(button.get(), "a sidebar button beside the info box");
    }
    pad.ExitButtonPressed();
    RunSeconds(0.6f);
    Press(pad.partySidebarButtons[VelkZarnPad::kRelease].get());
    RunSeconds(0.3f);
    Shot("party-release");
    ExpectShown(pad.partyReleaseBox.get(), "the release box");
    // The exit takes off one layer per press: the first closes the release box, the second the
    // party page. The frame between them keeps the presses apart.
    pad.ExitButtonPressed();
    RunFrames(1);
    pad.ExitButtonPressed();
    RunSeconds(1);
    Press(pad.saveButton.get());
    RunSeconds(0.8f);
    Shot("save-box");
    ExpectShown(pad.saveYes.get(), "the save box's first button");
    ExpectShown(pad.saveNo.get(), "the save box's second button");
}

TEST_P(ZarnPadPartyScreenshotTest, DesktopSaveBoxAndItsConfirmation) {
    // The switch is set before the device opens, so that the save box comes up with the desktop's
    // buttons.
    edition.Select(true);
    StartWithParty();
    VelkZarnPad& pad = OpenDevice();
    Press(pad.saveButton.get());
    RunSeconds(0.8f);
    Shot("save-box-desktop");
    ExpectShown(pad.saveYes.get(), "SAVE");
    ExpectShown(pad.saveNo.get(), "LOAD");
    // On the desktop the second button is LOAD. Pressing it brings up a separate pair, YES and NO,
    // as the confirmation row.
    Press(pad.saveNo.get());
    RunSeconds(0.1f);
    Shot("save-box-confirm-load");
    ExpectShown(pad.dataYes.get(), "YES");
    ExpectShown(pad.dataNo.get(), "NO");
}

// The device walked with keys: the cursor on the main screen, the settings grid and the party page.
TEST_P(ZarnPadPartyScreenshotTest, MainScreenSettingsAndPartyPage) {
    edition.Select(true);
    DrawMap(950, Source21x12(std::vector<std::string>(12, std::string(21, ','))));
    MusicPlayer::Generate();
    StartOn(950, 10, 5);
    MakeDesktopCursorHolder();
    auto& units = VelkSaveData::current->playerParty.units;
    units.clear();
    for (const char* species : {"GNOB", "HOBYN", "IGNIA", "FROPIP", "PLATYFOO", "MUSTINO"}) {
        units.push_back(VelkSaveData::CreateUnit(species, 12, 0));
    }
    ASSERT_TRUE(map().ZarnPadButton);
    // The device is opened through the map's own button here, and 120 frames are the same two
    // seconds that OpenDevice waits.
    map().ZarnPadButton->Press();
    RunFrames(120);
    Tap(engine::Key::DownArrow, 0.5f);
    Shot("keys-main-cursor-database");
    VelkZarnPad& pad = *map().ZarnPadContainer->GetComponent<VelkZarnPad>();
    ExpectShown(pad.databaseButton.get(), "DATABASE");
    // Up returns to the profile button, the wardens key opens the settings on the sound slider,
    // and two steps down pass the music slider and stop on full screen.
    Tap(engine::Key::UpArrow, 0.1f);
    Tap(engine::Key::Q, 0.5f);
    Tap(engine::Key::DownArrow, 0.1f);
    Tap(engine::Key::DownArrow, 0.5f);
    Shot("keys-settings-grid-fullscreen");
    // The desktop's four toggles stand in the grid the keys walk: full screen and text sound, then run in
    // background and exit.
    const auto at = [&](VelkZarnPad::Toggle toggle) {
        ExpectShown(pad.settingsToggles[toggle].get(), pad.settingsToggles[toggle]->gameObject().name());
        return pad.settingsToggles[toggle]->GetComponent<engine::RectTransform>()->anchoredPosition();
    };
    const engine::Vector2 fullscreen = at(VelkZarnPad::kFullscreen), textSound = at(VelkZarnPad::kTextSFX);
    const engine::Vector2 background = at(VelkZarnPad::kBackground), exitGame = at(VelkZarnPad::kExitGame);
    // Exact comparison is meant: toggles of one row share their y and those of one column their x.
    // Since y grows upwards, the upper row has the greater one.
    EXPECT_TRUE(fullscreen.y == textSound.y && fullscreen.x < textSound.x);
    EXPECT_TRUE(background.y == exitGame.y && background.x < exitGame.x);
    EXPECT_TRUE(fullscreen.x == background.x && fullscreen.y > background.y);
    EXPECT_TRUE(textSound.x == exitGame.x && textSound.y > exitGame.y);
    for (const VelkZarnPad::Toggle hidden : {VelkZarnPad::kGyroscope, VelkZarnPad::kLowFPS, VelkZarnPad::kSpeedStat}) {
        ExpectHidden(pad.settingsToggles[hidden].get(), "a toggle of the phones");
    }
    // Cancel leaves the cursor on the profile button, so right reaches the party button and
    // confirm opens its page.
    Tap(engine::Key::Escape, 0.5f);
    Tap(engine::Key::RightArrow, 0.1f);
    Tap(engine::Key::Return, 1.5f);
    Shot("keys-party-page");
    ExpectShown(pad.partySlotCursor.get(), "the arrow under the selected slot");
}

INSTANTIATE_TEST_SUITE_P(Screens, ZarnPadPartyScreenshotTest,
                         ::testing::Values(ScreenSize{1334, 750}, ScreenSize{1024, 768}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             // The width alone names the case, so a further screen size needs a
                             // width that is not yet in the list.
                             return std::to_string(info.param.first);
                         });

} // namespace
