// The backpack driven by keys with the desktop switch on: the category wrap with the first item
// selected, the use and apply boxes, the cancel held back by the opening and the mouse hiding the cursor.
#include "core/model/Inventory.h"
#include "menus/VelkInventory.h"
#include "platform/VelkSteam.h"
#include "tests/menus/ItemScreensWorld.h"
#include "tests/support/DesktopCursorHolder.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

// Sets the desktop switch before the map starts, then makes the cursor holder that the keys move.
// TearDown turns the switch off again so later tests run without it.
class BackpackKeysTest : public ItemScreensWorld {
protected:
    void SetUp() override {
        ItemScreensWorld::SetUp();
        edition.Select(true);
        StartOnPlainMap();
        holder = &MakeDesktopCursorHolder();
    }
    void TearDown() override {
        edition.Select(false);
        ItemScreensWorld::TearDown();
    }
    VelkSteam* holder = nullptr;
};

TEST_F(BackpackKeysTest, CategoriesWrapOverFiveAndSelectTheirFirstItem) {
    Inventory::Get("POTION")->setAmount(2);
    save().playerParty.units = {MakeUnit("GNOB", 10)};
    VelkInventory& backpack = OpenBackpack();
    // Starts on the last of the five categories, so one step right goes from 4 to 0 and one step
    // left from 0 back to 4. The second step left, to 3, shows that ordinary moves still work.
    backpack.CategoryPressed(4);
    TapKey(Key::RightArrow, 0.1f);
    EXPECT_EQ(backpack.selectedCategoryIndex, 0);
    EXPECT_EQ(backpack.steamItemSlotIndex, 0);
    EXPECT_EQ(CursorAt(), "inventory_item_slot");
    TapKey(Key::LeftArrow, 0.1f);
    EXPECT_EQ(backpack.selectedCategoryIndex, 4);
    TapKey(Key::LeftArrow, 0.1f);
    EXPECT_EQ(backpack.selectedCategoryIndex, 3);
}

TEST_F(BackpackKeysTest, CancelWaitsForTheOpeningAndAPotionIsUsedWithKeysOnly) {
    Inventory::Get("POTION")->setAmount(1);
    std::shared_ptr<Unit> hurt = MakeUnit("GNOB", 10);
    hurt->hp = 1;
    std::shared_ptr<Unit> other = MakeUnit("HOBYN", 10);
    // The order matters: the full unit is slot 0 and the hurt one slot 1, so the cursor first
    // rests on a unit that refuses the potion.
    save().playerParty.units = {other, hurt};
    map().BackpackButtonPressed();
    RunSeconds(0.5f);
    TapKey(Key::Escape);
    ASSERT_TRUE(map().InventoryContainer);
    VelkInventory& backpack = *map().InventoryContainer->GetComponent<VelkInventory>();
    EXPECT_FALSE(backpack.closingScene) << "cancel in the first 1.5 s does nothing";
    // Together with the 0.5 s before the cancel this makes 1.7 s, which is past the 1.5 s during
    // which keys are held back.
    RunSeconds(1.2f);
    backpack.CategoryPressed(0);
    backpack.SteamSelectItemSlot(0);
    ASSERT_EQ(backpack.ItemSlots().size(), 1u);
    TapKey(Key::Return);
    ASSERT_TRUE(backpack.useBox->activeSelf());
    EXPECT_EQ(CursorAt(), "inventory_use_yes");
    TapKey(Key::RightArrow);
    EXPECT_EQ(CursorAt(), "inventory_use_no");
    TapKey(Key::LeftArrow);
    TapKey(Key::Return);
    ASSERT_TRUE(backpack.applyBox->activeSelf());
    EXPECT_EQ(CursorAt(), "inventory_apply_on_zarnling");
    EXPECT_EQ(backpack.steamApplyOnZarnlingSlotIndex, 0);
    // Already on the first slot, so the cursor must stay there instead of wrapping to the last.
    TapKey(Key::UpArrow);
    EXPECT_EQ(backpack.steamApplyOnZarnlingSlotIndex, 0);
    TapKey(Key::Return);
    EXPECT_EQ(Inventory::amount("POTION"), 1) << "a unit at full health takes no potion";
    TapKey(Key::DownArrow);
    // One press more than there are units below. The index stops at 1, the last of two.
    TapKey(Key::DownArrow);
    EXPECT_EQ(backpack.steamApplyOnZarnlingSlotIndex, 1);
    // A mouse press hides the cursor picture; the next key acts from its place.
    input().PointerDown(frame() + 1, {5, 5});
    RunFrames(1);
    EXPECT_FALSE(holder->cursor->enabled());
    EXPECT_EQ(CursorAt(), "inventory_apply_on_zarnling");
    input().PointerUp(frame() + 1, {5, 5});
    RunFrames(1);
    // The potion is applied to slot 1, which shows that hiding the cursor did not lose its place.
    TapKey(Key::Return);
    EXPECT_GT(hurt->hp, 1);
    EXPECT_EQ(Inventory::amount("POTION"), 0);
}

} // namespace
