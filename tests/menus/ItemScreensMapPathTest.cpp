// The item screens reached the way a player reaches them, on the first region's own maps: the shopkeeper of
// the shop (map 2), the storage console of the harbour town (map 3) and the top menu's backpack button;
// each time the screen works, leaves, and the map's loop runs again.
#include "engine/ui/Button.h"
#include "tests/menus/ItemScreensWorld.h"

#include <gtest/gtest.h>

namespace {

// One point serves for all message taps; it is used only while a message box is shown.
constexpr engine::Vector2 kTapPoint{200, 600};

// Both helpers move a map script along by tapping its messages: TalkUntil up to the moment a
// screen opens, FinishScript from the screen's closing to the script's end. Between them a test
// works the screen through its buttons and handlers, and LoopRunsNextFrame then shows that the map
// has taken over again.
class ItemScreensMapPathTest : public ItemScreensWorld {
protected:
    // Faces `direction`, presses the action button and taps the messages until `open` holds.
    bool TalkUntil(const std::string& direction, const std::function<bool()>& open) {
        // Turning comes first, because the event check looks at what is in front of the player,
        // and the action button then acts on what was found.
        player()->ChangeDirection(direction);
        map().CheckForActionableEventsInFrontOfPlayer();
        map().ActionButtonPressed();
        RunFrames(1);
        // At most 40 rounds of two frames, so a script that never opens the screen ends in false
        // instead of an endless loop.
        for (int taps = 0; taps < 40 && !open(); ++taps) {
            if (map().IsMessageBoxShown()) {
                // The tap is set for the coming frame, and the two frames run below carry it out.
                input().Tap(frame() + 1, kTapPoint);
            }
            RunFrames(2);
        }
        return open();
    }
    // Taps what the script shows after the screen until it ends.
    void FinishScript() {
        // It gives up without a failure after 40 rounds, so callers check afterwards that the map
        // is running again.
        for (int taps = 0; taps < 40 && map().currentExecutingEvent; ++taps) {
            if (map().IsMessageBoxShown()) {
                input().Tap(frame() + 1, kTapPoint);
            }
            RunFrames(2);
        }
    }
};

TEST_F(ItemScreensMapPathTest, TheShopkeeperSellsAndTheMapGoesOn) {
    StartOn(2, 6, 5);
    RunFrames(60);
    save().SetGold(1000);
    ASSERT_TRUE(TalkUntil("UP", [&] { return static_cast<bool>(map().ShopContainer); }));
    VelkShop& shop = *map().ShopContainer->GetComponent<VelkShop>();
    RunSeconds(3);
    ASSERT_EQ(shop.selectedCategoryIndex, 0);
    engine::GameObject* potion = shop.ItemSlots().front();
    potion->GetComponent<engine::Button>()->Press();
    // The first press selects the potion and the second opens the buy box. The up arrow then
    // raises the count from one to two, and two potions at 200 each bring 1000 gold down to 600.
    potion->GetComponent<engine::Button>()->Press();
    shop.UpArrowPressed();
    shop.BuyButtonPressed();
    EXPECT_EQ(save().GetGold(), 600);
    EXPECT_EQ(Inventory::amount("POTION"), 2);
    shop.ExitButtonPressed();
    RunSeconds(1);
    EXPECT_FALSE(map().ShopContainer);
    FinishScript();
    EXPECT_FALSE(map().currentExecutingEvent);
    EXPECT_TRUE(LoopRunsNextFrame());
}

TEST_F(ItemScreensMapPathTest, TheStorageConsoleTakesAndGivesBackAMonster) {
    StartOn(3, 4, 2);
    RunFrames(60);
    save().playerParty.units = {MakeUnit("GNOB", 10), MakeUnit("HOBYN", 8)};
    save().playerHatchery = {MakeUnit("PLATYFOO", 6)};
    ASSERT_TRUE(TalkUntil("RIGHT", [&] { return static_cast<bool>(map().HatcheryContainer); }));
    VelkHatchery& box = *map().HatcheryContainer->GetComponent<VelkHatchery>();
    RunSeconds(1.1f);
    box.depositButton->Press();
    box.partySlots[1]->GetComponent<engine::Button>()->Press();
    box.DepositYes();
    ASSERT_EQ(save().playerHatchery.size(), 2u);
    // The deposited unit goes to the front of the storage, which moves PLATYFOO from index 0 to 1.
    // That is why slot 1 is the one withdrawn next.
    EXPECT_EQ(save().playerHatchery[0]->name, "HOBYN");
    box.SlotPressed(*box.hatcherySlots[1]);
    box.withdrawButton->Press();
    box.WithdrawYes();
    RunSeconds(0.4f);
    ASSERT_EQ(save().playerParty.units.size(), 2u);
    // HOBYN left the party's second place and PLATYFOO joins behind GNOB, so both sides show the
    // exchange.
    EXPECT_EQ(save().playerParty.units[1]->name, "PLATYFOO");
    box.BackButtonPressed();
    RunSeconds(1.1f);
    EXPECT_FALSE(map().HatcheryContainer);
    FinishScript();
    EXPECT_TRUE(LoopRunsNextFrame());
}

TEST_F(ItemScreensMapPathTest, TheTopMenusBackpackButtonHealsAndGivesTheMapBack) {
    StartOnPlainMap();
    std::shared_ptr<Unit> unit = MakeUnit("GNOB", 10);
    unit->hp = 1;
    save().playerParty.units = {unit};
    Inventory::Get("POTION")->setAmount(1);
    map().BackpackButton->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(map().InventoryContainer);
    VelkInventory& backpack = *map().InventoryContainer->GetComponent<VelkInventory>();
    // The backpack needs this time after opening before its item slots are used.
    RunSeconds(1.6f);
    backpack.itemToSlot["POTION"]->GetComponent<engine::Button>()->Press();
    backpack.UseYes();
    backpack.partySlots[0]->GetComponent<engine::Button>()->Press();
    // The potion gives 80 on top of the single hit point, 81 in all, unless the unit's maximum is
    // lower.
    EXPECT_EQ(unit->hp, std::min(unit->maxHP, 81));
    EXPECT_EQ(Inventory::amount("POTION"), 0);
    backpack.exitButton->GetComponent<engine::Button>()->Press();
    RunSeconds(0.5f);
    EXPECT_FALSE(map().InventoryContainer);
    // The container is gone half a second after EXIT; the map gets another second before its loop
    // is checked.
    RunSeconds(1);
    EXPECT_TRUE(LoopRunsNextFrame());
}

} // namespace
