// The menu device opened from the map's top menu: its buttons come on the opening's timeline, pages open
// one at a time, the exit backs out one layer per press and the last press gives the map back, which
// swaps the body and the pet half a second later.
#include "content/species/VelkMonstersMetadata.h"
#include "engine/tween/Tweens.h"
#include "services/music/MusicPlayer.h"
#include "tests/menus/ZarnPadWorld.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Follows the device from the press that opens it to the frame after its close, by pressing
// buttons or calling its operations and then reading what is active. Time is counted in frames of
// 1/60 s, which lets the opening be measured to the frame. Pages behave as a stack: one opens from
// the main screen, a second may open inside it, and the exit takes off the topmost. The close has
// two sides: the map lets go of its container at once, while the object lives on until the frame
// ends.
class ZarnPadShellTest : public ZarnPadWorld {
protected:
    // A new game on the plain map that owns two bodies and two pets and wears the first of each.
    void StartDressed() {
        DrawMap(kMap, Source21x12(std::vector<std::string>(12, std::string(21, ','))));
        MusicPlayer::Generate();
        // The save is complete and current before the scene loads, so the map starts with this
        // place, body and pet.
        auto save = std::make_shared<VelkSaveData>();
        save->mapID = kMap;
        save->playerX = 10;
        save->playerY = 5;
        save->playerBodies = {"AVATARS/MALE-DEFAULT", "AVATARS/FEMALE-FIRE"};
        save->playerBodyName = "AVATARS/MALE-DEFAULT";
        save->petBodies = {"PETS/FROPIT", "PETS/MONEXUS"};
        save->petBodyName = "PETS/FROPIT";
        VelkSaveData::current = save;
        LoadScene(VelkMap::kSceneName);
        RunFrames(2);
        ForgetSounds();
    }
};

TEST_F(ZarnPadShellTest, MainButtonsAndTheExitComeOnTheOpeningsTimeline) {
    StartOnPlainMap();
    PressDeviceButton();
    VelkZarnPad& device = *pad();
    struct Arrival {
        const char* name;
        engine::Ref<engine::RectTransform> button;
        float at;
        // Stays -1 until the first frame that finds the element shown.
        int frame = -1;
    };
    // Seconds from the press on the device button. The screen is no button, but its arrival is
    // timed in the same way.
    Arrival arrivals[] = {{"profile", device.profileButton, 0.85f},   {"party", device.teamButton, 0.95f},
                          {"database", device.databaseButton, 1.05f}, {"save", device.saveButton, 1.15f},
                          {"exit", device.exitButton, 1.3f},          {"screen", device.zarnPadScreen, 0.65f}};
    bool pressedEarly = false;
    // Looks first and runs the frame afterwards, so frame 0 is the state right after the press. At
    // 60 frames to the second, 0.85 s is frame 51.
    for (int frame = 0; frame <= Frames(2); ++frame) {
        for (Arrival& arrival : arrivals) {
            if (arrival.frame < 0 && Shown(arrival.button)) {
                arrival.frame = frame;
            }
        }
        // Just before the first button is due at 0.85 s and well before the exit at 1.3 s. An
        // accepted press would show as an open profile or as a container the map has let go.
        if (frame == Frames(0.8f)) {
            Press(device.profileButton);
            Press(device.exitButton);
            pressedEarly = Shown(device.profileSubMenu) || !map().ZarnPadContainer;
        }
        RunFrames(1);
    }
    EXPECT_FALSE(pressedEarly) << "a button the opening has not shown takes no press";
    // An element that never came still has -1, which is further than one frame from each expected
    // time and so fails.
    for (const Arrival& arrival : arrivals) {
        EXPECT_NEAR(arrival.frame, Frames(arrival.at), 1) << arrival.name;
    }
    // The loop has run just over 2 s, so from here on the values are those the opening must leave
    // behind.
    EXPECT_FALSE(engine::Tweens::IsPlaying(VelkZarnPad::kOpeningId));
    EXPECT_NEAR(device.zarnPad->anchoredPosition().x, 450, 0.5f);
    EXPECT_NEAR(device.zarnPad->anchoredPosition().y, 370, 0.5f);
    EXPECT_FLOAT_EQ(device.zarnPad->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(device.zarnPad->transform().localRotationZ(), 0);
    EXPECT_FLOAT_EQ(device.darkLayerDisplay->color().a, 0.8f);
    EXPECT_FLOAT_EQ(device.profileButton->transform().localScale().x, 1);
    EXPECT_NEAR(device.headerTitleZarnPad->anchoredPosition().x, 60, 0.5f);
}

TEST_F(ZarnPadShellTest, WearingAnotherBodyAndTakingThePetOffShowOnTheMapHalfASecondAfterTheClose) {
    StartDressed();
    // The pet is on the map as event -1: it has to be there now for its absence at the end to mean
    // anything.
    ASSERT_NE(map().eventForID(-1), nullptr);
    OpenDevice();
    VelkZarnPad& device = *pad();
    Press(device.profileButton);
    ASSERT_TRUE(Shown(device.profileSubMenu));
    EXPECT_TRUE(SoundPlayed("Open"));
    RunSeconds(1);
    Press(device.changeAvatarButton);
    ASSERT_TRUE(Shown(device.profileChangePage));
    const std::vector<engine::GameObject*> slots = SlotsOf(device.changeAvatarSlotTemplate);
    // A hard stop, because slots 3 and 11 are taken by index below.
    ASSERT_EQ(slots.size(), 18u);
    PressObject(slots[3]);  // AVATARS/FEMALE-FIRE
    PressObject(slots[11]); // PETS/FROPIT, worn: taken off
    // The save changes with the press itself; the map follows only after the close.
    EXPECT_EQ(VelkSaveData::current->playerBodyName, "AVATARS/FEMALE-FIRE");
    EXPECT_EQ(VelkSaveData::current->petBodyName, "");
    EXPECT_FALSE(Shown(device.petBodyDisplay));

    Press(device.exitButton);
    EXPECT_FALSE(Shown(device.profileChangePage));
    EXPECT_TRUE(Shown(device.profileMainPage));
    RunFrames(1);
    Press(device.exitButton);
    EXPECT_FALSE(Shown(device.profileSubMenu));
    RunFrames(1);
    ASSERT_TRUE(map().ZarnPadContainer) << "two presses leave two layers";
    // Noted before the close, so that the check at 0.43 s compares with what the map showed, not
    // with the save, which already names the new body.
    const std::string oldBody = player()->bodyName;
    Press(device.exitButton);
    EXPECT_FALSE(map().ZarnPadContainer);
    EXPECT_TRUE(LoopRunsNextFrame());
    // Stays short of the half second, with room for frames the loop check may run. The further 0.1
    // s makes 0.53 s and passes it.
    RunSeconds(0.43f);
    EXPECT_EQ(player()->bodyName, oldBody);
    EXPECT_NE(map().eventForID(-1), nullptr);
    RunSeconds(0.1f);
    EXPECT_EQ(player()->bodyName, "AVATARS/FEMALE-FIRE");
    EXPECT_EQ(map().eventForID(-1), nullptr);
}

// Each layer this device builds, opened from the main screen; the exit presses that close the device.
struct LayerCase {
    const char* name;
    // These are std::function and not plain pointers because two of the openings capture settle.
    std::function<void(VelkZarnPad&)> open;
    std::function<bool(VelkZarnPad&)> isOpen;
    // Counted from the open layer: 3 for a page inside a page, 2 for a page, 1 for the main
    // screen.
    int pressesToClose;
};

TEST_F(ZarnPadShellTest, TheExitClosesOneLayerPerPressThenTheDevice) {
    // Gives the outer page one second before the page inside it is opened.
    const auto settle = [this] { RunFrames(60); };
    const LayerCase cases[] = {
        {"settings", [](VelkZarnPad& d) { d.SettingsButtonPressed(); },
         [](VelkZarnPad& d) { return d.settingsScreen->activeSelf(); }, 2},
        {"appearance page",
         [&](VelkZarnPad& d) {
             d.EnterProfileSubMenu();
             settle();
             d.profileChangeButtonPressed();
         },
         [](VelkZarnPad& d) { return d.profileChangePage->gameObject().activeSelf(); }, 3},
        {"profile", [](VelkZarnPad& d) { d.EnterProfileSubMenu(); },
         [](VelkZarnPad& d) { return d.profileSubMenu->gameObject().activeSelf(); }, 2},
        {"database info",
         [&](VelkZarnPad& d) {
             d.EnterDatabaseSubMenu();
             settle();
             d.databaseSelectSlot(0, VelkMonstersMetadata::GetMonsterList()[0]);
         },
         [](VelkZarnPad& d) { return d.databaseInfoPage->activeSelf(); }, 3},
        {"database", [](VelkZarnPad& d) { d.EnterDatabaseSubMenu(); },
         [](VelkZarnPad& d) { return d.databaseSubMenu->gameObject().activeSelf(); }, 2},
        {"main screen", [](VelkZarnPad&) {}, [](VelkZarnPad&) { return true; }, 1},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins with its own map and device, so no layer is left over from the case
        // before.
        StartOnPlainMap();
        // For the database info case, which opens the page of entry 0.
        VelkSaveData::current->SeeZarnling(VelkMonstersMetadata::GetMonsterList()[0]);
        OpenDevice();
        VelkZarnPad& device = *pad();
        c.open(device);
        ASSERT_TRUE(c.isOpen(device));
        RunFrames(1);
        int presses = 0;
        // The limit of six ends the loop if the device never closes; the count is then 6, which
        // matches no case.
        while (map().ZarnPadContainer && presses < 6) {
            Press(device.exitButton);
            ++presses;
            // The main screen is left out: its first press closes the device itself, and its
            // isOpen is true whatever happens.
            if (presses == 1 && c.pressesToClose > 1) {
                EXPECT_FALSE(c.isOpen(device)) << "the first press closes the layer";
                EXPECT_TRUE(SoundPlayed("Back"));
            }
            RunFrames(1);
        }
        EXPECT_EQ(presses, c.pressesToClose);
        EXPECT_TRUE(LoopRunsNextFrame());
    }
}

TEST_F(ZarnPadShellTest, TwoPagePressesInOneFrameOpenOnePage) {
    StartOnPlainMap();
    OpenDevice();
    VelkZarnPad& device = *pad();
    // No frame runs between the three presses. The first opens the profile, and the other two must
    // find the device taken already, within the same frame.
    Press(device.profileButton);
    Press(device.profileButton);
    Press(device.databaseButton);
    EXPECT_EQ(TimesPlayed("Open"), 1);
    EXPECT_TRUE(Shown(device.profileSubMenu));
    EXPECT_FALSE(Shown(device.databaseSubMenu));
    RunFrames(1);
    EXPECT_FLOAT_EQ(device.headerTimer, 0);
}

TEST_F(ZarnPadShellTest, NothingOfTheDeviceActsAfterItsClose) {
    StartOnPlainMap();
    OpenDevice();
    // Fetched before the close, because afterwards the map's container no longer leads to the
    // device.
    VelkZarnPad* device = pad();
    Press(device->exitButton);
    ASSERT_FALSE(map().ZarnPadContainer);
    ASSERT_TRUE(device->sceneLocked);
    ForgetSounds();
    // Still in the frame of the close: the object is not freed yet.
    device->EnterProfileSubMenu();
    device->EnterDatabaseSubMenu();
    device->SettingsButtonPressed();
    device->ExitButtonPressed();
    EXPECT_FALSE(device->profileSubMenu->gameObject().activeSelf());
    EXPECT_FALSE(device->databaseSubMenu->gameObject().activeSelf());
    EXPECT_FALSE(device->settingsScreen->activeSelf());
    EXPECT_EQ(TimesPlayed("Open"), 0);
    EXPECT_EQ(TimesPlayed("Back"), 0);
    // Ends the frame of the close. The device pointer must not be used from here on.
    RunFrames(1);
    EXPECT_TRUE(LoopRunsNextFrame());
}

TEST_F(ZarnPadShellTest, OnTheDesktopTheOnlineAndSettingsButtonsWaitForTheOpening) {
    // The edition is chosen before the map and the device are built.
    edition.Select(true);
    StartOnPlainMap();
    PressDeviceButton();
    VelkZarnPad& device = *pad();
    EXPECT_FALSE(Shown(device.settingsButton));
    // The hotkey object is active from the start, while the button itself comes later and is found
    // 1.4 s on.
    EXPECT_TRUE(ShownObject(device.settingsHotkey));
    EXPECT_FALSE(ShownObject(device.diamondsDetailsHeader));
    EXPECT_FALSE(ShownObject(device.databaseBlackWindow));
    RunSeconds(1.4f);
    EXPECT_TRUE(Shown(device.settingsButton));
}

TEST_F(ZarnPadShellTest, OnAndroidTheOnlineEntryHidesUnlessTheRemoteKeySaysSo) {
    // Set before the device opens, since the entry is looked for one frame after the press.
    VelkSaveData::android = true;
    StartOnPlainMap();
    PressDeviceButton();
    RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("MultiplayerButton"), nullptr);
    // The flag is static, so putting it back serves both the second opening, which stands for
    // another phone, and the tests that run later.
    VelkSaveData::android = false;
    // Lets the first opening run out before the close, and the close run out before the device is
    // opened again.
    RunSeconds(2);
    map().CloseZarnPad(false, false);
    RunSeconds(1);
    PressDeviceButton();
    RunFrames(1);
    EXPECT_NE(engine::GameObject::Find("MultiplayerButton"), nullptr) << "shown on other phones";
}

} // namespace
