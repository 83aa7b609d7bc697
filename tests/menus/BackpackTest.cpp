// The backpack opened by the map's button: the categories, the need test shown on the party, using recovery
// items, the refusals, equipment, the health bars, the exit order and the desktop golden-trap slot.
#include "core/model/ItemRules.h"
#include "engine/codec/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "menus/ItemScreenUi.h"
#include "services/text/GameStrings.h"
#include "tests/menus/ItemScreensWorld.h"
#include "tests/support/TranscriptionFile.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Opens the backpack over a plain map and works it through its buttons and handlers. The helpers
// build a unit with known health, carry an item up to the apply prompt, and read a party slot's
// state.
class BackpackTest : public ItemScreensWorld {
protected:
    void SetUp() override {
        ItemScreensWorld::SetUp();
        StartOnPlainMap();
    }
    void TearDown() override {
        // Switched off after every test, so one that turned the desktop on and stopped early does
        // not leave it on for the next.
        edition.Select(false);
        ItemScreensWorld::TearDown();
    }
    static std::shared_ptr<Unit> Unit40(int hp) {
        // Both values are overwritten so that expected results do not depend on the species' own
        // figures.
        std::shared_ptr<Unit> unit = MakeUnit("GNOB", 10);
        unit->maxHP = 40;
        unit->hp = hp;
        return unit;
    }
    // Picks `item` from the shown list and answers yes.
    static void Choose(VelkInventory& backpack, const std::string& item) {
        // The count is tested first because operator[] on a missing key would add an empty entry.
        // Afterwards the apply prompt waits for a party slot, and no item has been used yet.
        ASSERT_TRUE(backpack.itemToSlot.count(item)) << item;
        backpack.itemToSlot[item]->GetComponent<engine::Button>()->Press();
        ASSERT_TRUE(backpack.useBox->activeSelf());
        backpack.UseYes();
    }
    static bool Enabled(VelkInventory& backpack, std::size_t k) {
        // A slot counts as enabled only if it both takes presses and is drawn at full opacity, so
        // a slot that is dimmed but still pressable reads as disabled.
        engine::GameObject& slot = *backpack.partySlots[k];
        return slot.GetComponent<engine::Button>()->interactable() &&
               slot.GetComponent<engine::CanvasGroup>()->alpha() == 1.0f;
    }
    static engine::GameObject& Bar(VelkInventory& backpack, std::size_t k) {
        return *BattleScreens::FindObject(*backpack.partySlots[k], "HPBar");
    }
};

TEST_F(BackpackTest, EachCategoryListsItsOwnedItemsInCatalogueOrder) {
    // Owning some of everything makes each category show its full list, so that both contents and
    // order can be compared.
    for (InventoryEntry& entry : Inventory::items()) {
        entry.setAmount(2);
    }
    save().playerParty.units = {MakeUnit("GNOB", 5)};
    VelkInventory& backpack = OpenBackpack();
    EXPECT_EQ(backpack.selectedCategoryIndex, 0);
    for (const TranscriptionRow& row : ReadTranscription("backpack-categories.tsv")) {
        SCOPED_TRACE(row.text());
        backpack.CategoryPressed(std::stoi(row.cells[0]));
        std::vector<std::string> listed;
        for (engine::GameObject* slot : backpack.ItemSlots()) {
            listed.push_back(slot->name());
        }
        std::vector<std::string> expected;
        // Cell 0 holds the category, and the item ids follow from cell 1. Slots are named after
        // the item's name in capitals, so the ids are turned into names in the same way.
        for (std::size_t i = 1; i < row.cells.size(); ++i) {
            expected.push_back(engine::Utf8::ToUpper(Inventory::Get(row.cells[i])->name()));
        }
        EXPECT_EQ(listed, expected);
    }
    // Setting the amount does not change the open list by itself here; pressing the category again
    // builds it anew, now without the item.
    Inventory::Get("ETHER")->setAmount(0);
    backpack.CategoryPressed(0);
    EXPECT_EQ(backpack.ItemSlots().size(), 9u) << "an item owned 0 times is not listed";
    EXPECT_FALSE(backpack.itemToSlot.count("ETHER"));
}

TEST_F(BackpackTest, ThePartyShowsWhichUnitsNeedTheChosenItem) {
    // The first row names a condition for each unit, and each later row holds an item id followed
    // by "1" where that unit needs it. Column c belongs to unit c - 1, as column 0 is the item.
    const std::vector<TranscriptionRow> rows = ReadTranscription("backpack-needs.tsv");
    const std::vector<std::string>& columns = rows[0].cells;
    std::vector<std::shared_ptr<Unit>> units;
    for (std::size_t c = 1; c < columns.size(); ++c) {
        std::shared_ptr<Unit> unit = MakeUnit("GNOB", 20);
        unit->hp = unit->maxHP;
        unit->mp = unit->maxMP;
        if (columns[c] == "hurt") {
            unit->hp -= 30;
        } else if (columns[c] == "fainted") {
            unit->hp = 0;
        } else if (columns[c] == "stamina-short") {
            unit->mp -= 10;
        } else if (columns[c] != "full") {
            // Any other heading is taken as the name of a status effect, on a unit whose health
            // and stamina are otherwise full.
            unit->currentStatusEffect = StatusEffect{columns[c], 3};
        }
        units.push_back(unit);
    }
    save().playerParty.units = units;
    for (InventoryEntry& entry : Inventory::items()) {
        entry.setAmount(1);
    }
    VelkInventory& backpack = OpenBackpack();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        SCOPED_TRACE(rows[r].text());
        const InventoryEntry& item = *Inventory::Get(rows[r].cells[0]);
        for (std::size_t c = 1; c < columns.size(); ++c) {
            const bool needs = rows[r].cells[c] == "1";
            EXPECT_EQ(ItemRules::doesUnitNeedItem(*units[c - 1], item), needs) << columns[c];
            // Only category 0 is tried on the screen, since cures are refused on the map before
            // the party is shown. The rule itself is checked for every row.
            if (item.category() == 0) {
                backpack.itemToSlot[item.id]->GetComponent<engine::Button>()->Press();
                EXPECT_EQ(Enabled(backpack, c - 1), needs) << columns[c] << " on the screen";
                // Answers no so that the box is closed and the next press starts from the plain
                // list.
                backpack.UseNo();
            }
        }
    }
}

TEST_F(BackpackTest, RecoveryItemsHealTheChosenUnitAndTheLastOneLeavesTheList) {
    // The fainted unit is at 0 of 40 and the other at 270 of 300, so the revive fits only the
    // first and the potions only the second.
    std::shared_ptr<Unit> fainted = Unit40(0);
    std::shared_ptr<Unit> hurt = MakeUnit("HOBYN", 30);
    hurt->maxHP = 300;
    hurt->hp = 270;
    save().playerParty.units = {fainted, hurt};
    Inventory::Get("REVIVE")->setAmount(2);
    Inventory::Get("MAX_POTION")->setAmount(1);
    Inventory::Get("POTION")->setAmount(1);
    VelkInventory& backpack = OpenBackpack();

    Choose(backpack, "REVIVE");
    EXPECT_FALSE(Enabled(backpack, 1)) << "a standing unit does not need a revive";
    // Earlier presses may have played sounds, so the record is emptied to tie the next check to
    // this one press.
    ForgetSounds();
    backpack.partySlots[0]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(fainted->hp, 40);
    EXPECT_TRUE(SoundPlayed("Recover1"));
    EXPECT_EQ(Inventory::amount("REVIVE"), 1);
    // Two revives were owned, so the slot stays in the list and its label drops to 1.
    EXPECT_EQ(ItemScreenUi::Child<engine::Text>(*backpack.itemToSlot["REVIVE"], "AmountLabel")->text(), "1");
    EXPECT_FALSE(backpack.applyBox->activeSelf());
    EXPECT_EQ(backpack.highlightContainer->transform().childCount(), 0);
    EXPECT_TRUE(map().InventoryContainer) << "the backpack stays open on the map";

    Choose(backpack, "MAX_POTION");
    backpack.PartySlotPressed(1);
    EXPECT_EQ(hurt->hp, 300);

    const auto names = [&] {
        std::vector<std::string> listed;
        for (engine::GameObject* slot : backpack.ItemSlots()) {
            listed.push_back(slot->name());
        }
        return listed;
    };
    // The expected list is taken while the potion is still owned, so the find below succeeds;
    // erasing at end() would be undefined. What remains is the order the other slots must keep.
    std::vector<std::string> expected = names();
    expected.erase(
        std::find(expected.begin(), expected.end(), engine::Utf8::ToUpper(Inventory::Get("POTION")->name())));
    Choose(backpack, "POTION");
    ForgetSounds();
    // The unit is at 300 of 300 after the max potion, so the potion is refused and stays owned.
    backpack.PartySlotPressed(1);
    EXPECT_TRUE(SoundPlayed("OLD-ERROR")) << "a unit at full hp does not need a potion";
    EXPECT_EQ(Inventory::amount("POTION"), 1);
    // At 10 health the same potion is accepted and adds 80, giving 90, well below the maximum of
    // 300. It was the last one, so its slot goes.
    hurt->hp = 10;
    Choose(backpack, "POTION");
    backpack.PartySlotPressed(1);
    EXPECT_EQ(hurt->hp, 90);
    EXPECT_FALSE(backpack.itemToSlot.count("POTION"));
    // Gives the used-up slot a frame to leave the list before the names are read again.
    RunFrames(1);
    const std::vector<std::string> after = names();
    EXPECT_EQ(after, expected) << "the other slots keep their places";
}

TEST_F(BackpackTest, TheBarTweensToTheNewHealthOverOneAndAHalfSeconds) {
    std::shared_ptr<Unit> unit = MakeUnit("GNOB", 10);
    unit->maxHP = 400;
    unit->hp = 100;
    save().playerParty.units = {unit};
    Inventory::Get("POTION")->setAmount(1);
    VelkInventory& backpack = OpenBackpack();
    // The bar's x scale is health over maximum. It starts at 100 / 400 = 0.25 and the potion's 80
    // points bring it to 180 / 400 = 0.45. Halfway, at 0.75 s, it should be near 0.35.
    EXPECT_FLOAT_EQ(Bar(backpack, 0).transform().localScale().x, 0.25f);
    Choose(backpack, "POTION");
    backpack.PartySlotPressed(0);
    RunSeconds(0.75f);
    EXPECT_NEAR(Bar(backpack, 0).transform().localScale().x, 0.35f, 0.01f);
    // Brings the total to 1.55 s, just past the end of the tween, so the final value can be
    // compared without the wider tolerance.
    RunSeconds(0.8f);
    EXPECT_FLOAT_EQ(Bar(backpack, 0).transform().localScale().x, 0.45f);
}

TEST_F(BackpackTest, BarsOfAbsurdHealthStayWithinTheirFrame) {
    struct Case {
        int hp;
        int maxHP;
        float scale;
        engine::Color color;
    };
    // A maximum of 0 gives an empty red bar and no division, whatever the health. Otherwise the
    // ratio is held between 0 and 1: -20 of 40 shows as 0, and 90 of 40, which is 2.25, shows as a
    // full green bar. Half health is yellow.
    const Case cases[] = {{5, 0, 0, {1, 0, 0, 1}},
                          {-3, 0, 0, {1, 0, 0, 1}},
                          {-20, 40, 0, {1, 0, 0, 1}},
                          {90, 40, 1, {0, 1, 0, 1}},
                          {20, 40, 0.5f, {1, 1, 0, 1}}};
    save().playerParty.units.clear();
    for (const Case& c : cases) {
        std::shared_ptr<Unit> unit = MakeUnit("GNOB", 10);
        unit->hp = c.hp;
        unit->maxHP = c.maxHP;
        // Units are added in the order of the cases, so case k is read back from party slot k.
        save().playerParty.units.push_back(unit);
    }
    VelkInventory& backpack = OpenBackpack();
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        engine::GameObject& bar = Bar(backpack, k);
        EXPECT_FLOAT_EQ(bar.transform().localScale().x, cases[k].scale);
        EXPECT_EQ(bar.GetComponent<engine::Image>()->color(), cases[k].color);
    }
}

TEST_F(BackpackTest, CuresOnTheMapTrapsAndKeyItemsAreRefusedAndEquipmentToggles) {
    std::shared_ptr<Unit> unit = MakeUnit("GNOB", 10);
    unit->currentStatusEffect = StatusEffect{"BURN", 2};
    save().playerParty.units = {unit};
    for (const char* id : {"ANTI_BURN", "ZARNTRAP", "ZARNKEY", "CHARM", "REPEL"}) {
        Inventory::Get(id)->setAmount(1);
    }
    // Sets one item unequipped and one equipped, so that the two presses below test the toggle in
    // both directions.
    Inventory::Get("CHARM")->unequip();
    Inventory::Get("REPEL")->equip();
    VelkInventory& backpack = OpenBackpack();
    // Each id is paired with the category that lists it, since an item has a slot only while its
    // category is shown.
    for (const auto& [category, id] : {std::pair{1, "ANTI_BURN"}, {2, "ZARNTRAP"}, {3, "ZARNKEY"}}) {
        SCOPED_TRACE(id);
        backpack.CategoryPressed(category);
        ForgetSounds();
        backpack.itemToSlot[id]->GetComponent<engine::Button>()->Press();
        EXPECT_TRUE(SoundPlayed("OLD-ERROR"));
        EXPECT_FALSE(backpack.useBox->activeSelf());
    }
    // The unit does have the burn this item cures, so the refusal comes from being on the map and
    // not from a lack of need.
    EXPECT_EQ(unit->currentStatusEffect->name, "BURN");

    backpack.CategoryPressed(4);
    // Looks the slot up anew at each call, so it still reads the right mark if a press rebuilds
    // the list.
    const auto equipped = [&](const char* id) {
        return BattleScreens::FindObject(*backpack.itemToSlot[id], "Equipped")->activeSelf();
    };
    EXPECT_FALSE(equipped("CHARM"));
    EXPECT_TRUE(equipped("REPEL"));
    backpack.itemToSlot["CHARM"]->GetComponent<engine::Button>()->Press();
    backpack.itemToSlot["REPEL"]->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(Inventory::Get("CHARM")->equipped());
    EXPECT_FALSE(Inventory::Get("REPEL")->equipped());
    EXPECT_TRUE(equipped("CHARM"));
    EXPECT_FALSE(equipped("REPEL"));
    Inventory::Get("CHARM")->unequip();
}

TEST_F(BackpackTest, AnEmptyPartyRefusesEveryUse) {
    save().playerParty.units.clear();
    Inventory::Get("POTION")->setAmount(1);
    VelkInventory& backpack = OpenBackpack();
    EXPECT_TRUE(backpack.emptyPartyLabel->activeSelf());
    ForgetSounds();
    // The potion is owned and listed, so only the lack of units can cause the refusal, and it
    // comes before the use box opens.
    backpack.itemToSlot["POTION"]->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(SoundPlayed("OLD-ERROR"));
    EXPECT_FALSE(backpack.useBox->activeSelf());
}

TEST_F(BackpackTest, TheExitClosesTheApplyPromptFirstThenTheFlapAndTheMapComesBack) {
    std::shared_ptr<Unit> unit = Unit40(10);
    save().playerParty.units = {unit};
    Inventory::Get("POTION")->setAmount(1);
    VelkInventory& backpack = OpenBackpack();
    backpack.PartySlotPressed(0);
    EXPECT_EQ(unit->hp, 10) << "a party slot does nothing without the apply prompt";
    Choose(backpack, "POTION");
    // The first exit only takes back the prompt and keeps the potion. The second one, with no
    // prompt open, starts closing the backpack.
    backpack.ExitButtonPressed();
    EXPECT_FALSE(backpack.applyBox->activeSelf());
    EXPECT_FALSE(backpack.closingScene);
    EXPECT_EQ(Inventory::amount("POTION"), 1);
    backpack.ExitButtonPressed();
    EXPECT_TRUE(backpack.closingScene);
    // The backpack object still exists while the flap closes, so handlers can be called and must
    // leave the category at 0.
    backpack.CategoryPressed(4);
    EXPECT_EQ(backpack.selectedCategoryIndex, 0) << "presses are ignored once the backpack closes";
    const int frames = FramesUntil([&] { return !map().InventoryContainer; }, 2);
    EXPECT_NEAR(frames, Frames(0.4f), 2) << "the flap closes in 0.4 s";
    EXPECT_TRUE(MapShown());
    // After the closing has settled the map's own loop must run again, not just be visible.
    RunSeconds(1);
    EXPECT_TRUE(LoopRunsNextFrame());
}

TEST_F(BackpackTest, TheDesktopListsTheGoldenTrapsAsAnItemThatDoesNothing) {
    edition.Select(true);
    // The golden traps come from the save and not from the inventory. The counts 3 and 2 differ,
    // so the label shows which of the two was read.
    save().SetGoldenTraps(3);
    Inventory::Get("ZARNTRAP")->setAmount(2);
    save().playerParty.units = {MakeUnit("GNOB", 10)};
    VelkInventory& backpack = OpenBackpack();
    backpack.CategoryPressed(2);
    const std::vector<engine::GameObject*> slots = backpack.ItemSlots();
    ASSERT_EQ(slots.size(), 2u);
    // The extra slot comes after the catalogue's trap and cannot be pressed, unlike ordinary
    // items.
    EXPECT_EQ(slots[1]->name(), "GOLDEN TRAP");
    EXPECT_EQ(ItemScreenUi::Child<engine::Text>(*slots[1], "AmountLabel")->text(), "3");
    EXPECT_FALSE(slots[1]->GetComponent<engine::Button>()->interactable());
    edition.Select(false);
    // The switch is read when the list is built, so the category has to be pressed again before
    // the extra slot disappears.
    backpack.CategoryPressed(2);
    EXPECT_EQ(backpack.ItemSlots().size(), 1u) << "touch screens list only the catalogue";
}

// A pocket with nothing in it says so, in the player's language; one with items lists them and says nothing.
TEST_F(BackpackTest, AnEmptyPocketSaysSoInThePlayersLanguage) {
    for (const char* language : {"GERMAN", "KOREAN"}) {
        SCOPED_TRACE(language);
        GameStrings::SetupLanguage(language);
        for (InventoryEntry& entry : Inventory::items()) {
            entry.setAmount(0);
        }
        // Only category 0 has an item, so the test can go from a filled pocket to an empty one and
        // back to see the label appear and vanish.
        Inventory::Get("POTION")->setAmount(2);
        save().playerParty.units = {MakeUnit("GNOB", 5)};
        VelkInventory& backpack = OpenBackpack();
        ASSERT_TRUE(backpack.emptyPocketLabel);
        EXPECT_EQ(backpack.ItemSlots().size(), 1u);
        EXPECT_FALSE(backpack.emptyPocketLabel->activeInHierarchy());
        TapElement(*backpack.categoryButtons[1]);
        EXPECT_TRUE(backpack.ItemSlots().empty());
        ASSERT_TRUE(backpack.emptyPocketLabel->activeInHierarchy());
        const std::string said = backpack.emptyPocketLabel->GetComponent<engine::Text>()->text();
        EXPECT_EQ(said, GameStrings::Get(VelkInventory::kTexts, 8));
        // The comparison above would also hold if both sides gave the same empty or "<?>" text, so
        // these two checks ask for a real message.
        EXPECT_NE(said, "<?>");
        EXPECT_FALSE(said.empty());
        TapElement(*backpack.categoryButtons[0]);
        EXPECT_FALSE(backpack.emptyPocketLabel->activeInHierarchy());
        // Closes the backpack and gives it time to go, so that the next language opens a new one
        // whose texts are set from the start.
        TapElement(*backpack.exitButton->GetComponent<engine::Button>());
        RunSeconds(2.0f);
    }
    // The language outlasts the loop, so it is put back for the tests that compare English names.
    GameStrings::SetupLanguage("ENGLISH");
}

} // namespace
