// The menu device driven by keys with the desktop switch on: the cursor's walk over the main screen, the
// settings grid, the party page, the database grid, the save box and the profile's appearance page, and the
// swap cursor's rule.
#include "menus/ZarnPadNavigation.h"

#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "tests/menus/ZarnPadWorld.h"
#include "tests/support/DesktopCursorHolder.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using engine::Key;

// Drives the open device with one key tap at a time and reads the result from two places: the name
// of the spot the desktop cursor stands on, or "(none)", and the device's own index fields for the
// party slots, the swap, the skills, the database and the avatars. Each test opens the device from
// a plain map, waits out the opening, then walks a page. The key tables have no diagonal or
// memory, so the order of taps in a test is a path, and a wrong step early on shifts the checks
// after it.
class ZarnPadNavigationTest : public ZarnPadWorld {
protected:
    // The map with a cursor holder and the desktop switch on, the device pressed open from it.
    void OpenWithKeys(int partySize = 0) {
        // The desktop switch goes on before the map starts, and the cursor holder is there before
        // the device is pressed open. The opening is still running when this returns, so a test
        // has to wait for kOpeningSeconds before it counts on confirm or cancel.
        edition.Select(true);
        StartOnPlainMap();
        MakeDesktopCursorHolder();
        auto& units = VelkSaveData::current->playerParty.units;
        // The starting party is thrown away, so the default of 0 gives an empty party. With a size
        // of 2 the units are UNIT0 at level 5 and UNIT1 at level 6, both with 10 of 10 health.
        units.clear();
        for (int i = 0; i < partySize; ++i) {
            units.push_back(PartyUnit("UNIT" + std::to_string(i), 5 + i, 10, 10));
        }
        PressDeviceButton();
    }
};

// Slots stand in rows of three, so a step is 1 sideways or 3 up or down. A target outside the
// party leaves the cursor where it was: 5 + 1 = 6 of 6 stays 5. A target on the waiting slot moves
// one further the same way: 3 + 1 = 4 is waiting, so 5. If that falls outside, the slot on the
// near side is taken: 2 + 3 = 5 is waiting and 6 is outside, so 4; 3 - 3 = 0 is waiting and -1 is
// outside, so 1.
TEST(ZarnPadSwapCursor, SkipsTheWaitingSlotAndStaysInsideTheParty) {
    struct Case {
        int cursor, waiting, size, step, expected;
    };
    const Case cases[] = {
        {3, 4, 6, 1, 5},  {1, 4, 6, 3, 5},  {1, 0, 6, -1, 1}, {2, 5, 6, 3, 4}, {4, 5, 6, 1, 4}, {5, 0, 6, 1, 5},
        {0, 1, 6, -3, 0}, {4, 1, 6, -3, 0}, {4, 3, 6, -1, 2}, {2, 0, 3, 3, 2}, {1, 2, 3, 1, 1}, {3, 0, 6, -3, 1},
        {5, 2, 6, -3, 1}, {0, 5, 6, 3, 3},  {1, 0, 2, -1, 1}, {1, 0, 2, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZarnPadNavigation::NextSwapSlot(c.cursor, c.waiting, c.size, c.step), c.expected)
            << "from " << c.cursor << " by " << c.step << " with " << c.waiting << " waiting of " << c.size;
    }
}

TEST_F(ZarnPadNavigationTest, TheMainScreenIsATwoByTwoGridAndCancelWaitsForTheOpening) {
    OpenWithKeys();
    VelkZarnPad& d = *pad();
    TapKey(Key::Escape);
    EXPECT_TRUE(map().ZarnPadContainer) << "cancel during the opening does nothing";
    // The cursor comes on in the narrow gap between this wait and the next one, so a change to
    // either the delay or the frame step shows up here.
    RunSeconds(1.3f - 2.0f / 60);
    EXPECT_EQ(CursorAt(), "(none)");
    RunSeconds(0.05f);
    EXPECT_EQ(CursorAt(), "zarnpad_profile");
    TapKey(Key::LeftArrow);
    EXPECT_EQ(CursorAt(), "zarnpad_profile");
    // The cursor already moves at this point but cancel is still refused: the two become live at
    // different moments of the opening.
    TapKey(Key::Escape);
    EXPECT_TRUE(Shown(d.profileButton)) << "still opening at 1.4 s";
    TapKey(Key::DownArrow);
    EXPECT_EQ(CursorAt(), "zarnpad_database");
    TapKey(Key::RightArrow);
    EXPECT_EQ(CursorAt(), "zarnpad_save");
    TapKey(Key::UpArrow);
    EXPECT_EQ(CursorAt(), "zarnpad_team");
    // Up and right both point off the grid from the top right button, so neither tap moves the
    // cursor.
    TapKey(Key::UpArrow);
    TapKey(Key::RightArrow);
    EXPECT_EQ(CursorAt(), "zarnpad_team");
    TapKey(Key::LeftArrow);
    EXPECT_EQ(CursorAt(), "zarnpad_profile");
    // This wait carries the device past the end of its opening, after which the same key closes
    // it.
    RunSeconds(0.5f);
    TapKey(Key::Escape, 0.5f);
    EXPECT_FALSE(map().ZarnPadContainer) << "after the opening cancel gives the map back";
}

TEST_F(ZarnPadNavigationTest, ConfirmOnEachMainButtonOpensItsPageAndCancelComesBackToIt) {
    // The walk starts from the profile button, where the cursor first appears. The page is a
    // pointer to a member, because the device is built anew for each case and the field has to be
    // read from that case's own object.
    struct Case {
        std::vector<Key> walk;
        engine::Ref<engine::RectTransform> VelkZarnPad::*page;
        const char* home;
    };
    const Case cases[] = {
        {{}, &VelkZarnPad::profileSubMenu, "zarnpad_profile"},
        {{Key::RightArrow}, &VelkZarnPad::partySubMenu, "zarnpad_team"},
        {{Key::DownArrow}, &VelkZarnPad::databaseSubMenu, "zarnpad_database"},
        {{Key::DownArrow, Key::RightArrow}, &VelkZarnPad::saveBox, "zarnpad_save"},
    };
    for (const Case& c : cases) {
        // Two units give the party page slots to show; the other three cases do not depend on
        // them.
        OpenWithKeys(2);
        RunSeconds(VelkZarnPad::kOpeningSeconds + 0.05f);
        VelkZarnPad& d = *pad();
        for (Key key : c.walk) {
            TapKey(key);
        }
        // The full second lets the page finish its movement before it is judged, and the same
        // holds for the cancel below.
        TapKey(Key::Return, 1.0f);
        EXPECT_TRUE(Shown(d.*c.page)) << c.home;
        TapKey(Key::Escape, 1.0f);
        EXPECT_FALSE(Shown(d.*c.page)) << c.home;
        EXPECT_EQ(CursorAt(), c.home);
        // The device is closed so that the next case can start again from a plain map. The
        // reference d belongs to the closed device and must not be used past this call.
        map().CloseZarnPad(false, false);
        RunSeconds(1);
    }
}

TEST_F(ZarnPadNavigationTest, TheWardensKeyOpensTheSettingsWhoseGridAndSlidersTheKeysWalk) {
    OpenWithKeys();
    RunSeconds(VelkZarnPad::kOpeningSeconds + 0.05f);
    VelkZarnPad& d = *pad();
    TapKey(Key::Q);
    ASSERT_TRUE(ShownObject(d.settingsScreen));
    EXPECT_EQ(CursorAt(), "settings_sfx");
    engine::Slider& sfx = *d.settingsSliders[0];
    // The value is placed without notifying, which leaves the write to the save to the key press.
    // With a maximum of 1, a step of 0.1 from 0.95 would give 1.05, so the slider has to stop at
    // its end.
    sfx.SetValueWithoutNotify(0.95f);
    TapKey(Key::RightArrow);
    EXPECT_FLOAT_EQ(sfx.value(), sfx.maxValue());
    EXPECT_FLOAT_EQ(VelkSaveData::current->settingsSFXVolume, sfx.maxValue());
    // Two steps down from the maximum take off 0.2, which makes one step 0.1. The comparison has a
    // tolerance because tenths are not exact in a float.
    TapKey(Key::LeftArrow);
    TapKey(Key::LeftArrow);
    EXPECT_NEAR(sfx.value(), sfx.maxValue() - 0.2f, 1e-5f);
    TapKey(Key::Q);
    EXPECT_EQ(CursorAt(), "settings_sfx") << "the wardens key does nothing on the settings page";
    // Each step of the walk and where it leads.
    const std::pair<Key, const char*> walk[] = {
        {Key::UpArrow, "settings_sfx"},          {Key::DownArrow, "settings_bgm"},
        {Key::DownArrow, "settings_fullscreen"}, {Key::LeftArrow, "settings_fullscreen"},
        {Key::RightArrow, "settings_textsfx"},   {Key::RightArrow, "settings_textsfx"},
        {Key::DownArrow, "settings_exit"},       {Key::DownArrow, "settings_exit"},
        {Key::LeftArrow, "settings_background"}, {Key::DownArrow, "settings_background"},
        {Key::RightArrow, "settings_exit"},      {Key::RightArrow, "settings_textsfx"},
        {Key::UpArrow, "settings_bgm"},          {Key::DownArrow, "settings_fullscreen"},
        {Key::DownArrow, "settings_background"}, {Key::UpArrow, "settings_fullscreen"},
        {Key::UpArrow, "settings_bgm"},
    };
    // Where the toggles are drawn: a step between two of them goes the way its key points, along a row
    // or a column (right from exit wraps up to the text sound, above it).
    const std::map<std::string, VelkZarnPad::Toggle> toggles = {{"settings_fullscreen", VelkZarnPad::kFullscreen},
                                                                {"settings_textsfx", VelkZarnPad::kTextSFX},
                                                                {"settings_background", VelkZarnPad::kBackground},
                                                                {"settings_exit", VelkZarnPad::kExitGame}};
    // The lookup throws for a name that is not a toggle, so the loop below filters out the sliders
    // before it asks for a place.
    const auto place = [&](const std::string& at) {
        return d.settingsToggles[toggles.at(at)]->GetComponent<engine::RectTransform>()->anchoredPosition();
    };
    for (const auto& [key, expected] : walk) {
        // The starting spot is read before the tap, since the geometry check needs both ends of
        // the step.
        const std::string from = CursorAt();
        TapKey(key);
        EXPECT_EQ(CursorAt(), expected);
        // Steps that touch a slider, and steps that leave the cursor where it was, have no
        // direction to compare. That leaves moves such as full screen to text sound, or exit to
        // background.
        if (!toggles.count(from) || !toggles.count(expected) || from == expected) {
            continue;
        }
        const engine::Vector2 a = place(from);
        const engine::Vector2 b = place(expected);
        ASSERT_TRUE(Shown(d.settingsToggles[toggles.at(expected)])) << expected;
        // This one link breaks the rule that right stays in a row, so it is checked apart: same x
        // and a greater y, since y grows upwards. The row check below would fail on it.
        if (from == "settings_exit" && key == Key::RightArrow) {
            EXPECT_TRUE(a.x == b.x && b.y > a.y) << "exit's right leads up to the text sound";
        } else if (key == Key::RightArrow || key == Key::LeftArrow) {
            EXPECT_FLOAT_EQ(a.y, b.y) << from << " to " << expected << " along a row";
            // One comparison serves both directions: for right the new x must be greater, and for
            // left it must not be.
            EXPECT_EQ(b.x > a.x, key == Key::RightArrow) << from << " to " << expected;
        } else {
            EXPECT_FLOAT_EQ(a.x, b.x) << from << " to " << expected << " along a column";
            EXPECT_EQ(b.y < a.y, key == Key::DownArrow) << from << " to " << expected;
        }
    }
    // The walk ended on the music slider, so down reaches full screen and right reaches the text
    // sound.
    TapKey(Key::DownArrow);
    TapKey(Key::RightArrow);
    // The old value is kept and compared for a difference, so the check holds whichever way the
    // toggle started.
    const bool textSound = VelkSaveData::current->settingsTextSFX;
    TapKey(Key::Return);
    EXPECT_NE(VelkSaveData::current->settingsTextSFX, textSound) << "confirm presses the text-sound toggle";
    // Going down to exit and back covers the link up from exit, which the walk above leaves out.
    TapKey(Key::DownArrow);
    TapKey(Key::UpArrow);
    EXPECT_EQ(CursorAt(), "settings_textsfx") << "up from exit";
    TapKey(Key::Escape);
    EXPECT_FALSE(ShownObject(d.settingsScreen));
    EXPECT_EQ(CursorAt(), "zarnpad_profile");
    // With the settings closed, confirm opens the profile page, and from inside a page the wardens
    // key must be ignored.
    TapKey(Key::Return, 1.0f);
    ASSERT_TRUE(Shown(d.profileSubMenu));
    TapKey(Key::Q);
    EXPECT_FALSE(ShownObject(d.settingsScreen)) << "only from the four main buttons";
}

TEST_F(ZarnPadNavigationTest, PartySlotsSidebarAndSwapCursorFollowTheKeys) {
    OpenWithKeys(6);
    RunSeconds(VelkZarnPad::kOpeningSeconds + 0.05f);
    VelkZarnPad& d = *pad();
    TapKey(Key::RightArrow);
    TapKey(Key::Return, 1.5f);
    ASSERT_TRUE(Shown(d.partySubMenu));
    // The party slots are marked by the selected index and not by the desktop cursor, which is why
    // no spot is reported while the keys are on the slots.
    EXPECT_EQ(CursorAt(), "(none)");
    EXPECT_EQ(d.partySelectedSlotIndex, 0);
    // Six slots in rows of three: down from 1 gives 4. Moves that leave the party end on its first
    // or last slot: down from 5 would be 8 and stays 5, while up from 1 would be -2 and lands on
    // 0.
    const std::pair<Key, int> slots[] = {{Key::RightArrow, 1}, {Key::DownArrow, 4}, {Key::RightArrow, 5},
                                         {Key::DownArrow, 5},  {Key::UpArrow, 2},   {Key::LeftArrow, 1},
                                         {Key::UpArrow, 0},    {Key::LeftArrow, 0}};
    for (const auto& [key, expected] : slots) {
        TapKey(key);
        EXPECT_EQ(d.partySelectedSlotIndex, expected);
    }
    // Slot 1 is chosen on purpose: the swap further down then has a waiting slot between the
    // cursor's start at 0 and its first stop at 2.
    TapKey(Key::RightArrow);
    TapKey(Key::Return);
    EXPECT_EQ(CursorAt(), "zarnpad_party_sidebar_swap");
    // The sidebar is a ring of four. Down from release comes round to swap and up from swap to
    // release, while right has nowhere to go.
    const std::pair<Key, const char*> sidebar[] = {
        {Key::DownArrow, "zarnpad_party_sidebar_skills"},  {Key::DownArrow, "zarnpad_party_sidebar_info"},
        {Key::DownArrow, "zarnpad_party_sidebar_release"}, {Key::DownArrow, "zarnpad_party_sidebar_swap"},
        {Key::UpArrow, "zarnpad_party_sidebar_release"},   {Key::RightArrow, "zarnpad_party_sidebar_release"},
        {Key::UpArrow, "zarnpad_party_sidebar_info"},      {Key::UpArrow, "zarnpad_party_sidebar_skills"},
        {Key::UpArrow, "zarnpad_party_sidebar_swap"}};
    for (const auto& [key, expected] : sidebar) {
        TapKey(key);
        EXPECT_EQ(CursorAt(), expected);
    }
    TapKey(Key::Escape);
    EXPECT_EQ(CursorAt(), "(none)") << "cancel from the sidebar goes back to the slots";
    EXPECT_TRUE(Shown(d.partySubMenu));
    // The first confirm enters the sidebar on swap and the second presses it, which leaves slot 1
    // waiting and moves the keys to the swap cursor.
    TapKey(Key::Return);
    TapKey(Key::Return);
    EXPECT_EQ(d.partySwappingIndex, 1);
    EXPECT_EQ(CursorAt(), "party_swap");
    EXPECT_EQ(d.steamPartySwapCursorIndex, 0);
    // 0 + 1 is the waiting slot, so the cursor goes on to 2; down from there is 2 + 3 = 5.
    TapKey(Key::RightArrow);
    EXPECT_EQ(d.steamPartySwapCursorIndex, 2) << "skips the waiting slot";
    TapKey(Key::DownArrow);
    EXPECT_EQ(d.steamPartySwapCursorIndex, 5);
    // The names are copied before the swap, because afterwards the same indices give the other
    // units.
    const std::string second = VelkSaveData::current->playerParty.units[1]->name;
    const std::string sixth = VelkSaveData::current->playerParty.units[5]->name;
    // The half second covers the crossing of the two slots, during which the page is blocked.
    TapKey(Key::Return, 0.5f);
    EXPECT_EQ(VelkSaveData::current->playerParty.units[1]->name, sixth);
    EXPECT_EQ(VelkSaveData::current->playerParty.units[5]->name, second);
    EXPECT_EQ(CursorAt(), "(none)");
}

TEST_F(ZarnPadNavigationTest, SkillsConfirmOnlyTogglesLearnedSlotsAndReleaseSwitchesYesAndNo) {
    OpenWithKeys(2);
    // The tree pairs a level with the skills learned at it. UNIT0 is at level 5, so the skills of
    // levels 1 and 4 are learned and the one of level 10 is locked, which makes slot 2 the locked
    // slot tested below.
    ASSERT_TRUE(SkillTreeDatabase::load({{"UNIT0", {{1, {1}}, {4, {2}}, {10, {3}}}}}));
    RunSeconds(VelkZarnPad::kOpeningSeconds + 0.05f);
    VelkZarnPad& d = *pad();
    TapKey(Key::RightArrow);
    TapKey(Key::Return, 1.5f);
    TapKey(Key::Return);
    TapKey(Key::DownArrow);
    TapKey(Key::Return, 0.6f);
    ASSERT_TRUE(Shown(d.partySkillsBox));
    EXPECT_EQ(CursorAt(), "party_skill");
    EXPECT_EQ(d.steamSkillSlotIndex, 0);
    // The party owns this unit, so the reference must not be read after the release at the end of
    // the test.
    const Unit& unit = *VelkSaveData::current->playerParty.units[0];
    // Twelve slots in rows of three, held to the range 0 to 11: down from 9 would be 12 and gives
    // 11, up from 1 would be -2 and gives 0. The walk ends on slot 2, the locked one, ready for
    // the confirm that follows.
    const std::pair<Key, int> walk[] = {
        {Key::DownArrow, 3}, {Key::DownArrow, 6},  {Key::DownArrow, 9}, {Key::DownArrow, 11}, {Key::RightArrow, 11},
        {Key::UpArrow, 8},   {Key::LeftArrow, 7},  {Key::UpArrow, 4},   {Key::UpArrow, 1},    {Key::UpArrow, 0},
        {Key::LeftArrow, 0}, {Key::RightArrow, 1}, {Key::RightArrow, 2}};
    for (const auto& [key, expected] : walk) {
        TapKey(key);
        EXPECT_EQ(d.steamSkillSlotIndex, expected);
    }
    TapKey(Key::Return);
    EXPECT_EQ(unit.skills, (std::array<std::int32_t, 4>{1, 0, 0, 0})) << "a locked slot does not respond";
    TapKey(Key::LeftArrow);
    TapKey(Key::Return);
    EXPECT_EQ(unit.skills, (std::array<std::int32_t, 4>{1, 2, 0, 0})) << "a learned slot equips as a tap would";
    // Closing the box gives the keys back to the slots, so confirm has to enter the sidebar again,
    // on swap. Up from there comes round to release.
    TapKey(Key::Escape, 0.6f);
    EXPECT_FALSE(Shown(d.partySkillsBox));
    TapKey(Key::Return);
    TapKey(Key::UpArrow);
    EXPECT_EQ(CursorAt(), "zarnpad_party_sidebar_release");
    TapKey(Key::Return);
    ASSERT_TRUE(Shown(d.partyReleaseBox));
    // The question opens on No, so a second confirm tapped in haste does not lose a unit.
    EXPECT_EQ(CursorAt(), "party_release_no");
    TapKey(Key::LeftArrow);
    EXPECT_EQ(CursorAt(), "party_release_yes");
    TapKey(Key::RightArrow);
    EXPECT_EQ(CursorAt(), "party_release_no");
    TapKey(Key::LeftArrow);
    TapKey(Key::Return);
    EXPECT_EQ(VelkSaveData::current->playerParty.units.size(), 1u) << "Yes releases";
}

TEST_F(ZarnPadNavigationTest, DatabaseMovesOnlySelectAndConfirmOpensTheInfoPage) {
    OpenWithKeys();
    // The first seven species are marked as seen before the database page opens, because its
    // buttons are counted once it is up and there must be exactly seven.
    for (int number = 0; number < 7; ++number) {
        VelkSaveData::current->SeeZarnling(VelkMonstersMetadata::GetMonsterList()[static_cast<std::size_t>(number)]);
    }
    RunSeconds(VelkZarnPad::kOpeningSeconds + 0.05f);
    VelkZarnPad& d = *pad();
    TapKey(Key::DownArrow);
    TapKey(Key::Return, 1.0f);
    ASSERT_TRUE(Shown(d.databaseSubMenu));
    const int count = static_cast<int>(d.steamDatabaseSlotsCachedButtons.size());
    ASSERT_EQ(count, 7);
    TapKey(Key::RightArrow);
    EXPECT_EQ(d.selectedDatabaseIndex, 1);
    // The second left and the up both start from slot 0 and must not move off it.
    TapKey(Key::LeftArrow);
    TapKey(Key::LeftArrow);
    TapKey(Key::UpArrow);
    EXPECT_EQ(d.selectedDatabaseIndex, 0);
    TapKey(Key::DownArrow);
    EXPECT_EQ(d.selectedDatabaseIndex, 4);
    // The rows hold four, so down from 4 would be 8. With seven slots the selection stops at 6, in
    // the same row, and further taps keep it there.
    TapKey(Key::DownArrow);
    EXPECT_EQ(d.selectedDatabaseIndex, 6) << "down from the last row keeps the last slot";
    TapKey(Key::DownArrow);
    EXPECT_EQ(d.selectedDatabaseIndex, 6);
    EXPECT_FALSE(ShownObject(d.databaseInfoPage));
    TapKey(Key::Return);
    ASSERT_TRUE(ShownObject(d.databaseInfoPage));
    // Slot 5 would be a valid target, so an unchanged index shows that the open info page holds
    // back the directions.
    TapKey(Key::LeftArrow);
    EXPECT_EQ(d.selectedDatabaseIndex, 6) << "directions do nothing over the info page";
    // Cancel takes off the info page alone; the grid beneath stays open.
    TapKey(Key::Escape);
    EXPECT_FALSE(ShownObject(d.databaseInfoPage));
    EXPECT_TRUE(Shown(d.databaseSubMenu));
}

TEST_F(ZarnPadNavigationTest, TheSaveBoxSwitchesBothWaysAndTheLoadQuestionOpensOnNo) {
    OpenWithKeys();
    RunSeconds(VelkZarnPad::kOpeningSeconds + 0.05f);
    VelkZarnPad& d = *pad();
    TapKey(Key::DownArrow);
    TapKey(Key::RightArrow);
    TapKey(Key::Return, 0.6f);
    EXPECT_EQ(CursorAt(), "zarnpad_data_save");
    // The two buttons form a ring, so right from load returns to save and left from save also
    // reaches load. Up has no link and does nothing.
    TapKey(Key::RightArrow);
    EXPECT_EQ(CursorAt(), "zarnpad_data_load");
    TapKey(Key::RightArrow);
    EXPECT_EQ(CursorAt(), "zarnpad_data_save");
    TapKey(Key::LeftArrow);
    EXPECT_EQ(CursorAt(), "zarnpad_data_load");
    TapKey(Key::UpArrow);
    EXPECT_EQ(CursorAt(), "zarnpad_data_load");
    TapKey(Key::Return);
    EXPECT_EQ(CursorAt(), "zarnpad_data_load_no");
    TapKey(Key::LeftArrow);
    EXPECT_EQ(CursorAt(), "zarnpad_data_load_yes");
    // The cursor goes back to No before the confirm, so the load is declined and the running scene
    // must not be locked.
    TapKey(Key::RightArrow);
    TapKey(Key::Return);
    EXPECT_FALSE(d.sceneLocked) << "No keeps the live game";
}

TEST_F(ZarnPadNavigationTest, TheProfileOpensOnItsChangeButtonAndTheAppearancePageOnItsFirstSlot) {
    OpenWithKeys();
    RunSeconds(VelkZarnPad::kOpeningSeconds + 0.05f);
    VelkZarnPad& d = *pad();
    // The cursor is late on purpose here: it is not yet on the button after 0.35 s and has to be
    // there by 0.5 s.
    TapKey(Key::Return, 0.35f);
    EXPECT_NE(CursorAt(), "zarnpad_profile_change_button") << "the cursor waits for the page to settle";
    RunSeconds(0.15f);
    EXPECT_EQ(CursorAt(), "zarnpad_profile_change_button");
    TapKey(Key::Return);
    ASSERT_TRUE(Shown(d.profileChangePage));
    EXPECT_EQ(CursorAt(), "zarnpad_profile_avatar_change_slot");
    // The spot name stays the same for the avatar slots; the index tells which slot the cursor is
    // on.
    EXPECT_EQ(d.steamCursorAvatarSelectionIndex, 0);
    TapKey(Key::RightArrow);
    EXPECT_EQ(d.steamCursorAvatarSelectionIndex, 1);
    TapKey(Key::Escape);
    EXPECT_FALSE(Shown(d.profileChangePage));
    EXPECT_EQ(CursorAt(), "zarnpad_profile_change_button");
}

} // namespace
