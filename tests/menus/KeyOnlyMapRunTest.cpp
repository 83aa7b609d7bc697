// A desktop player on the map with only the keyboard: Tab opens the menu device, the save box stores the
// game, Escape leaves; I opens the backpack, a potion is used on the hurt creature, Escape leaves. Only key
// presses are scripted: no tap or pointer is ever made.
#include "core/model/Inventory.h"
#include "menus/VelkInventory.h"
#include "menus/VelkZarnPad.h"
#include "tests/menus/ItemScreensWorld.h"
#include "tests/support/DesktopCursorHolder.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

class KeyOnlyMapRunTest : public ItemScreensWorld {
protected:
    void TearDown() override {
        edition.Select(false);
        ItemScreensWorld::TearDown();
    }
};

TEST_F(KeyOnlyMapRunTest, SaveThroughTheDeviceAndUseAPotionFromTheBackpack) {
    edition.Select(true);
    StartOnPlainMap();
    MakeDesktopCursorHolder();
    std::shared_ptr<Unit> hurt = MakeUnit("GNOB", 10);
    hurt->hp = 1;
    save().playerParty.units = {hurt};
    save().coins = 4321;
    Inventory::Get("POTION")->setAmount(1);
    RunSeconds(1);

    TapKey(Key::Tab, VelkZarnPad::kOpeningSeconds);
    ASSERT_TRUE(map().ZarnPadContainer) << "Tab opens the menu device";
    EXPECT_EQ(CursorAt(), "zarnpad_profile");
    TapKey(Key::DownArrow);
    TapKey(Key::RightArrow);
    ASSERT_EQ(CursorAt(), "zarnpad_save");
    TapKey(Key::Return, 0.6f);
    ASSERT_EQ(CursorAt(), "zarnpad_data_save");
    TapKey(Key::Return, 0.3f);
    ASSERT_EQ(CursorAt(), "zarnpad_data_save_yes");
    TapKey(Key::Return, 2.5f);
    const auto stored = VelkSaveData::RetrieveSavedData();
    ASSERT_TRUE(stored) << "the save box stored the game";
    EXPECT_EQ(stored->coins, 4321);
    EXPECT_EQ(CursorAt(), "zarnpad_save");
    TapKey(Key::Escape, 1.0f);
    ASSERT_FALSE(map().ZarnPadContainer) << "Escape from the main screen closes the device";

    TapKey(Key::I, 1.6f);
    ASSERT_TRUE(map().InventoryContainer) << "I opens the backpack";
    VelkInventory& backpack = *map().InventoryContainer->GetComponent<VelkInventory>();
    EXPECT_EQ(CursorAt(), "inventory_item_slot");
    TapKey(Key::Return, 0.3f);
    ASSERT_EQ(CursorAt(), "inventory_use_yes");
    TapKey(Key::Return, 0.3f);
    ASSERT_EQ(CursorAt(), "inventory_apply_on_zarnling");
    TapKey(Key::Return, 0.5f);
    EXPECT_GT(hurt->hp, 1);
    EXPECT_EQ(Inventory::amount("POTION"), 0);
    ASSERT_FALSE(backpack.applyBox->activeSelf()) << "the box closes after the use";
    TapKey(Key::Escape, 0.0f);
    EXPECT_TRUE(backpack.closingScene) << "Escape on the list leaves";
    RunSeconds(1);
    EXPECT_FALSE(map().InventoryContainer) << "Escape leaves the backpack";
    EXPECT_TRUE(LoopRunsNextFrame());
}

} // namespace
