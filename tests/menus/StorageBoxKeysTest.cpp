// The storage box driven by keys with the desktop switch on: the grid with the deposit tile, the picker,
// the side buttons with the full-party refusal, the withdraw box's delayed cursor and the sort keys.
#include "menus/VelkHatchery.h"
#include "tests/menus/ItemScreensWorld.h"
#include "tests/support/DesktopCursorHolder.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

// Sends key taps to the storage box and follows two things through them: the slot indices for the
// grid and the party picker, and the named cursor for the buttons and yes/no boxes. Return goes
// one level deeper, from grid to side buttons or picker and on to a question, and Escape goes one
// level back. In the grid, index -1 stands for the deposit tile and stored units start at 0. Each
// test begins with Open, which switches the desktop on and builds the map, cursor holder, party
// and storage before the box exists.
const char* kSpecies[] = {"PLATYFOO", "GNOB", "HOBYN", "MUSTINO", "IGNIA", "FROPIP"};

class StorageBoxKeysTest : public ItemScreensWorld {
protected:
    // The edition switch is shared state, so it goes back to off before the world is torn down.
    void TearDown() override {
        edition.Select(false);
        ItemScreensWorld::TearDown();
    }
    // The box opened on the desktop with `party` units and `stored` in storage.
    VelkHatchery& Open(int party, int stored) {
        edition.Select(true);
        StartOnPlainMap();
        MakeDesktopCursorHolder();
        save().playerParty.units.clear();
        for (int i = 0; i < party; ++i) {
            save().playerParty.units.push_back(MakeUnit("GNOB", 10 + i));
        }
        save().playerHatchery.clear();
        for (int i = 0; i < stored; ++i) {
            save().playerHatchery.push_back(MakeUnit(kSpecies[i], 20 - i));
        }
        return OpenStorage();
    }
};

// Up and down move by four and the result is held between -1 and the last slot. From 4 up gives 0,
// from 3 up gives -1, from -1 down gives 3, and from 2 down would be 6 but stops at 5, the last of
// six.
TEST_F(StorageBoxKeysTest, TheGridReachesTheDepositTileAndStaysInsideTheStoredSlots) {
    VelkHatchery& box = Open(2, 6);
    struct Case {
        int from;
        Key key;
        int expected;
    };
    const Case cases[] = {{0, Key::LeftArrow, -1}, {0, Key::UpArrow, -1},   {3, Key::UpArrow, -1},
                          {4, Key::UpArrow, 0},    {-1, Key::DownArrow, 3}, {5, Key::RightArrow, 5},
                          {2, Key::DownArrow, 5},  {-1, Key::RightArrow, 0}};
    for (const Case& c : cases) {
        // The index is set directly, so a case does not depend on where the one before it ended.
        box.selectedSlotIndex = c.from;
        TapKey(c.key);
        EXPECT_EQ(box.selectedSlotIndex, c.expected) << "from " << c.from;
    }
    // The comma expression runs left to right: close the box, let it go for a second, then open a
    // new one with two units. From here on `few` is the box in use.
    VelkHatchery& few = (map().CloseHatchery(), RunSeconds(1), Open(2, 2));
    few.selectedSlotIndex = -1;
    // Down from the deposit tile aims at slot 3; with two stored it is held back to slot 1.
    TapKey(Key::DownArrow);
    EXPECT_EQ(few.selectedSlotIndex, 1) << "the last slot with fewer than four";
}

TEST_F(StorageBoxKeysTest, ThePickerMovesByOneAndThreeAndItsActionAsksOnYes) {
    VelkHatchery& box = Open(5, 3);
    box.selectedSlotIndex = 0;
    // The picker is reached by keys alone: up from slot 0 lands on the deposit tile, and Return
    // there opens it. The longer tap gives the picker time to take the next key.
    TapKey(Key::UpArrow);
    ASSERT_EQ(box.selectedSlotIndex, -1);
    TapKey(Key::Return, 0.4f);
    ASSERT_TRUE(box.partyBox->activeSelf());
    EXPECT_EQ(box.partySelectedSlotIndex, 0);
    // Rows of three over five units. From 3 down would be 6 and stops at 4, the last unit; from 1
    // up would be -2 and stops at 0.
    const std::pair<Key, int> walk[] = {{Key::RightArrow, 1}, {Key::DownArrow, 4}, {Key::LeftArrow, 3},
                                        {Key::DownArrow, 4},  {Key::UpArrow, 1},   {Key::UpArrow, 0}};
    for (const auto& [key, expected] : walk) {
        TapKey(key);
        EXPECT_EQ(box.partySelectedSlotIndex, expected);
    }
    TapKey(Key::Return);
    ASSERT_TRUE(box.depositBox->activeSelf());
    EXPECT_EQ(CursorAt(), "storage_deposit_box_yes");
    TapKey(Key::RightArrow);
    EXPECT_EQ(CursorAt(), "storage_release_box_no") << "the deposit box's No shares the release box's name";
    TapKey(Key::LeftArrow);
    EXPECT_EQ(CursorAt(), "storage_deposit_box_yes");
    // Escape answers the question with no, so all five units are still in the party.
    TapKey(Key::Escape, 0.5f);
    EXPECT_FALSE(box.depositBox->activeSelf());
    EXPECT_EQ(save().playerParty.units.size(), 5u);
}

TEST_F(StorageBoxKeysTest, SideButtonsWithdrawUpToSixAndCancelReturnsToTheGrid) {
    VelkHatchery& box = Open(5, 3);
    box.selectedSlotIndex = 1;
    TapKey(Key::RightArrow);
    EXPECT_EQ(box.selectedSlotIndex, 2);
    TapKey(Key::Return);
    EXPECT_EQ(CursorAt(), "storage_withdraw");
    // The column does not wrap: up on the first button and down on the last stay put, and right
    // does nothing.
    const std::pair<Key, const char*> column[] = {
        {Key::UpArrow, "storage_withdraw"},   {Key::DownArrow, "storage_info"}, {Key::DownArrow, "storage_release"},
        {Key::DownArrow, "storage_release"},  {Key::UpArrow, "storage_info"},   {Key::UpArrow, "storage_withdraw"},
        {Key::RightArrow, "storage_withdraw"}};
    for (const auto& [key, expected] : column) {
        TapKey(key);
        EXPECT_EQ(CursorAt(), expected);
    }
    TapKey(Key::Escape);
    EXPECT_EQ(CursorAt(), "(none)");
    EXPECT_EQ(box.selectedSlotIndex, 2) << "back on the grid with the slot kept";
    // The first Return goes from the grid to the side buttons, the second presses withdraw and
    // opens its question.
    TapKey(Key::Return);
    TapKey(Key::Return);
    ASSERT_TRUE(box.withdrawBox->activeSelf());
    // A switch inside the first 0.35 s cancels the delayed placement on Yes.
    TapKey(Key::RightArrow);
    EXPECT_EQ(CursorAt(), "storage_withdraw_box_yes");
    TapKey(Key::LeftArrow);
    EXPECT_EQ(CursorAt(), "storage_withdraw_box_no");
    // 0.4 s carries the test past the delayed placement. Had it still been pending, the cursor
    // would have jumped from No to Yes and Return would give the wrong answer.
    RunSeconds(0.4f);
    EXPECT_EQ(CursorAt(), "storage_withdraw_box_no");
    // Left from No goes round to Yes, so the Return that follows confirms the withdrawal.
    TapKey(Key::LeftArrow);
    TapKey(Key::Return, 0.6f);
    EXPECT_EQ(save().playerParty.units.size(), 6u) << "Yes withdrew";
    EXPECT_EQ(save().playerHatchery.size(), 2u);
    // The party now holds six. Return still reaches the side buttons, and the refusal comes when
    // withdraw itself is pressed.
    box.selectedSlotIndex = 0;
    TapKey(Key::Return);
    ASSERT_EQ(CursorAt(), "storage_withdraw");
    ForgetSounds();
    TapKey(Key::Return);
    EXPECT_TRUE(SoundPlayed("OLD-ERROR"));
    EXPECT_EQ(CursorAt(), "storage_withdraw") << "a full party refuses and the cursor stays";
    EXPECT_FALSE(box.withdrawBox->activeSelf());
}

TEST_F(StorageBoxKeysTest, EachSortKeyRunsItsSort) {
    VelkHatchery& box = Open(1, 6);
    // This copies the list of shared pointers, not the units: it keeps the order, which is all the
    // sorts change.
    const auto original = save().playerHatchery;
    const auto names = [&] {
        std::vector<std::string> list;
        for (const auto& unit : save().playerHatchery) {
            list.push_back(unit->name);
        }
        return list;
    };
    const std::pair<Key, void (VelkHatchery::*)()> sorts[] = {{Key::Digit1, &VelkHatchery::SortByName},
                                                              {Key::Digit2, &VelkHatchery::SortByLevel},
                                                              {Key::Digit3, &VelkHatchery::SortByRarity},
                                                              {Key::Digit4, &VelkHatchery::SortByElement}};
    for (const auto& [key, sort] : sorts) {
        // Key and method both start from the same order, so units that tie in a sort cannot end up
        // in different places because of an earlier one.
        save().playerHatchery = original;
        TapKey(key);
        const auto byKey = names();
        save().playerHatchery = original;
        (box.*sort)();
        EXPECT_EQ(byKey, names());
    }
    // The loop would also pass if key and method both did nothing. This check pins a real result:
    // PLATYFOO is first before the sort, FROPIP after it.
    save().playerHatchery = original;
    TapKey(Key::Digit1);
    EXPECT_EQ(names().front(), "FROPIP");
}

} // namespace
