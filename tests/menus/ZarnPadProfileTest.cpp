// The profile page's record and the appearance page: play time and capture count, the 18 slots rebuilt
// on every opening, what a press on a slot wears, takes off or refuses, and the two change flags.
#include "content/species/VelkMonstersMetadata.h"
#include "effects/animators/QuickAnimator.h"
#include "tests/menus/ZarnPadWorld.h"

#include <gtest/gtest.h>

namespace {

// Drives the device from a save whose contents are set beforehand and checks both what the pages
// show and what presses write back to that save. OpenAppearance prepares a small wardrobe, walks
// through the profile page to the appearance page and clears the sound log, so later counts start
// from zero. Slot looks a slot up by its file name at the moment of asking, because closing the
// page destroys the slots and opening it makes new ones. The save must be filled before the device
// opens.
class ZarnPadProfileTest : public ZarnPadWorld {
protected:
    void OpenAppearance() {
        StartOnPlainMap();
        VelkSaveData& save = *VelkSaveData::current;
        // Two bodies and two pets are owned and one of each is worn, so each kind has something to
        // change to and plenty that is refused.
        save.playerBodies = {"AVATARS/MALE-DEFAULT", "AVATARS/MALE-WIND"};
        save.playerBodyName = "AVATARS/MALE-DEFAULT";
        save.petBodies = {"PETS/ANGALO", "PETS/MONEXUS"};
        save.petBodyName = "PETS/ANGALO";
        OpenDevice();
        Press(pad()->profileButton);
        RunSeconds(1);
        // This button belongs to the profile page, so that page is opened first and given a second
        // to settle.
        Press(pad()->changeAvatarButton);
        ForgetSounds();
    }
    engine::GameObject* Slot(const std::string& file) { return pad()->avatarNamesToChangeSlots[file].get(); }
    // The slot is dereferenced unchecked, so the appearance page must be open and the name must be
    // one of its files.
    bool Equipped(const std::string& file) { return ChildShown(*Slot(file), "Equipped"); }
};

TEST_F(ZarnPadProfileTest, PlayTimeReadsHoursMinutesAndSecondsWithoutLeadingZeros) {
    // 3725 is 1 * 3600 + 2 * 60 + 5, hence "1:2:5". Hours run on past a day: 90061 is 25 * 3600 +
    // 61, hence "25:1:1".
    const std::pair<int, const char*> cases[] = {{0, "0:0:0"},    {59, "0:0:59"},    {3600, "1:0:0"},
                                                 {3725, "1:2:5"}, {90061, "25:1:1"}, {86399, "23:59:59"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(VelkZarnPad::FormatPlaytime(seconds), text) << seconds;
    }
}

TEST_F(ZarnPadProfileTest, TheRecordShowsTheSaveAndCountsCapturesAgainstTheSpeciesRecords) {
    StartOnPlainMap();
    VelkSaveData& save = *VelkSaveData::current;
    save.playerName = "MIRA";
    save.playtimeSeconds = 3725;
    save.coins = 1234;
    save.supportCode = 4711;
    const auto& catalogue = VelkMonstersMetadata::GetMonsterList();
    for (int i = 0; i < 12; ++i) {
        // Steps of three pick entries 0, 3, 6 up to 33, twelve separate places in the list, which
        // is where the 12 in the label comes from.
        save.CaptureZarnling(catalogue[static_cast<std::size_t>(i) * 3]);
    }
    OpenDevice();
    VelkZarnPad& device = *pad();
    Press(device.profileButton);
    EXPECT_EQ(device.profilePlayerNameLabel->text(), "MIRA");
    EXPECT_EQ(device.profilePlaytimeLabel->text(), "1:2:5");
    EXPECT_EQ(device.profileCoinsLabel->text(), "1234");
    EXPECT_EQ(device.profileSupportLabel->text(), "4711");
    // Fixes the total used in the next label, so a change in the number of species shows up here
    // as the cause.
    EXPECT_EQ(VelkMonstersMetadata::Data().size(), 310u);
    EXPECT_EQ(device.profileZarnlingLabel->text(), "12 / 310");
    EXPECT_TRUE(Shown(device.playerBodyDisplay));
    EXPECT_FALSE(Shown(device.petBodyDisplay)) << "a new game wears no pet";
}

TEST_F(ZarnPadProfileTest, ReopeningTheAppearancePageLeavesExactlyEighteenSlots) {
    OpenAppearance();
    VelkZarnPad& device = *pad();
    // Each round ends by opening the page again, so it is still open after the loop. Slots left
    // behind by one round would raise the next round's count.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Shown(device.profileChangePage));
        const auto slots = SlotsOf(device.changeAvatarSlotTemplate);
        ASSERT_EQ(slots.size(), VelkZarnPad::kAvatarFiles.size());
        // The cached buttons are counted apart from the slots, since that list could grow even
        // while the slots themselves are replaced.
        EXPECT_EQ(device.avatarChangeSlotsCachedButtons.size(), 18u);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // The slots must stand in the order of kAvatarFiles, not merely exist.
            EXPECT_EQ(slots[i], Slot(VelkZarnPad::kAvatarFiles[i])) << i;
        }
        Press(device.exitButton);
        EXPECT_TRUE(SlotsOf(device.changeAvatarSlotTemplate).empty());
        Press(device.changeAvatarButton);
    }
    // Opening again while open replaces the slots instead of adding to them.
    device.profileChangeButtonPressed();
    EXPECT_EQ(SlotsOf(device.changeAvatarSlotTemplate).size(), 18u);
}

TEST_F(ZarnPadProfileTest, SlotsShowLocksAndTheWornMarks) {
    OpenAppearance();
    for (const char* file : VelkZarnPad::kAvatarFiles) {
        const std::string f = file;
        // These are the four files OpenAppearance puts in the save; the two lists have to change
        // together.
        const bool owned =
            f == "AVATARS/MALE-DEFAULT" || f == "AVATARS/MALE-WIND" || f == "PETS/ANGALO" || f == "PETS/MONEXUS";
        EXPECT_EQ(ChildShown(*Slot(f), "Lock"), !owned) << f;
        EXPECT_EQ(Equipped(f), f == "AVATARS/MALE-DEFAULT" || f == "PETS/ANGALO") << f;
    }
    auto* slow = Slot("PETS/MONEXUS")->transform().Find("Display");
    auto* other = Slot("PETS/ANGALO")->transform().Find("Display");
    // Only the difference between the two pets is checked, so the slot layout's own offset does
    // not matter. This one sits 20 further along y, and its animator has 0.08 where the other has
    // 0.04.
    EXPECT_FLOAT_EQ(slow->localPosition().y - other->localPosition().y, 20);
    EXPECT_FLOAT_EQ(slow->gameObject().GetComponent<QuickAnimator>()->speed, 0.08f);
    EXPECT_FLOAT_EQ(other->gameObject().GetComponent<QuickAnimator>()->speed, 0.04f);
}

TEST_F(ZarnPadProfileTest, SlotPressesWearRefuseOrTakeOffAndTheFlagsStaySet) {
    OpenAppearance();
    VelkZarnPad& device = *pad();
    VelkSaveData& save = *VelkSaveData::current;

    PressObject(Slot("AVATARS/FEMALE-FIRE"));
    PressObject(Slot("PETS/LUHAVA"));
    // One refusal for the body and one for the pet; neither changes what is worn or sets a flag.
    EXPECT_EQ(TimesPlayed("OLD-ERROR"), 2) << "not owned";
    EXPECT_EQ(save.playerBodyName, "AVATARS/MALE-DEFAULT");
    EXPECT_EQ(save.petBodyName, "PETS/ANGALO");
    EXPECT_FALSE(device.avatarChanged || device.petChanged);

    // The count of five at the end of the test starts here.
    ForgetSounds();
    PressObject(Slot("AVATARS/MALE-DEFAULT"));
    EXPECT_FALSE(SoundPlayed("OLD-CURSOR")) << "the worn body does nothing";
    EXPECT_FALSE(device.avatarChanged);

    PressObject(Slot("AVATARS/MALE-WIND"));
    EXPECT_EQ(save.playerBodyName, "AVATARS/MALE-WIND");
    EXPECT_TRUE(Equipped("AVATARS/MALE-WIND"));
    EXPECT_FALSE(Equipped("AVATARS/MALE-DEFAULT"));
    // The player now wears the same body as at the start, yet the flag records that a change was
    // made at some point.
    PressObject(Slot("AVATARS/MALE-DEFAULT"));
    EXPECT_TRUE(device.avatarChanged) << "stays set when switched back";

    // A worn pet is taken off by pressing it, whereas the worn body above ignored the press. No
    // pet is stored as an empty name, and its display is switched off.
    PressObject(Slot("PETS/ANGALO"));
    EXPECT_EQ(save.petBodyName, "");
    EXPECT_FALSE(Equipped("PETS/ANGALO"));
    EXPECT_FALSE(device.petBodyDisplay->gameObject().activeSelf());
    PressObject(Slot("PETS/ANGALO"));
    EXPECT_EQ(save.petBodyName, "PETS/ANGALO");
    EXPECT_TRUE(device.petBodyDisplay->gameObject().activeSelf());
    // Changing straight from one pet to another moves the mark, with no need to take the first one
    // off.
    PressObject(Slot("PETS/MONEXUS"));
    EXPECT_EQ(save.petBodyName, "PETS/MONEXUS");
    EXPECT_TRUE(Equipped("PETS/MONEXUS"));
    EXPECT_FALSE(Equipped("PETS/ANGALO"));
    // The display on the page takes over the pet's own animation speed, the same 0.08 its slot
    // has.
    EXPECT_FLOAT_EQ(device.petBodyDisplay->GetComponent<QuickAnimator>()->speed, 0.08f);
    EXPECT_TRUE(device.petChanged);
    // Two body changes, then the pet off, on again and exchanged. The press on the worn body adds
    // nothing.
    EXPECT_EQ(TimesPlayed("OLD-CURSOR"), 5);
}

TEST_F(ZarnPadProfileTest, ASlotPressScrollsItIntoView) {
    OpenAppearance();
    VelkZarnPad& device = *pad();
    // The template's parent holds the slots, and scrolling shows as a change in its y position.
    engine::Transform& content = *device.changeAvatarSlotTemplate->transform().parent();
    RunFrames(1);
    PressObject(Slot("PETS/LUHAVA"));
    const float last = content.localPosition().y;
    EXPECT_GT(last, 0) << "the last row lies below the viewport";
    PressObject(Slot("AVATARS/MALE-DEFAULT"));
    EXPECT_FLOAT_EQ(content.localPosition().y, 0);
    // The 18 slots have indices 0 to 17, so 99 lies past the end and -5 before the start.
    device.SetCursorOnAvatar(99);
    device.SetCursorOnAvatar(-5);
    EXPECT_FLOAT_EQ(content.localPosition().y, 0) << "an index without a slot moves nothing";
}

} // namespace
