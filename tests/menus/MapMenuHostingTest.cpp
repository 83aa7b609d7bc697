// The map hosting its screens: each opening freezes the field and hides the map on its timeline, each
// close gives the map and its buttons back on its timeline, the tutorials of the two store buttons, a map
// change right after a close, screens that cannot be built and the body swap after the
// menu device.
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/MenuTemplates.h"
#include "menus/VelkInventory.h"
#include "menus/VelkWheel.h"
#include "menus/VelkZarnPad.h"
#include "platform/premium/VelkPremium.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"
#include "tests/menus/MenuHostingWorld.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using ScreenField = engine::Ref<engine::GameObject> VelkMap::*;

// The tests press the map's buttons or call its open and close methods, advance the scene by
// counted frames, and read back what the player would see and whether the field's loop runs. Rows
// of member pointers let one test body serve several screens, and each row starts a new map so
// that no screen or timeline of the row before is left over. Timings are checked from both sides
// or within a frame, so moving a step of a timeline in the map means changing the row that states
// it. The later tests cover what cuts across those timelines: refused presses, early and repeated
// closes, tutorials, map changes and failed openings.
struct OpeningCase {
    const char* name;
    void (VelkMap::*open)();
    ScreenField field;
    const char* sound;
    // Seconds from the open call; 0 means the map is already hidden when the call returns.
    float hideAt;   // negative: the map stays shown
    // Seconds until the fade begins; 0 is a fade that begins at once, not a missing one.
    float fadeFrom; // negative: no fade of "Canvas"
    // Checked right after the open call, before another frame has run.
    bool cameraOff;
};

// The tutorial rows fill the same containers as the store buttons but follow other rules: the
// camera stays on, and the prize boxes hide the map after 0.8 s instead of at once.
const OpeningCase kOpenings[] = {
    {"menu device", &VelkMap::ZarnPadButtonPressed, &VelkMap::ZarnPadContainer, "PLINKER", -1, -1, true},
    {"backpack", &VelkMap::BackpackButtonPressed, &VelkMap::InventoryContainer, "OLD-SELECT", 0.8f, 0.15f, true},
    {"premium store", &VelkMap::PremiumButtonPressed, &VelkMap::PremiumContainer, "OLD-SELECT", 0.8f, 0, true},
    {"prize boxes", &VelkMap::WheelButtonPressed, &VelkMap::WheelContainer, "OLD-SELECT", 0, -1, true},
    {"storage box", &VelkMap::ShowHatcheryMenu, &VelkMap::HatcheryContainer, "StorageConsole", 0.8f, 0, true},
    {"shop", &VelkMap::OpenRegularShop, &VelkMap::ShopContainer, "OLD-SELECT", 0.8f, 0, true},
    {"prize-box tutorial", &VelkMap::ShowZarnBoxTutorial, &VelkMap::WheelContainer, "OLD-SELECT", 0.8f, 0, false},
    {"premium tutorial", &VelkMap::ShowPremiumTutorial, &VelkMap::PremiumContainer, "OLD-SELECT", 0.8f, 0, false},
};

class MapMenuHostingTest : public MenuHostingWorld {
protected:
    // A missing camera counts as off.
    bool CameraOn() { return map().widgetCamera && map().widgetCamera->enabled(); }
    // A missing button counts as not interactable, so callers need no check of their own.
    static bool Interactable(const engine::Ref<engine::Button>& button) { return button && button->interactable(); }
};

TEST_F(MapMenuHostingTest, EachOpeningFreezesTheLoopAndHidesTheMapOnItsTimeline) {
    for (const OpeningCase& c : kOpenings) {
        SCOPED_TRACE(c.name);
        StartOnPlainMap();
        // Shows that the loop ran before the opening, so that its stop at the end of the row can
        // be put down to the screen.
        ASSERT_TRUE(LoopRunsNextFrame());
        (map().*c.open)();
        const engine::Ref<engine::GameObject> screen = map().*c.field;
        ASSERT_TRUE(screen);
        EXPECT_TRUE(SoundPlayed(c.sound));
        EXPECT_EQ(CameraOn(), !c.cameraOff);
        // A fading canvas must be transparent from the first moment, even for the backpack, whose
        // fade waits 0.15 s.
        if (c.fadeFrom >= 0) {
            EXPECT_FLOAT_EQ(CanvasAlpha(screen), 0);
        }
        if (c.hideAt == 0) {
            EXPECT_FALSE(MapShown());
        } else if (c.hideAt > 0) {
            // For 0.8 s, which is 48 frames, the map must still show after 46 frames and be hidden
            // after 49.
            RunFrames(Frames(c.hideAt) - 2);
            EXPECT_TRUE(MapShown());
            RunFrames(3);
            EXPECT_FALSE(MapShown());
            EXPECT_FALSE(TopMenuShown());
        } else {
            // Runs well past the 0.8 s at which other screens hide the map, so a late hide would
            // be noticed.
            RunSeconds(1.5f);
            EXPECT_TRUE(MapShown());
        }
        if (c.fadeFrom >= 0) {
            // This wait comes on top of the frames already run: the backpack gets another 0.15 +
            // 0.6 = 0.75 s after its 49 frames.
            RunSeconds(c.fadeFrom + 0.6f);
            EXPECT_FLOAT_EQ(CanvasAlpha(screen), 1);
        }
        // The diamond count is put back after the loop check, so the check leaves the save as it
        // found it.
        const int diamonds = VelkSaveData::current->diamonds;
        EXPECT_FALSE(LoopRunsNextFrame()) << "the field runs under an open screen";
        VelkSaveData::current->diamonds = diamonds;
    }
}

TEST_F(MapMenuHostingTest, StarterChoiceWithoutItsScreenLeavesTheLoopRunning) {
    StartOnPlainMap();
    // The template builds a bare object without a screen component. The map still keeps it as the
    // open menu: the loop stops while it is there, the map stays visible, and the close call
    // empties the field before it returns.
    engine::Templates::Register("Velk/ENGINE/VelkStarter", [](engine::GameObject& root) { (void)root; });
    map().ShowStarterSelectionMenu();
    ASSERT_TRUE(map().starterSelectionMenu);
    EXPECT_TRUE(MapShown());
    EXPECT_FALSE(LoopRunsNextFrame());
    map().CloseStarterSelectionMenu();
    EXPECT_FALSE(map().starterSelectionMenu);
    EXPECT_TRUE(LoopRunsNextFrame());
}

// The button and the screen are timed separately because they need not end together: the prize
// boxes are gone at once while their button waits 1.0 s, and the premium store ends both at 0.9 s.
struct ClosingCase {
    const char* name;
    void (VelkMap::*open)();
    // A function object rather than a member pointer, because closing the menu device takes two
    // arguments and the other closes take none.
    std::function<void(VelkMap&)> close;
    engine::Ref<engine::Button> VelkMap::*button; // none: no button waits
    ScreenField field;
    // Seconds from the close call; not read for rows without a button.
    float interactableAt;
    float fieldEmptiedAt; // the loop runs again from then
    bool soundOnClose;
};

TEST_F(MapMenuHostingTest, CloseTimelinesGiveTheMapAndItsButtonsBack) {
    const ClosingCase cases[] = {
        {"menu device", &VelkMap::ZarnPadButtonPressed, [](VelkMap& m) { m.CloseZarnPad(false, false); },
         &VelkMap::ZarnPadButton, &VelkMap::ZarnPadContainer, 0.6f, 0, true},
        {"backpack", &VelkMap::BackpackButtonPressed, [](VelkMap& m) { m.CloseBackpack(); }, &VelkMap::BackpackButton,
         &VelkMap::InventoryContainer, 0.85f, 0, false},
        {"premium store", &VelkMap::PremiumButtonPressed, [](VelkMap& m) { m.ClosePremium(); }, &VelkMap::PremiumButton,
         &VelkMap::PremiumContainer, 0.9f, 0.9f, true},
        {"prize boxes", &VelkMap::WheelButtonPressed, [](VelkMap& m) { m.CloseWheel(); }, &VelkMap::WheelButton,
         &VelkMap::WheelContainer, 1.0f, 0, true},
        {"storage box", &VelkMap::ShowHatcheryMenu, [](VelkMap& m) { m.CloseHatchery(); }, nullptr,
         &VelkMap::HatcheryContainer, 0, 1.0f, true},
        {"shop", &VelkMap::OpenRegularShop, [](VelkMap& m) { m.CloseShop(); }, nullptr, &VelkMap::ShopContainer, 0,
         0.8f, true},
    };
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartOnPlainMap();
        (map().*c.open)();
        // By now the screens that hide the map have done so at 0.8 s, so seeing it right after the
        // close proves that the close brought it back.
        RunSeconds(1.2f);
        ASSERT_TRUE(map().*c.field);
        // Drops the sounds of the opening, so a "Back" found afterwards belongs to the close.
        ForgetSounds();
        c.close(map());
        EXPECT_EQ(SoundPlayed("Back"), c.soundOnClose);
        EXPECT_TRUE(MapShown()) << "the map shows at once";
        EXPECT_TRUE(CameraOn());
        if (c.button) {
            EXPECT_FALSE(Interactable(map().*c.button));
        }
        // Frames from the close call until the button takes presses again and until the screen is gone.
        int interactableAfter = c.button ? -1 : 0;
        // -1 means not seen yet and 0 means already gone when the close returned. The loop below
        // replaces -1 with the first frame that qualifies; a wait of 0.9 s should give 54, give or
        // take one.
        int emptiedAfter = map().*c.field ? -1 : 0;
        // 1.6 s leaves room after the longest wait in the table, 1.0 s, so a late finish is still
        // measured.
        for (int frame = 1; frame <= Frames(1.6f); ++frame) {
            RunFrames(1);
            if (interactableAfter < 0 && Interactable(map().*c.button)) {
                interactableAfter = frame;
            }
            if (emptiedAfter < 0 && !(map().*c.field)) {
                emptiedAfter = frame;
            }
        }
        if (c.button) {
            EXPECT_NEAR(interactableAfter, Frames(c.interactableAt), 1);
        }
        EXPECT_NEAR(emptiedAfter, Frames(c.fieldEmptiedAt), 1);
        // Needed beside the timing check: where the screen should be gone at once, a leftover -1
        // would still be within one frame of 0.
        EXPECT_FALSE(map().*c.field);
        EXPECT_TRUE(LoopRunsNextFrame());
        // All four buttons must work again, not only the one that opened the screen.
        for (auto b :
             {&VelkMap::ZarnPadButton, &VelkMap::BackpackButton, &VelkMap::PremiumButton, &VelkMap::WheelButton}) {
            EXPECT_TRUE(Interactable(map().*b));
        }
        // These are the resting places of the two left buttons; a timeline that stopped early
        // would leave them elsewhere.
        const engine::Vector2 zarnPad = map().ZarnPadButton->GetComponent<engine::RectTransform>()->anchoredPosition();
        EXPECT_NEAR(zarnPad.x, 5, 0.01f);
        EXPECT_NEAR(zarnPad.y, -5, 0.01f);
        EXPECT_NEAR(map().BackpackButton->GetComponent<engine::RectTransform>()->anchoredPosition().x, 260, 0.01f);
    }
}

TEST_F(MapMenuHostingTest, ButtonPressesRefusedWhileStepsAndClosesRun) {
    StartOnPlainMap();
    // Pixels left to move mean the player is between two tiles, and all four buttons must refuse
    // to open anything then.
    map().pixelsToMovePlayer = 20;
    for (auto press : {&VelkMap::ZarnPadButtonPressed, &VelkMap::BackpackButtonPressed, &VelkMap::PremiumButtonPressed,
                       &VelkMap::WheelButtonPressed}) {
        (map().*press)();
        EXPECT_FALSE(map().AnyMenuOpen());
    }
    map().pixelsToMovePlayer = 0;
    EXPECT_FALSE(SoundPlayed("OLD-SELECT")) << "a refused press is silent";

    map().BackpackButtonPressed();
    RunSeconds(1);
    map().CloseBackpack();
    // The presses below come 0.8 s after the close, just inside the 0.85 s wait. Another 0.1 s
    // makes 0.9 s, and the same press is accepted.
    RunSeconds(0.8f);
    map().ZarnPadButtonPressed();
    map().BackpackButtonPressed();
    EXPECT_FALSE(map().AnyMenuOpen()) << "both left buttons wait 0.85 s after the backpack";
    RunSeconds(0.1f);
    map().ZarnPadButtonPressed();
    EXPECT_TRUE(map().ZarnPadContainer);
}

TEST_F(MapMenuHostingTest, AScreenClosedBeforeTheMapHidesLeavesTheMapShown) {
    StartOnPlainMap();
    map().BackpackButtonPressed();
    // The close comes before the hide due at 0.8 s. The second that follows runs past that moment,
    // so a hide still pending from the opening would show up here.
    RunSeconds(0.5f);
    map().CloseBackpack();
    RunSeconds(1.0f);
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(LoopRunsNextFrame());
}

TEST_F(MapMenuHostingTest, ClosingTwiceIsHarmless) {
    StartOnPlainMap();
    map().PremiumButtonPressed();
    RunSeconds(1.0f);
    ForgetSounds();
    map().ClosePremium();
    // The store takes 0.9 s to go, so the second close finds it still there but already closing.
    // It must not play the sound again or start the close over.
    RunSeconds(0.2f);
    map().ClosePremium();
    EXPECT_EQ(TimesPlayed("Back"), 1);
    RunSeconds(1.0f);
    EXPECT_FALSE(map().PremiumContainer);
    // From here on there is no screen at all: the store has gone, and the menu device was never
    // opened in this test.
    map().ClosePremium();
    map().CloseZarnPad(true, true);
    EXPECT_EQ(TimesPlayed("Back"), 1) << "a close call without its screen does nothing";
    EXPECT_TRUE(LoopRunsNextFrame());
}

TEST_F(MapMenuHostingTest, TheScreensOwnExitsCloseThemThroughTheMap) {
    StartOnPlainMap();
    map().ZarnPadButtonPressed();
    RunSeconds(1);
    map().ZarnPadContainer->GetComponent<VelkZarnPad>()->ExitButtonPressed();
    EXPECT_FALSE(map().ZarnPadContainer);

    // The pauses between screens outlast the waits after a close, 0.6 s for the menu device and
    // 0.85 s for the backpack, so the next press is not refused.
    RunSeconds(1);
    map().BackpackButtonPressed();
    RunSeconds(1);
    map().InventoryContainer->GetComponent<VelkInventory>()->ExitButtonPressed();
    EXPECT_TRUE(map().InventoryContainer) << "the flap closes first";
    RunSeconds(0.45f);
    EXPECT_FALSE(map().InventoryContainer);

    RunSeconds(1);
    map().WheelButtonPressed();
    RunSeconds(1.6f); // the prize boxes take input 1.5 s after they open
    map().WheelContainer->GetComponent<VelkWheel>()->ExitButtonPressed();
    EXPECT_TRUE(map().WheelContainer) << "the prize boxes go to black first";
    RunSeconds(0.45f);
    EXPECT_FALSE(map().WheelContainer);
    EXPECT_TRUE(MapShown());
}

TEST_F(MapMenuHostingTest, TheStoresOwnExitGivesTheMapBack) {
    StartOnPlainMap();
    map().PremiumButtonPressed();
    RunSeconds(1.6f); // the store takes presses 1.5 s after it opens
    ForgetSounds();
    map().PremiumContainer->GetComponentInChildren<VelkPremium>(true)->ExitButtonPressed();
    // The store's exit and the map's close together may play the sound only once.
    EXPECT_EQ(TimesPlayed("Back"), 1);
    RunSeconds(1);
    EXPECT_FALSE(map().PremiumContainer);
    EXPECT_TRUE(MapShown());
}

// The tutorial arrow freezes the field until its screen has been visited; only its button opens.
struct TutorialCase {
    const char* name;
    void (VelkMap::*start)();
    void (VelkMap::*press)();
    ScreenField field;
    // A plain member pointer is enough here, since both closes take no arguments.
    void (VelkMap::*close)();
    engine::Ref<engine::RectTransform> VelkMap::*arrow;
    engine::Vector2 arrowAt; // the phone's display profile
};

TEST_F(MapMenuHostingTest, TutorialsFreezeTheLoopUntilOneSecondAfterTheirScreenCloses) {
    const TutorialCase cases[] = {
        {"prize boxes",
         &VelkMap::RonTutorialWheel,
         &VelkMap::WheelButtonPressed,
         &VelkMap::WheelContainer,
         &VelkMap::CloseWheel,
         &VelkMap::ronTutorialArrowWheel,
         {525, 170}},
        {"premium store",
         &VelkMap::RonTutorialPremium,
         &VelkMap::PremiumButtonPressed,
         &VelkMap::PremiumContainer,
         &VelkMap::ClosePremium,
         &VelkMap::ronTutorialArrowPremium,
         {320, 170}},
    };
    for (const TutorialCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartOnPlainMap();
        (map().*c.start)();
        // The pointer is read again after the tutorial has ended, so the arrow must be switched
        // off then, not destroyed.
        engine::RectTransform* arrow = (map().*c.arrow).get();
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->gameObject().activeSelf());
        EXPECT_NEAR(arrow->anchoredPosition().x, c.arrowAt.x, 0.01f);
        RunFrames(1);
        // The buttons have to stay visible during the tutorial, because the player leaves it by
        // pressing one of them.
        EXPECT_TRUE(TopMenuShown());
        EXPECT_FALSE(LoopRunsNextFrame());
        // One list serves both rows: the button the tutorial points at is skipped, and the other
        // three must open nothing.
        for (auto other : {&VelkMap::ZarnPadButtonPressed, &VelkMap::BackpackButtonPressed,
                           &VelkMap::PremiumButtonPressed, &VelkMap::WheelButtonPressed}) {
            if (other != c.press) {
                (map().*other)();
                EXPECT_FALSE(map().AnyMenuOpen());
            }
        }
        (map().*c.press)();
        ASSERT_TRUE(map().*c.field);
        RunSeconds(1.5f);
        (map().*c.close)();
        // A running tutorial is anything but -1. It ends about 60 frames after the close call, not
        // when the screen disappears.
        const int frames = FramesUntil([&] { return map().ronTutorialRunning == -1; });
        EXPECT_NEAR(frames, 60, 1);
        EXPECT_FALSE(arrow->gameObject().activeSelf());
        EXPECT_TRUE(LoopRunsNextFrame());
    }
}

TEST_F(MapMenuHostingTest, TutorialArrowsTakeTheTabletProfilesPair) {
    StartOnPlainMap();
    // The size changes after the map has loaded, so the arrows must follow the profile in force
    // when a tutorial starts.
    engine::Screen::SetResolution(1024, 768, false);
    map().RonTutorialPremium();
    EXPECT_NEAR(map().ronTutorialArrowPremium->anchoredPosition().x, 320, 0.01f);
    map().RonTutorialWheel();
    // Only this arrow tells the profiles apart: 530 here against 525 on the phone, while the
    // premium arrow is at 320 on both.
    EXPECT_NEAR(map().ronTutorialArrowWheel->anchoredPosition().x, 530, 0.01f);
    // Starting the second tutorial puts away the arrow of the first.
    EXPECT_FALSE(map().ronTutorialArrowPremium->gameObject().activeSelf());
    map().FinishRonTutorial();
    // Finishing again with no tutorial running must change nothing.
    map().FinishRonTutorial();
    EXPECT_EQ(map().ronTutorialRunning, -1);
}

// A map change kills every tween, the close calls' timelines included: the buttons still come back.
TEST_F(MapMenuHostingTest, ATransferRightAfterACloseLeavesTheMenuAndActionButtonsUsable) {
    // The event stands at (10, 6) and the transfer below puts the player on (10, 5) facing up,
    // where y grows, so the action button has something in front of it to start.
    const std::string events =
        R"({"3": {"X": 10, "Y": 6, "NAME": "npc", "PAGES": [{"BODY": "FILLERS/1/1", "TRIGGER": "ACTION",)"
        R"( "VISIBLE": true, "COLLISION": true, "COMMANDS": [{"TYPE": "WAIT", "DURATION": 5}]}]}})";
    const std::pair<void (VelkMap::*)(), std::function<void(VelkMap&)>> cases[] = {
        {&VelkMap::ZarnPadButtonPressed, [](VelkMap& m) { m.CloseZarnPad(false, false); }},
        {&VelkMap::BackpackButtonPressed, [](VelkMap& m) { m.CloseBackpack(); }},
        {&VelkMap::WheelButtonPressed, [](VelkMap& m) { m.CloseWheel(); }},
    };
    for (const auto& [open, close] : cases) {
        StartOnPlainMap(events);
        (map().*open)();
        RunSeconds(1);
        close(map());
        // 0.3 s is inside each of these close timelines, the shortest of which lasts 0.6 s, so the
        // transfer cuts it off halfway.
        RunSeconds(0.3f);
        map().TransferToMap(kMap, 10, 5, "UP");
        RunSeconds(1.5f);
        for (auto b :
             {&VelkMap::ZarnPadButton, &VelkMap::BackpackButton, &VelkMap::PremiumButton, &VelkMap::WheelButton}) {
            const engine::Button& button = *(map().*b);
            // A tween killed halfway would leave a button disabled, shrunken, turned or faint;
            // each of these must be back at its resting value.
            EXPECT_TRUE(button.interactable()) << button.gameObject().name();
            EXPECT_FLOAT_EQ(button.transform().localScale().x, 1);
            EXPECT_FLOAT_EQ(button.transform().localRotationZ(), 0);
            EXPECT_FLOAT_EQ(button.GetComponent<engine::Image>()->color().a, 1);
        }
        EXPECT_NEAR(map().ZarnPadButton->GetComponent<engine::RectTransform>()->anchoredPosition().y, -5, 0.01f);
        EXPECT_NEAR(map().PremiumButton->GetComponent<engine::RectTransform>()->anchoredPosition().y, -60, 0.01f);
        map().ActionButtonPressed();
        EXPECT_TRUE(map().currentExecutingEvent) << "the action button starts the event in front";
        // Outlasts the event's wait of 5 seconds, so the menu device is opened with no event
        // running.
        RunSeconds(6);
        map().ZarnPadButtonPressed();
        EXPECT_TRUE(map().ZarnPadContainer);
    }
}

TEST_F(MapMenuHostingTest, AScreenThatCannotBeBuiltLeavesTheMapAsItWas) {
    StartOnPlainMap();
    // Throwing from the builder stops a screen after the map has begun to open it, so the map has
    // to undo what it already did.
    const auto broken = [](engine::GameObject&) { throw std::runtime_error("damaged template"); };
    engine::Templates::Register("Velk/ENGINE/VelkHatchery", broken);
    engine::Templates::Register("Velk/ENGINE/VelkInventory", broken);
    engine::Templates::Register("Velk/ENGINE/VelkWheel", broken);
    map().ShowHatcheryMenu();
    map().BackpackButtonPressed();
    map().WheelButtonPressed();
    // Template registration is shared by the whole program, so the working builders go back before
    // the checks; a failed check then cannot leave the broken ones to other tests.
    MenuTemplates::Register();
    EXPECT_FALSE(map().AnyMenuOpen());
    EXPECT_TRUE(CameraOn());
    // Runs past the 0.8 s mark, when a hide left over from a failed opening would take the map
    // away.
    RunSeconds(1.0f);
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(Interactable(map().BackpackButton));
    // The press animates its button, so position and scale show whether the failed opening let it
    // settle again.
    EXPECT_NEAR(map().BackpackButton->GetComponent<engine::RectTransform>()->anchoredPosition().y, -10, 0.01f);
    EXPECT_FLOAT_EQ(map().BackpackButton->transform().localScale().x, 1);
    EXPECT_TRUE(LoopRunsNextFrame());
    EXPECT_TRUE(log_.Contains("could not be opened"));
}

TEST_F(MapMenuHostingTest, SavingFromTheMenuDeviceWritesTheTileThePlayerStandsOn) {
    StartOnPlainMap("{}", 6, 4);
    VelkSaveData& save = *VelkSaveData::current;
    // During a step the player's tile is already the new one while pixels are still left to move.
    // The save must keep 6 until the step ends, and only then take 7.
    player()->x = 7;
    map().pixelsToMovePlayer = 10;
    map().SavingFromZarnPad();
    EXPECT_EQ(save.playerX, 6) << "nothing is written mid-step";
    map().pixelsToMovePlayer = 0;
    map().SavingFromZarnPad();
    EXPECT_EQ(save.playerX, 7);
    EXPECT_EQ(save.playerY, 4);
}

TEST_F(MapMenuHostingTest, TheMenuDeviceSwapsBodyAndPetHalfASecondAfterItCloses) {
    // The scene is loaded by hand because the save has to name a pet before the map starts; the
    // pet is then the event with ID -1.
    DrawMap(kMap, Source21x12(std::vector<std::string>(12, std::string(21, ','))));
    MusicPlayer::Generate();
    auto save = std::make_shared<VelkSaveData>();
    save->mapID = kMap;
    save->playerX = 10;
    save->playerY = 5;
    save->petBodyName = "PETS/FROPIT";
    VelkSaveData::current = save;
    LoadScene(VelkMap::kSceneName);
    RunFrames(2);
    ASSERT_NE(map().eventForID(-1), nullptr);
    const std::string oldBody = player()->bodyName;
    map().ZarnPadButtonPressed();
    RunSeconds(1);
    // The new choice goes only into the save. The map keeps the old body and pet until the swap
    // that follows the close.
    save->playerBodyName = "AVATARS/FEMALE-FIRE";
    save->petBodyName = "";
    // Moves queued for the old pet must go with it, or they would be left for the next one.
    map().queuedPetMovements = {"UP", "LEFT"};
    map().CloseZarnPad(true, true);
    // 0.45 s is just before the swap, and the next 0.1 s carries the test just past it.
    RunSeconds(0.45f);
    EXPECT_EQ(player()->bodyName, oldBody);
    EXPECT_NE(map().eventForID(-1), nullptr);
    RunSeconds(0.1f);
    EXPECT_EQ(player()->bodyName, "AVATARS/FEMALE-FIRE");
    EXPECT_EQ(map().eventForID(-1), nullptr);
    EXPECT_TRUE(map().queuedPetMovements.empty());
    // The old body must also leave the character cache once nobody wears it.
    EXPECT_FALSE(VelkCache::characters.contains(oldBody));

    save->petBodyName = "PETS/FANFROU";
    RunSeconds(1);
    map().ZarnPadButtonPressed();
    RunSeconds(1);
    // Only the second flag is set this time, and the pet is still exchanged.
    map().CloseZarnPad(false, true);
    RunSeconds(1);
    ASSERT_NE(map().eventForID(-1), nullptr) << "a chosen pet follows as soon as the loop runs";
    EXPECT_EQ(map().eventForID(-1)->bodyName, "PETS/FANFROU");
}

} // namespace
