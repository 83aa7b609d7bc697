// The storage box opened by the map: deposit through the picker, withdraw into the party up to six (kept
// unreadable party units count), release, the reselection and the checkerboard after a removal, the
// retrieval rule by map and rebirths, the sorts and the order they leave in the save text, the input gate
// and the exit order.
#include "engine/ui/Text.h"
#include "menus/ItemScreenUi.h"
#include "tests/menus/ItemScreensWorld.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>

namespace {

// Calls the storage box's handlers directly and checks the save's party and storage lists against
// what the box shows. A move runs in steps: choose a slot, press an action, answer its question;
// the answer changes the save, rebuilds the slots and selects again. Because the handlers are
// called without going through the buttons, they must themselves refuse what a greyed button would
// block. Opening, closing and the question boxes take time, so tests wait between steps and before
// opening another box.
const char* kSpecies[] = {"PLATYFOO", "GNOB",     "HOBYN",  "MUSTINO",  "IGNIA",
                          "FROPIP",   "TOXIPORE", "FLEXEL", "PANDICUB", "GORGONITA"};

class StorageBoxTest : public ItemScreensWorld {
protected:
    void SetUp() override {
        ItemScreensWorld::SetUp();
        StartOnPlainMap();
    }
    // `party` units in the party and ten in storage, each species once.
    void Fill(int party, int stored = 10) {
        save().playerParty.units.clear();
        for (int i = 0; i < party; ++i) {
            save().playerParty.units.push_back(MakeUnit("GNOB", 10 + i));
        }
        save().playerHatchery.clear();
        for (int i = 0; i < stored; ++i) {
            save().playerHatchery.push_back(MakeUnit(kSpecies[i], 5 + i));
        }
    }
    std::vector<std::string> StoredNames() {
        std::vector<std::string> names;
        for (const auto& unit : save().playerHatchery) {
            names.push_back(unit->name);
        }
        return names;
    }
    // Whether the button is enabled, which is separate from whether its handler would act.
    static bool On(const engine::Ref<engine::Button>& button) { return button->interactable(); }
    // Runs out the box's pop-in.
    void Settle() { RunSeconds(0.4f); }
};

TEST_F(StorageBoxTest, DepositingPutsTheUnitFirstHealedAndPlainAndTurnsDepositOff) {
    Fill(2);
    // The pointer is kept so the same unit can be examined after it has changed lists.
    std::shared_ptr<Unit> tired = save().playerParty.units[1];
    tired->hp = 1;
    tired->mp = 0;
    tired->currentStatusEffect = StatusEffect{"POISON", 3};
    tired->buffers.push_back(SkillBuffer{});
    VelkHatchery& box = OpenStorage();
    EXPECT_TRUE(On(box.depositButton));
    // Opens the picker; nothing moves until a party slot is pressed and the question is answered
    // with yes.
    box.DepositPressed();
    ASSERT_TRUE(box.partyBox->activeSelf());
    EXPECT_TRUE(box.partySlots[1]->activeSelf());
    EXPECT_FALSE(box.partySlots[2]->activeSelf()) << "slots beyond the party are hidden";
    EXPECT_EQ(ItemScreenUi::Child<engine::Text>(*box.partySlots[1], "HPLabel")->text(),
              "1/" + std::to_string(tired->maxHP));
    box.PartySlotPressed(1);
    ASSERT_TRUE(box.depositBox->activeSelf());
    box.DepositYes();
    ASSERT_EQ(save().playerHatchery.size(), 11u);
    // Pointer equality: the unit itself moves to the front of storage, it is not replaced by a
    // copy. The ten already stored shift back by one.
    EXPECT_EQ(save().playerHatchery[0], tired);
    EXPECT_EQ(tired->hp, tired->maxHP);
    EXPECT_EQ(tired->mp, tired->maxMP);
    EXPECT_FALSE(tired->currentStatusEffect);
    EXPECT_TRUE(tired->buffers.empty());
    EXPECT_EQ(save().playerParty.units.size(), 1u);
    EXPECT_FALSE(box.partyBox->activeSelf());
    EXPECT_FALSE(On(box.depositButton)) << "a party of one cannot deposit";
    EXPECT_EQ(box.selectedSlotIndex, 0) << "the deposited unit is selected";
    EXPECT_EQ(box.totalLabel->text(), "Stored: 11");
    ForgetSounds();
    // The handler is called although its button is off, and it must still leave the picker closed,
    // or the last party unit could be stored.
    box.DepositPressed();
    EXPECT_FALSE(box.partyBox->activeSelf());
}

TEST_F(StorageBoxTest, WithdrawingFillsAPartyOfFiveToSixAndThenRefuses) {
    Fill(5);
    VelkHatchery& box = OpenStorage();
    box.SlotPressed(*box.hatcherySlots[3]);
    EXPECT_TRUE(On(box.withdrawButton));
    box.WithdrawPressed();
    ASSERT_TRUE(box.withdrawBox->activeSelf());
    box.WithdrawYes();
    // The box is still closing when the second yes arrives. If it counted, a second unit would
    // leave storage and the party would hold seven.
    box.WithdrawYes();
    Settle();
    EXPECT_FALSE(box.withdrawBox->activeSelf());
    ASSERT_EQ(save().playerParty.units.size(), 6u) << "a second yes while the box closes withdraws nothing";
    // A withdrawn unit joins at the end of the party.
    EXPECT_EQ(save().playerParty.units.back()->name, kSpecies[3]);
    EXPECT_EQ(save().playerHatchery.size(), 9u);
    // The index stays at 3, which is now the unit that followed the one withdrawn.
    EXPECT_EQ(box.selectedSlotIndex, 3);
    EXPECT_FALSE(On(box.withdrawButton));
    ForgetSounds();
    // Here the refusal is audible: the handler plays the error sound and does not open the
    // question.
    box.WithdrawPressed();
    EXPECT_TRUE(SoundPlayed("OLD-ERROR"));
    EXPECT_FALSE(box.withdrawBox->activeSelf());
}

TEST_F(StorageBoxTest, KeptUnreadablePartyUnitsCountAgainstTheSix) {
    Fill(5);
    engine::Json kept;
    kept.Set("NAME", engine::Json(std::string("UNKNOWN-ONE")));
    // The kept entry sits in its own list, so the party's size still reads 5, but the limit counts
    // 5 + 1 = 6 and the button is off.
    save().unreadablePartyUnits.push_back({2, kept});
    VelkHatchery& box = OpenStorage();
    box.SlotPressed(*box.hatcherySlots[0]);
    EXPECT_FALSE(On(box.withdrawButton));
    ForgetSounds();
    box.WithdrawPressed();
    EXPECT_TRUE(SoundPlayed("OLD-ERROR"));
    EXPECT_EQ(save().playerParty.units.size(), 5u);
}

// After a removal the same index is selected if a unit still stands there, otherwise the new last
// one: 9 of ten becomes 8, 0 stays 0. With nothing left it is -1 and the slot cursor is hidden.
TEST_F(StorageBoxTest, RemovingASlotSelectsTheNextOrTheNewLastAndRepaintsTheCheckerboard) {
    struct Case {
        const char* name;
        int stored;
        int pressed;
        bool release;
        int selected;
    };
    const Case cases[] = {{"withdraw the last", 10, 9, false, 8},
                          {"release the last", 10, 9, true, 8},
                          {"withdraw the first", 10, 0, false, 0},
                          {"release the only", 1, 0, true, -1},
                          {"withdraw the only", 1, 0, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOnPlainMap();
        // A party of two leaves room for the withdrawals, and a release must leave it at two.
        Fill(2, c.stored);
        VelkHatchery& box = OpenStorage();
        box.SlotPressed(*box.hatcherySlots[static_cast<std::size_t>(c.pressed)]);
        if (c.release) {
            box.ReleasePressed();
            box.ReleaseYesPressed();
            // The second yes must release nothing. In the case with one unit stored it would
            // otherwise act on an empty list.
            box.ReleaseYesPressed();
            EXPECT_EQ(save().playerParty.units.size(), 2u);
        } else {
            box.WithdrawPressed();
            box.WithdrawYes();
            EXPECT_EQ(save().playerParty.units.size(), 3u);
        }
        Settle();
        EXPECT_EQ(save().playerHatchery.size(), static_cast<std::size_t>(c.stored - 1)) << "one unit left storage";
        EXPECT_EQ(box.selectedSlotIndex, c.selected);
        EXPECT_EQ(box.slotCursor->activeSelf(), c.selected >= 0);
        // Slots are matched to the units left, so a slot that outlived its unit would show up here
        // as one too many.
        ASSERT_EQ(box.hatcherySlots.size(), save().playerHatchery.size());
        for (std::size_t i = 0; i < box.hatcherySlots.size(); ++i) {
            // Four slots to a row, so i % 2 is also the column's parity. The second style is used
            // where row and column parity differ: slot 1 (row 0) and slot 4 (row 1) get it, slots
            // 0 and 5 do not.
            const int row = static_cast<int>(i) / 4;
            const auto& expected =
                row % 2 != static_cast<int>(i) % 2 ? box.hatcherySlotSpriteStyle2 : box.hatcherySlotSpriteStyle1;
            EXPECT_EQ(box.hatcherySlots[i]->GetComponent<engine::Image>()->sprite(), expected) << "slot " << i;
        }
        // Fixed answers beside the formula, at the start of the second row, where a pattern that
        // merely alternated by index would give the opposite sprites. Slots 4 and 5 exist only
        // when nine units are left.
        if (c.stored == 10) {
            EXPECT_EQ(box.hatcherySlots[4]->GetComponent<engine::Image>()->sprite(), box.hatcherySlotSpriteStyle2);
            EXPECT_EQ(box.hatcherySlots[5]->GetComponent<engine::Image>()->sprite(), box.hatcherySlotSpriteStyle1);
        }
        box.BackButtonPressed();
        // The box needs about a second to close, and the next case opens a new one on a new map.
        RunSeconds(1.1f);
    }
}

TEST_F(StorageBoxTest, OnMaps306To398WithoutSwitch284OnlyRebornUnitsLeaveStorage) {
    struct Case {
        int map;
        bool storySwitch;
        bool plainLeaves;
    };
    // Both ends of the range and their neighbours, then 306 again with the switch on, which lifts
    // the rule.
    const Case cases[] = {
        {305, false, true}, {306, false, false}, {398, false, false}, {399, false, true}, {306, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        StartOnPlainMap();
        Fill(2, 2);
        // Slot 1 holds the reborn unit and slot 0 the plain one, so each case sees both kinds
        // under the same map and switch.
        save().playerHatchery[1]->rebirths = 1;
        save().mapID = c.map;
        save().SetGlobalSwitch(284, c.storySwitch);
        VelkHatchery& box = OpenStorage();
        // The colour of the unit's picture; a dimmed one marks a unit that may not leave.
        const auto tint = [&](int slot) {
            return ItemScreenUi::Child<engine::Image>(*box.hatcherySlots[static_cast<std::size_t>(slot)],
                                                      "MonsterDisplay")
                ->color();
        };
        EXPECT_EQ(tint(0) == ItemScreenUi::kDimmed, !c.plainLeaves);
        EXPECT_NE(tint(1), ItemScreenUi::kDimmed);
        box.SlotPressed(*box.hatcherySlots[0]);
        EXPECT_EQ(On(box.withdrawButton), c.plainLeaves);
        EXPECT_TRUE(On(box.releaseButton)) << "a unit that stays can still be released";
        EXPECT_TRUE(On(box.infoButton));
        // Pressed even when the button is off: the question must open just for a unit that may
        // leave.
        box.WithdrawPressed();
        EXPECT_EQ(box.withdrawBox->activeSelf(), c.plainLeaves);
        // Called in every case, also when the question never opened, so that the next slot can be
        // pressed in the same state.
        box.WithdrawNo();
        Settle();
        box.SlotPressed(*box.hatcherySlots[1]);
        EXPECT_TRUE(On(box.withdrawButton)) << "a reborn unit always leaves";
        box.BackButtonPressed();
        RunSeconds(1.1f);
    }
}

TEST_F(StorageBoxTest, SortsOrderStorageAsTranscribedAndTheSaveTextKeepsUnreadableUnitsInPlace) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("storage-sorts.tsv");
    // The first row lists the units to start from, after its leading cell; each of the other four
    // starts with a sort's name and goes on with the expected order.
    ASSERT_EQ(rows.size(), 5u);
    // Writes units the way the rows do, as name:level, so both sides compare as plain text.
    const auto written = [](const std::vector<std::shared_ptr<Unit>>& units) {
        std::vector<std::string> cells;
        for (const auto& unit : units) {
            cells.push_back(unit->name + ":" + std::to_string(unit->level));
        }
        return cells;
    };
    const std::map<std::string, void (VelkHatchery::*)()> sorts{{"SortByName", &VelkHatchery::SortByName},
                                                                {"SortByLevel", &VelkHatchery::SortByLevel},
                                                                {"SortByRarity", &VelkHatchery::SortByRarity},
                                                                {"SortByElement", &VelkHatchery::SortByElement}};
    Fill(2, 0);
    engine::Json kept;
    kept.Set("NAME", engine::Json(std::string("UNKNOWN-ONE")));
    // The number 2 is the unit's place in the written storage list, which the save text below must
    // keep whatever the sort does.
    save().unreadableHatcheryUnits.push_back({2, kept});
    // Opened here without the helper's wait, so just one frame has passed when the first sort
    // runs.
    map().ShowHatcheryMenu();
    RunFrames(1);
    VelkHatchery& box = *map().HatcheryContainer->GetComponent<VelkHatchery>();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        SCOPED_TRACE(rows[r].text());
        // Storage is refilled behind the open screen for each sort, so the slots are right only if
        // the sort rebuilds them.
        save().playerHatchery.clear();
        for (std::size_t i = 1; i < rows[0].cells.size(); ++i) {
            const std::string& cell = rows[0].cells[i];
            // GNOB:7, for example, splits at the colon into the name GNOB and the level 7.
            const std::size_t colon = cell.find(':');
            save().playerHatchery.push_back(MakeUnit(cell.substr(0, colon), std::stoi(cell.substr(colon + 1))));
        }
        // Sorting works from the screen's first frame, inside the input gate.
        (box.*sorts.at(rows[r].cells[0]))();
        const std::vector<std::string> expected(rows[r].cells.begin() + 1, rows[r].cells.end());
        EXPECT_EQ(written(save().playerHatchery), expected);
        ASSERT_EQ(box.hatcherySlots.size(), expected.size());
        // The label shows the name alone, so the level is cut off the expected cell.
        EXPECT_EQ(ItemScreenUi::Child<engine::Text>(*box.hatcherySlots[0], "NameLabel")->text(),
                  expected[0].substr(0, expected[0].find(':')));

        const std::optional<engine::Json> tree = VelkSaveData::ReadSaveTextTree(save().GetStringSaveData());
        ASSERT_TRUE(tree);
        const engine::Json& stored = (*tree)["HATCHERY"];
        // Eight sorted units plus the kept one.
        ASSERT_EQ(stored.Count(), 9);
        std::vector<std::string> inText;
        for (int i = 0; i < stored.Count(); ++i) {
            // The entry at place 2 was given nothing but a name, so no level is read from it.
            inText.push_back(stored[i]["NAME"].Value() + (i == 2 ? "" : ":" + stored[i]["LEVEL"].Value()));
        }
        std::vector<std::string> withUnreadable = expected;
        // If the sort gives A, B, C, the text must read A, B, UNKNOWN-ONE, C: the kept unit takes
        // its place and the sorted ones close up around it.
        withUnreadable.insert(withUnreadable.begin() + 2, "UNKNOWN-ONE");
        EXPECT_EQ(inText, withUnreadable);
    }
}

TEST_F(StorageBoxTest, ButtonsWaitForTheGateAndTheBackButtonClosesThePickerFirst) {
    Fill(3);
    map().ShowHatcheryMenu();
    // Two frames are enough for the box to exist and far too few for it to accept presses.
    RunFrames(2);
    VelkHatchery& box = *map().HatcheryContainer->GetComponent<VelkHatchery>();
    box.DepositPressed();
    EXPECT_FALSE(box.partyBox->activeSelf()) << "the first second takes no presses";
    // A slot press is dropped as well, so the selection is still -1 and not 0.
    box.SlotPressed(*box.hatcherySlots[0]);
    EXPECT_EQ(box.selectedSlotIndex, -1);
    RunSeconds(1.0f);
    box.DepositPressed();
    ASSERT_TRUE(box.partyBox->activeSelf());
    // With the picker open, back closes just that. The box is not marked as closing, and the slot
    // press that follows is accepted.
    box.BackButtonPressed();
    EXPECT_FALSE(box.partyBox->activeSelf());
    EXPECT_FALSE(box.closingScene);
    box.SlotPressed(*box.hatcherySlots[0]);
    box.InfoPressed();
    // The info box needs its opening time before its back button is used.
    RunSeconds(0.5f);
    EXPECT_EQ(box.infoNameLabel->text(), kSpecies[0]);
    EXPECT_EQ(box.infoRarenessLabel->text(), "Rare") << "PLATYFOO has rareness 2";
    EXPECT_EQ(box.infoHPLabel->text(), std::to_string(save().playerHatchery[0]->maxHP));
    box.InfoBackButtonPressed();
    Settle();
    EXPECT_FALSE(box.infoBox->activeSelf());
    box.BackButtonPressed();
    EXPECT_TRUE(box.closingScene);
    // Closing is marked at once, but the map lets go of the box and resumes its loop only after
    // this wait.
    RunSeconds(1.1f);
    EXPECT_FALSE(map().HatcheryContainer);
    EXPECT_TRUE(LoopRunsNextFrame());
}

} // namespace
