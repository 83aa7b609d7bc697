// The backpack the battle opens over itself: an item used spends the turn and the battle hears of it two
// seconds later, leaving without a use spends nothing, cures work in battle while traps and key items are
// refused, and a lost battle gives the items used back.
#include "battle/VelkGameOver.h"
#include "content/skills/SkillDatabase.h"
#include "core/model/Inventory.h"
#include "engine/core/SceneManager.h"
#include "menus/VelkInventory.h"
#include "tests/battle/BattleFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test seeds units and item amounts, opens a battle, waits until the player may act and then
// opens the backpack with ItemsButtonPressed. From there it calls VelkInventory's handlers
// directly, while RunUntil and RunFrames move the battle's clock between the calls. Inventory and
// save data are reached through statics, so every test sets the amounts it relies on.
class BattleBackpackTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        VelkInventory::Register();
    }

    // Waits for the backpack's first category, then picks `item`, answers yes and applies it to party unit
    // `unit`, as a player's presses would.
    void UseFromBackpack(VelkInventory& backpack, const std::string& item, int unit) {
        // The handlers below need the first category to be selected, which happens some frames
        // after opening. A failed ASSERT returns from this helper only; the calling test goes on
        // to its own checks.
        ASSERT_TRUE(RunUntil([&] { return backpack.selectedCategoryIndex == 0; }, 2));
        // Checked before the lookup by [] below, whose result is dereferenced at once.
        ASSERT_TRUE(backpack.itemToSlot.count(item));
        backpack.ItemSlotPressed(*backpack.itemToSlot[item], item);
        backpack.UseYes();
        backpack.PartySlotPressed(unit);
    }
};

TEST_F(BattleBackpackTest, LostWildBattleHealsPartyReturnsItemsAndOpensTheGameOverScene) {
    Inventory::Get("POTION")->setAmount(1);
    std::shared_ptr<Unit> player = Fighter("GNOB", 5, PlainHit(), 40, 1, 1);
    // Two points leave room for the potion: it gives 80 in the next test (100 to 180), so here 2 +
    // 80 is cut to the maximum of 40.
    player->hp = 2;
    SetParty({player});
    SetEnemies({Fighter("HOBYN", 60, PlainHit(), 900, 400, 400)});
    // The switch is both named as the temporary one and turned on, so the end of the test can see
    // both undone: switch 150 off and the number back at 1.
    VelkSaveData::current->temporaryWardenSwitch = 150;
    VelkSaveData::current->SetGlobalSwitch(150, true);
    VelkBattle& b = OpenBattle();
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 3));
    b.ItemsButtonPressed();
    ASSERT_TRUE(b.inventoryScreen);
    auto* backpack = b.inventoryScreen->GetComponent<VelkInventory>();
    ASSERT_NE(backpack, nullptr);
    UseFromBackpack(*backpack, "POTION", 0);
    EXPECT_EQ(Inventory::amount("POTION"), 0);
    EXPECT_EQ(player->hp, 40);
    // Minus one means the defeat has not been seen yet. The condition below stores the battle time
    // only while the value is negative, so the first frame showing the solid layer counts and
    // later frames do not move it.
    float defeatAt = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (defeatAt < 0 && b.solidLayer && Shown(engine::Ref<engine::GameObject>(&b.solidLayer->gameObject()))) {
                defeatAt = BattleTime();
            }
            return engine::SceneManager::ActiveSceneName() == VelkGameOver::kScene;
        },
        30));
    // Three frames at 60 per second are 0.05 s, so the game over scene may follow the solid layer
    // after 2.35 to 2.45 s.
    EXPECT_NEAR(BattleTime() - defeatAt, 2.4f, 3.0f / 60);
    EXPECT_EQ(player->hp, player->maxHP);
    // The amount was 0 right after the use, so 1 here can only come from the battle giving the
    // potion back.
    EXPECT_EQ(Inventory::amount("POTION"), 1);
    EXPECT_FALSE(VelkSaveData::current->GetGlobalSwitch(VelkBattle::kBattleWonSwitch));
    EXPECT_FALSE(VelkSaveData::current->GetGlobalSwitch(150));
    EXPECT_EQ(VelkSaveData::current->temporaryWardenSwitch, 1);
    EXPECT_EQ(opener.finished, 0);
}

TEST_F(BattleBackpackTest, TheBackpackReportsAUseTwoSecondsLaterAndALeaveAtOnce) {
    Inventory::Get("POTION")->setAmount(2);
    Inventory::Get("CHARM")->setAmount(1);
    // The single press on CHARM later toggles it, so it must start unequipped for that press to
    // equip it. The last line of the test takes it off again.
    Inventory::Get("CHARM")->unequip();
    std::shared_ptr<Unit> player = Fighter("GNOB", 5, PlainHit(), 400, 1, 400);
    player->hp = 100;
    SetParty({player});
    SetEnemies({Fighter("HOBYN", 5, PlainHit(), 900, 1, 1)});
    VelkBattle& b = OpenBattle();
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 3));

    b.ItemsButtonPressed();
    auto* backpack = b.inventoryScreen->GetComponent<VelkInventory>();
    UseFromBackpack(*backpack, "POTION", 0);
    EXPECT_EQ(player->hp, 180);
    EXPECT_EQ(Inventory::amount("POTION"), 1);
    EXPECT_FALSE(backpack->exitButton->activeSelf()) << "the exit hides once an item is used";
    // The handler is called directly although its button is hidden. It must not shorten the wait,
    // which the frame count below would show.
    backpack->ExitButtonPressed();
    int frames = 0;
    // The cap of 300 frames ends the loop even if the screen never closes. At 60 frames a second
    // the expected two seconds are 120 frames, give or take two.
    while (b.inventoryScreen && frames < 300) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 120, 2) << "the battle hears of the use 2 s later";
    EXPECT_FALSE(PlayerMayAct()) << "the use spent the turn";

    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 15));
    b.ItemsButtonPressed();
    // The first backpack went away with its screen, so the pointer has to be fetched again from
    // the newly opened one.
    backpack = b.inventoryScreen->GetComponent<VelkInventory>();
    ASSERT_TRUE(RunUntil([&] { return backpack->selectedCategoryIndex == 0; }, 2));
    backpack->CategoryPressed(4);
    ASSERT_TRUE(backpack->itemToSlot.count("CHARM"));
    backpack->ItemSlotPressed(*backpack->itemToSlot["CHARM"], "CHARM");
    EXPECT_TRUE(Inventory::Get("CHARM")->equipped());
    backpack->ExitButtonPressed();
    // No frame runs between the press and this check, so the screen has to be gone when
    // ExitButtonPressed returns.
    EXPECT_FALSE(b.inventoryScreen) << "leaving without a use reports at once";
    EXPECT_TRUE(PlayerMayAct()) << "toggling equipment spends no turn";
    Inventory::Get("CHARM")->unequip();
}

TEST_F(BattleBackpackTest, InBattleTheBackpackCuresStatusButRefusesTrapsAndKeyItems) {
    Inventory::Get("ANTI_POISON")->setAmount(1);
    Inventory::Get("ZARNTRAP")->setAmount(1);
    Inventory::Get("ZARNKEY")->setAmount(1);
    std::shared_ptr<Unit> player = Fighter("GNOB", 5, PlainHit(), 400, 1, 400);
    player->currentStatusEffect = StatusEffect{"POISON", 3};
    SetParty({player});
    SetEnemies({Fighter("HOBYN", 5, PlainHit(), 900, 1, 1)});
    VelkBattle& b = OpenBattle();
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 3));
    b.ItemsButtonPressed();
    auto* backpack = b.inventoryScreen->GetComponent<VelkInventory>();
    ASSERT_TRUE(RunUntil([&] { return backpack->selectedCategoryIndex == 0; }, 2));
    // A refused item spends nothing, so both can be tried in the same backpack before the cure.
    // The refusal shows in the use question staying hidden after the press.
    for (const auto& [category, item] : {std::pair{2, "ZARNTRAP"}, {3, "ZARNKEY"}}) {
        backpack->CategoryPressed(category);
        backpack->ItemSlotPressed(*backpack->itemToSlot[item], item);
        EXPECT_FALSE(backpack->useBox->activeSelf()) << item;
    }
    backpack->CategoryPressed(1);
    ASSERT_TRUE(backpack->itemToSlot.count("ANTI_POISON"));
    backpack->ItemSlotPressed(*backpack->itemToSlot["ANTI_POISON"], "ANTI_POISON");
    ASSERT_TRUE(backpack->useBox->activeSelf()) << "cures are used in battle";
    backpack->UseYes();
    backpack->PartySlotPressed(0);
    EXPECT_FALSE(player->currentStatusEffect);
    EXPECT_EQ(Inventory::amount("ANTI_POISON"), 0);
    // Three seconds leave room for the two-second delay between a use and the battle closing the
    // backpack.
    EXPECT_TRUE(RunUntil([&] { return !b.inventoryScreen; }, 3));
}

} // namespace
