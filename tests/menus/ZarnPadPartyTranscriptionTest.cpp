// The party page's and the save box's tables held against copies made by hand apart from the code
// (tests/data/transcriptions): the sidebar's pressability after each event, a filled slot, the info box,
// and what each way out of the save box writes. A failure shows the game's row beside the file's.
#include "content/species/VelkMonstersMetadata.h"
#include "core/cloud/VelkCloud.h"
#include "core/model/Party.h"
#include "engine/codec/Utf8.h"
#include "engine/core/SceneManager.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"
#include "tests/menus/ZarnPadWorld.h"
#include "tests/support/TranscriptionFile.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace {

// Each test takes the rows of one file in turn, drives the live device into the situation the row
// names, puts what it finds into the row's own words and compares the two tab-joined lines.
// OpenParty fixes the party before the device opens, and SampleUnit's fixed numbers feed the slot
// and info box rows. The sidebar test works backwards from observed states to a rule such as "n >
// 1", while the save test reads the disk, the live game and the active scene after one action.
constexpr const char* kSpecies = "PLATYFOO";

class ZarnPadPartyTranscriptionTest : public ZarnPadWorld {
protected:
    // The numbers all differ from one another, so a label that shows another field's value cannot
    // match its row by chance. A new unit is made on each call, so the slots of a larger party do
    // not share one object.
    static std::shared_ptr<Unit> SampleUnit() {
        std::shared_ptr<Unit> unit = PartyUnit(kSpecies, 12, 30, 90);
        unit->mp = 7;
        unit->maxMP = 20;
        unit->attack = 31;
        unit->defense = 27;
        unit->speed = 12.5f;
        unit->exp = 40;
        unit->nextEXP = 120;
        unit->rebirths = 1;
        return unit;
    }
    // The party page open on a party of `n` sample units.
    void OpenParty(int n) {
        // The map is started first and the party replaced before the device opens, so the page is
        // built from the sample units.
        StartOnPlainMap();
        auto& units = VelkSaveData::current->playerParty.units;
        // Whatever the start put in the party goes, which makes the size exactly n; with n = 0 the
        // page opens on an empty party.
        units.clear();
        for (int i = 0; i < n; ++i) {
            units.push_back(SampleUnit());
        }
        OpenDevice();
    }
    // Counted from the live save on each call, so after a release it gives the new size.
    int PartySize() { return static_cast<int>(VelkSaveData::current->playerParty.units.size()); }
    static std::string Scale(float value) {
        std::ostringstream text;
        // Rounded to four decimals, and the stream drops trailing zeros: a third gives "x 0.3333",
        // a half "x 0.5" and a full bar "x 1".
        text << std::round(value * 10000) / 10000;
        return "x " + text.str();
    }
};

// Every event: the party sizes it is tried with, what leads up to it and the event itself.
struct SidebarEvent {
    std::vector<int> sizes;
    std::function<void(VelkZarnPad&)> before;
    std::function<void(VelkZarnPad&, ZarnPadPartyTranscriptionTest&)> event;
};

// Each event is run for every listed party size and with the buttons preset both to off and to on.
// Two presets are needed because one run cannot tell a button that was set from a button that was
// left alone.
TEST_F(ZarnPadPartyTranscriptionTest, TheSidebarRowByRow) {
    const auto open = [](VelkZarnPad& d) { d.EnterPartySubMenu(); };
    const auto none = [](VelkZarnPad&) {};
    const auto run = [this](float seconds) { RunSeconds(seconds); };
    // Slot 1 is the second slot, so the events that use this start at two units.
    const auto mark = [](VelkZarnPad& d) {
        d.PartySlotPressed(1);
        d.PartySwapButtonPressed();
    };
    std::map<std::string, std::vector<SidebarEvent>> events;
    // Opening is the event itself, so nothing leads up to it. Sizes 0 and 1 are what separate
    // "yes", "n > 0" and "n > 1" from each other.
    events["page opened"] = {{{0, 1, 2, 3}, none, [](VelkZarnPad& d, auto&) { d.EnterPartySubMenu(); }}};
    events["a unit marked for swapping"] = {{{2, 3}, open, [](VelkZarnPad& d, auto&) {
                                                 d.PartySlotPressed(1);
                                                 d.PartySwapButtonPressed();
                                             }}};
    // There are two ways to end a pending swap: pressing the marked slot again, or pressing
    // another one and letting 0.45 s pass before the states are read. Both must leave the same
    // sidebar to match one row.
    events["pending swap cancelled, or swap finished"] = {
        {{2, 3}, [&](VelkZarnPad& d) { open(d), mark(d); }, [](VelkZarnPad& d, auto&) { d.PartySlotPressed(1); }},
        {{2, 3},
         [&](VelkZarnPad& d) { open(d), mark(d); },
         [run](VelkZarnPad& d, auto&) {
             d.PartySlotPressed(0);
             run(0.45f);
         }}};
    // Sizes 1 and 3 lie on either side of "n > 1"; with 2 and 3 that rule would look the same as
    // "yes".
    events["skills box opened"] = {{{1, 3}, open, [](VelkZarnPad& d, auto&) { d.PartySkillsButtonPressed(); }}};
    events["info box opened"] = {{{1, 3}, open, [](VelkZarnPad& d, auto&) { d.PartyInfoButtonPressed(); }}};
    events["release box opened"] = {{{2, 3}, open, [](VelkZarnPad& d, auto&) { d.PartyReleaseButtonPressed(); }}};
    const auto exit = [](VelkZarnPad& d, auto&) { d.ExitButtonPressed(); };
    // The exit button is tried on each of the three boxes, and the release box is also closed by
    // its No button. One way out that behaves differently turns the cell into "?".
    events["skills, info or release box closed"] = {
        {{1, 3}, [&](VelkZarnPad& d) { open(d), d.PartySkillsButtonPressed(); }, exit},
        {{1, 3}, [&](VelkZarnPad& d) { open(d), d.PartyInfoButtonPressed(); }, exit},
        {{2, 3}, [&](VelkZarnPad& d) { open(d), d.PartyReleaseButtonPressed(); }, exit},
        {{2, 3},
         [&](VelkZarnPad& d) { open(d), d.PartyReleaseButtonPressed(); },
         [](VelkZarnPad& d, auto&) { d.PartyReleaseNoButton(); }}};
    // Starting from 2 and 3 units leaves 1 and 2, so "n > 1" can still be told from "yes" when
    // judged by the new size.
    events["unit released"] = {{{2, 3},
                                [&](VelkZarnPad& d) { open(d), d.PartyReleaseButtonPressed(); },
                                [](VelkZarnPad& d, auto&) { d.PartyReleaseYesButton(); }}};

    for (const TranscriptionRow& row : ReadTranscription("zarnpad-party-sidebar.tsv")) {
        // The event's name and one cell for each of the four sidebar buttons.
        ASSERT_EQ(row.cells.size(), 5u) << row.text();
        // Checked before the lookup with [] below, which would quietly add an empty entry for a
        // misspelt event.
        ASSERT_TRUE(events.contains(row.cells[0])) << row.text();
        // Per event and button: the states after the event by the party size after it, and whether every
        // state was the one the button was set to before it.
        std::array<std::set<std::string>, VelkZarnPad::kSidebarCount> cells;
        for (const SidebarEvent& event : events[row.cells[0]]) {
            // Keyed by the party size after the event. A set with both values means that the
            // result at that size depended on the preset.
            std::array<std::map<int, std::set<bool>>, VelkZarnPad::kSidebarCount> after;
            // Four values are written out; with a larger kSidebarCount the remaining ones would
            // start as false and those buttons could never read "unchanged".
            std::array<bool, VelkZarnPad::kSidebarCount> kept{true, true, true, true};
            bool changedSize = false;
            for (const int n : event.sizes) {
                for (const bool preset : {false, true}) {
                    // Every combination gets a new party and a newly opened device, so no run
                    // inherits the previous one's states.
                    OpenParty(n);
                    VelkZarnPad& d = *pad();
                    event.before(d);
                    // The lead-up has 0.6 s to play out before the presets go in; a delayed change
                    // of its own would otherwise be counted as the event's.
                    RunSeconds(0.6f);
                    for (const auto& button : d.partySidebarButtons) {
                        button->SetInteractable(preset);
                    }
                    event.event(d, *this);
                    // One run that changes the size is enough to mark the whole event, since the
                    // rule is then about the size left over.
                    changedSize = changedSize || PartySize() != n;
                    for (int b = 0; b < VelkZarnPad::kSidebarCount; ++b) {
                        const bool state = d.partySidebarButtons[b]->interactable();
                        // Holds only if both presets survive at every size. A button the event
                        // switches on keeps the preset true but turns false into true, and so
                        // drops out.
                        kept[b] = kept[b] && state == preset;
                        after[b][PartySize()].insert(state);
                    }
                }
            }
            const std::string suffix = changedSize ? " (new n)" : "";
            for (int b = 0; b < VelkZarnPad::kSidebarCount; ++b) {
                bool all = true, none = true, aboveOne = true, aboveZero = true, mixed = false;
                for (const auto& [n, states] : after[b]) {
                    // The first value stands for the size; where there are two, mixed is set and
                    // the rules built on this value are passed over.
                    const bool state = *states.begin();
                    mixed = mixed || states.size() > 1;
                    all = all && state;
                    none = none && !state;
                    aboveOne = aboveOne && state == (n > 1);
                    aboveZero = aboveZero && state == (n > 0);
                }
                // The order decides. An untouched button also has mixed states, so "unchanged"
                // comes before "?". With sizes 2 and 3 a button that is always on fits "n > 1" as
                // well, so "yes" comes first. States off at 1 and on at 3 give "n > 1"; off at 0
                // and on from 1 upwards give "n > 0".
                cells[b].insert(kept[b]     ? "unchanged"
                                : mixed     ? "?"
                                : all       ? "yes"
                                : none      ? "no"
                                : aboveOne  ? "n > 1" + suffix
                                : aboveZero ? "n > 0" + suffix
                                            : "?");
            }
        }
        std::string measured = row.cells[0];
        for (const auto& cell : cells) {
            // More than one entry means that the variants of the event disagreed, which no single
            // word can describe.
            measured += "\t" + (cell.size() == 1 ? *cell.begin() : std::string("?"));
        }
        EXPECT_EQ(measured, row.text()) << "file line " << row.line;
    }
}

TEST_F(ZarnPadPartyTranscriptionTest, TheFilledSlotRowByRow) {
    OpenParty(1);
    // The page is reached through the menu's own button here, with a second to settle, before the
    // first slot is read.
    Press(pad()->teamButton);
    RunSeconds(1);
    engine::GameObject& slot = pad()->partySlots[0]->gameObject();
    const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(kSpecies);
    ASSERT_TRUE(species);
    for (const TranscriptionRow& row : ReadTranscription("zarnpad-party-slot.tsv")) {
        ASSERT_EQ(row.cells.size(), 2u) << row.text();
        // The first cell is the child's name in the slot, so a renamed child stops the test at its
        // row.
        engine::Transform* child = slot.transform().Find(row.cells[0]);
        ASSERT_TRUE(child) << row.text();
        auto* text = child->gameObject().GetComponent<engine::Text>();
        auto* image = child->gameObject().GetComponent<engine::Image>();
        std::string shown;
        if (row.cells[0] == "RebirthDisplay") {
            // Read from the image component's own switch, not from whether its object is active.
            shown = image->enabled() ? "enabled" : "disabled";
        } else if (row.cells[0] == "HPBar") {
            const engine::Color c = image->color();
            // The colours are compared exactly; a shade in between reads "?".
            const std::string colour = c == engine::Color{0, 1, 0, 1}   ? "green"
                                       : c == engine::Color{1, 1, 0, 1} ? "yellow"
                                       : c == engine::Color{1, 0, 0, 1} ? "red"
                                                                        : "?";
            // The bar's length is its horizontal scale, giving a cell such as "x 0.5 yellow".
            shown = Scale(child->localScale().x) + " " + colour;
        } else if (row.cells[0] == "MonsterDisplay") {
            shown = image->sprite() == VelkCache::GetDatabaseFrameSprite(kSpecies) ? "database frame of the name" : "?";
        } else if (row.cells[0] == "ElementDisplay") {
            // The icon is looked up by the element's name in capitals, while the info box test
            // compares the name as stored.
            shown = image->sprite() == VelkCache::GetElementIconSprite(engine::Utf8::ToUpper(species->element))
                        ? "element icon of the species' element"
                        : "?";
        } else {
            // A child without text and a child switched off both read "(hidden)"; a hidden parent
            // does not count.
            shown = text && child->gameObject().activeSelf() ? text->text() : "(hidden)";
        }
        EXPECT_EQ(row.cells[0] + "\t" + shown, row.text()) << "file line " << row.line;
    }
}

TEST_F(ZarnPadPartyTranscriptionTest, TheInfoBoxRowByRow) {
    OpenParty(1);
    Press(pad()->teamButton);
    RunSeconds(1);
    VelkZarnPad& d = *pad();
    // No slot is pressed first; with a party of one the box can only be about the sample unit.
    d.PartyInfoButtonPressed();
    const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(kSpecies);
    ASSERT_TRUE(species);
    // The keys are the names used in the file's first column. The experience bar is missing here
    // because it is measured by scale and not by text.
    const std::map<std::string, engine::Ref<engine::Text>> labels = {
        {"name", d.partyInfoNameLabel},       {"name beside the experience", d.partyInfoNameExpLabel},
        {"element", d.partyInfoElementLabel}, {"rareness", d.partyInfoRarenessLabel},
        {"HP", d.partyInfoHPLabel},           {"STA", d.partyInfoSTALabel},
        {"ATK", d.partyInfoATKLabel},         {"DEF", d.partyInfoDEFLabel},
        {"SPD", d.partyInfoSPDLabel},         {"level", d.partyInfoLevelLabel},
        {"experience", d.partyInfoExpLabel}};
    for (const TranscriptionRow& row : ReadTranscription("zarnpad-party-info.tsv")) {
        ASSERT_EQ(row.cells.size(), 2u) << row.text();
        std::string shown;
        if (row.cells[0] == "experience bar") {
            shown = Scale(d.partyInfoExpBar->transform().localScale().x);
        } else {
            ASSERT_TRUE(labels.contains(row.cells[0])) << row.text();
            shown = labels.at(row.cells[0])->text();
            // A matching text is swapped for the file's description of its source. One that does
            // not match stays as it is, so the failure shows the words really on screen.
            if (row.cells[0] == "element" && shown == species->element) {
                shown = "the species' element as stored";
            }
            // Same idea: the expected words come from the text table at the species' own rareness,
            // so the file need not hold them.
            if (row.cells[0] == "rareness" && shown == GameStrings::Get("misc/rareness", species->rareness)) {
                shown = "misc/rareness at the species' rareness";
            }
        }
        EXPECT_EQ(row.cells[0] + "\t" + shown, row.text()) << "file line " << row.line;
    }
}

TEST_F(ZarnPadPartyTranscriptionTest, WhatTheDeviceWritesWhenRowByRow) {
    // Leaving the map needs scenes that can be loaded by name; empty ones are enough because only
    // the active scene's name is read.
    for (const std::string name : {VelkZarnPad::kLobbyScene, VelkCloud::kScene}) {
        engine::SceneManager::RegisterScene(name, [] {});
    }
    using Action = std::function<void(VelkZarnPad&)>;
    // The flag chooses the desktop edition, where saving and loading go through a confirmation;
    // the function is the whole series of presses once the save box is open.
    const std::map<std::string, std::pair<bool, Action>> actions = {
        {"save at once", {false, [](VelkZarnPad& d) { d.SaveYesPressed(); }}},
        {"confirmed save", {true, [](VelkZarnPad& d) { d.SavePressed(), d.DataConfirmYes(); }}},
        {"cloud button", {false, [](VelkZarnPad& d) { d.CloudButtonPressed(); }}},
        {"online entry confirmed",
         {false, [](VelkZarnPad& d) { d.MultiplayerButtonPressed(), d.EnterMultiplayerYes(); }}},
        {"load confirmed", {true, [](VelkZarnPad& d) { d.LoadPressed(), d.DataConfirmYes(); }}},
    };
    for (const TranscriptionRow& row : ReadTranscription("zarnpad-save-writes.tsv")) {
        ASSERT_EQ(row.cells.size(), 4u) << row.text();
        ASSERT_TRUE(actions.contains(row.cells[0])) << row.text();
        const auto& [desktop, action] = actions.at(row.cells[0]);
        // Chosen before the map starts and the device opens, so both come up in the right edition.
        edition.Select(desktop);
        // A stored game at (3, 2) with 77 gold; the live one stands at (10, 5) with 999 and still names (3, 2).
        StartOnPlainMap();
        VelkSaveData& live = *VelkSaveData::current;
        live.playerX = 3;
        live.playerY = 2;
        live.coins = 77;
        // Only the gold changes after this store, so 77 or 999 later tells which game is on disk
        // and which is live.
        ASSERT_TRUE(live.PerformDataSave().stored);
        live.coins = 999;
        OpenDevice();
        VelkZarnPad& d = *pad();
        d.SaveButtonPressed();
        RunSeconds(0.6f);
        action(d);
        // The device goes with the map scene.
        const engine::Ref<VelkZarnPad> device(&d);
        // Read before another frame runs, so it shows what the action itself wrote and nothing a
        // later timeline might add.
        std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
        ASSERT_TRUE(stored);
        // A save that takes the player's place writes 10; one that leaves the place alone keeps
        // the record's 3.
        const std::string tile = stored->playerX == 10 ? "yes" : "no";
        // The live game is looked at first: after a load it holds 77, and the disk's 77 alone
        // would read "no".
        const std::string saved = VelkSaveData::current->coins == 77 ? "replaced" : stored->coins == 999 ? "yes" : "no";
        std::string then;
        const int frames = FramesUntil(
            [&] {
                // The device is tested before its box is touched, because a scene change destroys
                // it.
                return engine::SceneManager::ActiveSceneName() != VelkMap::kSceneName || !device ||
                       !Shown(device->saveBox);
            },
            6);
        // A scene loaded again (the map's own, for the load) takes the device with it.
        if (device) {
            then = "the box closes";
        } else {
            then = "scene " + engine::SceneManager::ActiveSceneName();
            // A change more than a frame after the press is timed.
            if (frames > 1) {
                std::ostringstream at;
                // The frame count becomes seconds to one decimal at 60 frames a second: 84 / 6 =
                // 14, then 1.4. Counts from 81 to 86 give the same figure, so a few frames either
                // way do not matter.
                at << std::round(static_cast<float>(frames) / 6) / 10;
                then += " " + at.str() + " s later";
            }
        }
        EXPECT_EQ(row.cells[0] + "\t" + tile + "\t" + saved + "\t" + then, row.text()) << "file line " << row.line;
        edition.Select(false);
    }
}

} // namespace
