// The menu device's save box with real saves on disk: saving at once and its closing timeline, a store that
// fails, the desktop's confirmed save and load, the cloud button and the online entry, which leave the map
// scene without closing the device. The lobby scene is a stand-in here.
#include "core/cloud/VelkCloud.h"
#include "engine/core/SceneManager.h"
#include "engine/services/RemoteConfigCache.h"
#include "engine/services/RemoteConfigDocument.h"
#include "engine/services/ScriptedRemoteConfig.h"
#include "services/music/MusicPlayer.h"
#include "services/text/GameStrings.h"
#include "tests/menus/ZarnPadWorld.h"
#include "tests/support/DesktopCursorHolder.h"
#include "tests/support/FailingFileWrites.h"

#include <gtest/gtest.h>

namespace {

// Opens the save box on a running map, presses through it and advances time in steps that stop
// just before and just after each expected change. RetrieveSavedData tells what reached the disk,
// VelkSaveData::current what is being played, and the active scene's name where the player ended
// up. OpenOnMap keeps the player's tile apart from the recorded one, so each save shows whether it
// took the tile. The edition and the tablet flag are shared state, set before the step that
// depends on them.
constexpr const char* kTrack = "E-THEME-DENEVE";

class ZarnPadSaveTest : public ZarnPadWorld {
protected:
    void TearDown() override {
        // Taken out before the base class cleans up, so the scripted configuration from the
        // Android test does not reach later tests.
        engine::RemoteConfig::Install(nullptr);
        ZarnPadWorld::TearDown();
    }
    void SetUp() override {
        ZarnPadWorld::SetUp();
        // Tablets load a lobby scene of their own, so both names must exist, along with the cloud
        // scene.
        for (const std::string name : {VelkZarnPad::kLobbyScene, "MultiplayerLobby-IPAD", VelkCloud::kScene}) {
            engine::SceneManager::RegisterScene(name, [] {});
        }
    }
    // The game on the plain map, the player at (10, 5) while the record still names (3, 2), the device
    // open.
    void OpenOnMap() {
        StartOnPlainMap();
        // A save that takes the tile stores x = 10; one that leaves it out stores 3.
        VelkSaveData::current->playerX = 3;
        VelkSaveData::current->playerY = 2;
        OpenDevice();
    }
    std::string Label() { return pad()->saveBoxLabel->text(); }
    // Expected texts come from the game's own table, so the tests fix which line is shown and not
    // its wording.
    static std::string Line(int line) { return GameStrings::Get(VelkZarnPad::kTexts, line); }
    // The assertions end only this helper: after a failed one the calling test goes on and is
    // reported as failed.
    static void RemoteValues(std::string_view document) {
        std::string error;
        std::optional<engine::RemoteConfigDocument> parsed = engine::RemoteConfigDocument::Parse(document, error);
        ASSERT_TRUE(parsed) << error;
        ASSERT_TRUE(engine::RemoteConfigCache::Store(*parsed));
    }
};

TEST_F(ZarnPadSaveTest, SavingAtOnceStoresTheTileAndClosesTheBoxOnItsTimeline) {
    OpenOnMap();
    VelkZarnPad& d = *pad();
    Press(d.saveButton);
    ASSERT_TRUE(Shown(d.saveBox));
    EXPECT_EQ(Label(), Line(52));
    EXPECT_TRUE(ShownObject(d.cloudButton));
    EXPECT_FALSE(ShownObject(d.dataYes));
    // Lets the box finish opening before a button in it is pressed.
    RunSeconds(0.6f);
    Press(d.saveYes);
    EXPECT_EQ(Label(), Line(55));
    EXPECT_TRUE(SoundPlayed("SAVE"));
    // The game is on disk straight after the press; the closing timeline below is only for show.
    std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->playerX, 10);
    EXPECT_EQ(stored->playerY, 5);
    // Times since the press add up from here: the buttons are gone by 0.3 s.
    RunSeconds(0.3f);
    EXPECT_EQ(d.saveYes->transform().localScale().x, 0);
    EXPECT_EQ(d.saveNo->transform().localScale().x, 0);
    EXPECT_EQ(d.cloudButton->transform().localScale().x, 0);
    // 4.9 s after the press, with the window still at full size.
    RunSeconds(4.6f);
    EXPECT_EQ(d.saveWindow->transform().localScale().x, 1);
    // 5.17 s: the window has shrunk away, though the box itself is still active.
    RunSeconds(0.27f);
    EXPECT_EQ(d.saveWindow->transform().localScale().x, 0);
    // 5.47 s and then 5.57 s, on either side of the moment the box is switched off.
    RunSeconds(0.3f);
    EXPECT_TRUE(Shown(d.saveBox));
    RunSeconds(0.1f);
    EXPECT_FALSE(Shown(d.saveBox));
    // Only the box closes; the device stays open on the map.
    EXPECT_TRUE(map().ZarnPadContainer);
}

// SAVE, YES, the exit button and SAVE again well within the first save's 5.5 s closing timeline, all by
// taps: the reopened box stays open and whole after the old timeline's end.
TEST_F(ZarnPadSaveTest, ABoxReopenedBeforeTheSavesClosingEndsStaysOpen) {
    OpenOnMap();
    VelkZarnPad& d = *pad();
    TapElement(*d.saveButton);
    RunSeconds(0.6f);
    TapElement(*d.saveYes);
    EXPECT_EQ(Label(), Line(55));
    // The exit comes one second into the closing, with most of the timeline still to run.
    RunSeconds(1.0f);
    TapElement(*d.exitButton);
    EXPECT_FALSE(Shown(d.saveBox));
    RunSeconds(0.5f);
    TapElement(*d.saveButton);
    ASSERT_TRUE(Shown(d.saveBox));
    // 1.0 + 0.5 + 6.0 makes 7.5 s since the save, well past the 5.5 s at which the first timeline
    // would end.
    RunSeconds(6.0f);
    EXPECT_TRUE(Shown(d.saveBox)) << "the first save's timeline closed the new box";
    // The scales are checked as well as visibility, because the old timeline also shrinks the
    // window and its buttons and could leave an open but empty box.
    EXPECT_EQ(d.saveWindow->transform().localScale().x, 1);
    EXPECT_EQ(d.saveYes->transform().localScale().x, 1);
    EXPECT_EQ(Label(), Line(52));
    TapElement(*d.exitButton);
    EXPECT_FALSE(Shown(d.saveBox));
}

TEST_F(ZarnPadSaveTest, AFailedStoreSaysSoOnPhonesAndKeepsTheDesktopsBoxLonger) {
    for (const bool desktop : {false, true}) {
        edition.Select(desktop);
        OpenOnMap();
        VelkZarnPad& d = *pad();
        Press(d.saveButton);
        RunSeconds(0.6f);
        {
            // Writes fail only while this object lives, so the scope holds just the presses that
            // save.
            engine::test::FailingFileWrites full;
            if (desktop) {
                Press(d.saveYes); // Save, then its confirmation
                PressObject(d.dataYes.get());
            } else {
                Press(d.saveYes);
            }
        }
        // Both editions show the same line for a failed store, taken from a different table than
        // the box's other texts.
        EXPECT_EQ(Label(), GameStrings::Get("pc-version/settings", 16)) << desktop;
        EXPECT_TRUE(SoundPlayed("OLD-ERROR")) << desktop;
        EXPECT_FALSE(SoundPlayed("SAVE")) << desktop;
        if (desktop) {
            EXPECT_FALSE(Shown(d.exitButton));
            // 4.65 s and then 4.75 s after the press. A successful save gives the exit button back
            // at about 2.2 s, so the failure stays readable for longer.
            RunSeconds(4.65f);
            EXPECT_FALSE(Shown(d.exitButton));
            EXPECT_TRUE(Shown(d.saveBox));
            RunSeconds(0.1f);
            EXPECT_TRUE(Shown(d.exitButton));
            EXPECT_FALSE(Shown(d.saveBox));
        }
    }
}

TEST_F(ZarnPadSaveTest, TheDesktopsConfirmedSaveHidesTheExitUntilTwoPointTwoSeconds) {
    edition.Select(true);
    OpenOnMap();
    VelkZarnPad& d = *pad();
    Press(d.saveButton);
    EXPECT_FALSE(ShownObject(d.cloudButton));
    RunSeconds(0.6f);
    // The first yes only asks for confirmation and swaps the button row; the store happens on
    // dataYes.
    Press(d.saveYes);
    EXPECT_EQ(Label(), Line(60));
    EXPECT_TRUE(ShownObject(d.dataYes));
    EXPECT_FALSE(Shown(d.saveYes));
    PressObject(d.dataYes.get());
    EXPECT_EQ(Label(), Line(55));
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->playerX, 10);
    // 2.15 s and then 2.25 s, on either side of the moment when the box closes and the exit button
    // returns together.
    RunSeconds(2.15f);
    EXPECT_FALSE(Shown(d.exitButton));
    RunSeconds(0.1f);
    EXPECT_TRUE(Shown(d.exitButton));
    EXPECT_FALSE(Shown(d.saveBox));
}

TEST_F(ZarnPadSaveTest, NoClosesTheFirstRowByHalfASecondAndTheConfirmationAtOnce) {
    for (const bool desktop : {false, true}) {
        edition.Select(desktop);
        OpenOnMap();
        VelkZarnPad& d = *pad();
        Press(d.saveButton);
        RunSeconds(0.6f);
        ForgetSounds();
        // Changed in the live game only, so 555 on disk would mean that one of the No buttons had
        // saved.
        VelkSaveData::current->coins = 555;
        if (!desktop) {
            Press(d.saveNo);
            EXPECT_TRUE(SoundPlayed("Back"));
            // 0.45 s and then 0.55 s around the half second; the confirmation's No below is
            // checked with no time run in between.
            RunSeconds(0.45f);
            EXPECT_TRUE(Shown(d.saveBox));
            RunSeconds(0.1f);
            EXPECT_FALSE(Shown(d.saveBox));
        } else {
            // On the desktop the confirmation has to be opened first to reach its own No button.
            Press(d.saveYes);
            PressObject(d.dataNo.get());
            EXPECT_TRUE(SoundPlayed("Back"));
            EXPECT_FALSE(Shown(d.saveBox));
        }
        EXPECT_NE(VelkSaveData::RetrieveSavedData()->coins, 555) << "nothing saved";
        EXPECT_TRUE(map().ZarnPadContainer);
    }
}

TEST_F(ZarnPadSaveTest, TheDesktopsLoadFocusesNoAndReplacesTheLiveGameWithTheStoredOne) {
    for (const bool tabletScene : {false, true}) {
        edition.Select(true);
        OpenOnMap();
        MakeDesktopCursorHolder();
        VelkSaveData::current->coins = 77;
        // 77 goes to disk before the live game moves on to 999, so the two can be told apart after
        // the load.
        ASSERT_TRUE(VelkSaveData::current->PerformDataSave().stored);
        VelkSaveData::current->coins = 999;
        // Set once the map is open and before the load is confirmed, because the load picks the
        // scene by this flag.
        VelkSaveData::ipad = tabletScene;
        VelkZarnPad& d = *pad();
        Press(d.saveButton);
        RunSeconds(0.6f);
        Press(d.saveNo); // Load on the desktop
        EXPECT_EQ(Label(), Line(56));
        EXPECT_TRUE(VelkSteam::IsCursor("zarnpad_data_load_no"));
        PressObject(d.dataYes.get());
        // The live game is replaced by the press itself, while the scene change waits for the next
        // frame.
        EXPECT_EQ(VelkSaveData::current->coins, 77);
        EXPECT_TRUE(d.sceneLocked);
        EXPECT_TRUE(ShownObject(d.darkScreen));
        RunFrames(1);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), tabletScene ? "VelkMapScene-IPAD" : "VelkMapScene");
        // The flag is static and would otherwise carry over into the next round and the next test.
        VelkSaveData::ipad = false;
    }
}

TEST_F(ZarnPadSaveTest, TheDesktopsLoadWithoutAStoredGameRefusesAndKeepsTheLiveOne) {
    edition.Select(true);
    OpenOnMap();
    // Deleted after the map has started, so the box is already on offer when the stored game goes
    // missing.
    VelkSaveData::DeleteSaveData();
    ASSERT_FALSE(VelkSaveData::CheckSaveDataExists());
    VelkSaveData::current->coins = 999;
    VelkZarnPad& d = *pad();
    Press(d.saveButton);
    RunSeconds(0.6f);
    Press(d.saveNo);
    // Cleared just before the confirmation, so the error sound can only come from the refused
    // load.
    ForgetSounds();
    PressObject(d.dataYes.get());
    EXPECT_TRUE(SoundPlayed("OLD-ERROR"));
    EXPECT_EQ(VelkSaveData::current->coins, 999);
    EXPECT_FALSE(d.sceneLocked);
    // 0.45 s and then 0.55 s: the refusal closes the box after half a second and, unlike a real
    // load, leaves the scene unlocked.
    RunSeconds(0.45f);
    EXPECT_TRUE(Shown(d.saveBox));
    RunSeconds(0.1f);
    EXPECT_FALSE(Shown(d.saveBox));
    EXPECT_TRUE(Shown(d.exitButton));
    // A real load changes the scene within one frame, so this frame would reveal one that had been
    // started.
    RunFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkMap::kSceneName);
}

TEST_F(ZarnPadSaveTest, TheCloudButtonPausesTheMusicStoresTheGameAndLeavesWithoutClosing) {
    OpenOnMap();
    VelkZarnPad& d = *pad();
    MusicPlayer& music = *MusicPlayer::instance;
    music.PlayMapBGM(kTrack);
    // Both sources are set playing and checked first; otherwise their silence after the press
    // would prove nothing.
    music.PlaySpecialBGM(kTrack);
    ASSERT_TRUE(music.mapAudioSource->isPlaying());
    ASSERT_TRUE(music.specialAudioSource->isPlaying());
    Press(d.saveButton);
    RunSeconds(0.6f);
    ForgetSounds();
    PressObject(d.cloudButton.get());
    EXPECT_TRUE(d.sceneLocked);
    EXPECT_FALSE(music.mapAudioSource->isPlaying());
    EXPECT_FALSE(music.specialAudioSource->isPlaying());
    // The tile is stored on this way out, unlike the online entry, which keeps the recorded place.
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->playerX, 10);
    // The map is not asked to close the device: it stays, and its "Back" is not played.
    EXPECT_TRUE(map().ZarnPadContainer);
    EXPECT_FALSE(SoundPlayed("Back"));
    // With the scene locked the exit button does nothing, so the device cannot be closed during
    // the change.
    d.ExitButtonPressed();
    EXPECT_TRUE(map().ZarnPadContainer);
    // The scene changes in the next frame, which is why the device could still be examined up to
    // here.
    RunFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkCloud::kScene);
}

TEST_F(ZarnPadSaveTest, TheOnlineEntrySavesFadesAndLoadsTheLobbyAfterOnePointFourSeconds) {
    for (const bool tabletScene : {false, true}) {
        // The previous round ended in the lobby, so each one starts again from the map.
        OpenOnMap();
        VelkZarnPad& d = *pad();
        engine::GameObject* entry = engine::GameObject::Find("MultiplayerButton");
        ASSERT_TRUE(entry);
        PressObject(entry);
        ASSERT_TRUE(ShownObject(d.multiplayerMenu));
        // No is tried first: it must close the menu and leave the entry usable for the second
        // press.
        PressObject(&d.multiplayerMenu->transform().Find("Window/No")->gameObject());
        EXPECT_FALSE(ShownObject(d.multiplayerMenu));
        PressObject(entry);
        // Has to be set before Yes, since the lobby's name depends on it.
        VelkSaveData::ipad = tabletScene;
        PressObject(&d.multiplayerMenu->transform().Find("Window/Yes")->gameObject());
        EXPECT_TRUE(d.sceneLocked);
        // Saved without the tile: the stored place stays the record's.
        EXPECT_EQ(VelkSaveData::RetrieveSavedData()->playerX, 3);
        // Half a second into the fade the layer is partly opaque, and by 1.02 s it is full.
        RunSeconds(0.5f);
        EXPECT_GT(d.multiplayerSolidLayer->color().a, 0.3f);
        EXPECT_LT(d.multiplayerSolidLayer->color().a, 1);
        RunSeconds(0.52f);
        EXPECT_EQ(d.multiplayerSolidLayer->color().a, 1);
        // 1.35 s and then 1.45 s since Yes, on either side of the lobby's loading; the map stays
        // active under the full layer until then.
        RunSeconds(0.33f);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkMap::kSceneName);
        RunSeconds(0.1f);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), tabletScene ? "MultiplayerLobby-IPAD" : "MultiplayerLobby");
        VelkSaveData::ipad = false;
    }
}

TEST_F(ZarnPadSaveTest, OnAndroidTheOnlineEntryShowsOnlyWhenTheRemoteKeyIsTrue) {
    // Set before the map starts and the device is built, as the button's presence is decided by
    // then.
    VelkSaveData::android = true;
    for (const bool key : {false, true}) {
        engine::RemoteConfig::Install(std::make_unique<engine::ScriptedRemoteConfig>());
        // In the first round the key is absent rather than false, so a missing key must hide the
        // button.
        RemoteValues(key ? R"({"android-show-online-button": true})" : "{}");
        StartOnPlainMap();
        PressDeviceButton();
        RunFrames(1);
        // The button is searched for by name in the scene, and finding nothing is the expected
        // result without the key.
        EXPECT_EQ(engine::GameObject::Find("MultiplayerButton") != nullptr, key);
    }
}

} // namespace
