// The warp totems: the totem screen's opening, locks, confirmation and cancel, the journey to a totem with
// the destination rule, leaving without travelling, the script teleport effects and the plain selector.
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/tables/Totems.h"
#include "overworld/totems/TotemNavigation.h"
#include "overworld/totems/VelkTotem.h"
#include "overworld/totems/VelkTotemUI.h"
#include "services/text/GameStrings.h"
#include "tests/menus/MenuHostingWorld.h"

#include <gtest/gtest.h>

namespace {

// Drives the warp totem screens on a live map and checks what shows at which moment. The fixture
// prepares three plain maps for journeys to end on. OpenTotemScreen sets the unlocking switches,
// opens the screen through the map and hands back its component; a test then presses buttons or
// calls handlers, steps time, and reads the screen, map, player and recorded sounds. The map's
// warpTotemUI reference is the shared state: it is filled while a screen is open, and a journey
// does not start without it.
class TotemScreenTest : public MenuHostingWorld {
protected:
    void SetUp() override {
        MenuHostingWorld::SetUp();
        Totems::Load();
        // Twelve rows of 21 commas make one source that serves all three maps. The journeys below
        // arrive on 5, 18 and 404, so these must exist before a totem is used.
        const std::string plain = Source21x12(std::vector<std::string>(12, std::string(21, ',')));
        DrawMap(5, plain);
        DrawMap(18, plain);
        DrawMap(404, plain);
    }
    void TearDown() override {
        // Undoes the desktop choice that one of the tests makes, before the world itself is taken
        // down.
        edition.Select(false);
        MenuHostingWorld::TearDown();
    }

    // Starts on the plain map with these story switches on, opens the totem screen and lets it start.
    VelkTotem& OpenTotemScreen(std::initializer_list<int> switches) {
        // The save must be in place before its switches are set, and the switches before the
        // screen opens, because labels and locks are checked right after its first frame. Switch
        // 401 unlocks button 0 and 412 unlocks button 11.
        StartOnPlainMap();
        for (int id : switches) {
            VelkSaveData::current->SetGlobalSwitch(id, true);
        }
        map().DisplayWarpTotem();
        RunFrames(1);
        return *map().warpTotemUI->GetComponent<VelkTotem>();
    }
    // The index counts from zero and is not checked here, so it must stay within the twelve
    // buttons.
    static engine::Button& ButtonOf(VelkTotem& screen, int index) {
        return *screen.totemButtons[static_cast<std::size_t>(index)]->GetComponent<engine::Button>();
    }
    static std::string LabelOf(VelkTotem& screen, int index) {
        return screen.totemButtons[static_cast<std::size_t>(index)]
            ->transform()
            .Find("Text")
            ->gameObject()
            .GetComponent<engine::Text>()
            ->text();
    }
    bool CameraOn() { return map().widgetCamera && map().widgetCamera->enabled(); }
};

TEST_F(TotemScreenTest, TotemZeroWithSwitch284ArrivesOnMap404FacingDownAfterFourPointTwoSeconds) {
    // Totem 0 leads to map 404 when switch 284 is on and to map 5 when it is off. The second pass
    // therefore relies on the fresh start leaving 284 off again.
    for (const auto& [later, arrival] : {std::pair{true, 404}, std::pair{false, 5}}) {
        SCOPED_TRACE(arrival);
        VelkTotem& screen = later ? OpenTotemScreen({401, 284}) : OpenTotemScreen({401});
        ASSERT_EQ(screen.totemButtons.size(), 12u);
        RunSeconds(1.9f);
        ButtonOf(screen, 0).Press();
        ASSERT_TRUE(screen.confirmationScreen->activeSelf());
        RunSeconds(0.6f);
        // Clears what the totem press may have played, so the "Select" checked next comes from the
        // confirmation.
        ForgetSounds();
        screen.ConfirmYesPressed();
        EXPECT_TRUE(SoundPlayed("Select"));
        // Each timeline starts on the tween step after the one that made it, a frame late.
        const int left = FramesUntil([&] { return !map().warpTotemUI; }, 3);
        EXPECT_NEAR(left, Frames(2.2f), 2) << "the screen goes at 2.2 s";
        EXPECT_TRUE(MapShown());
        EXPECT_TRUE(SoundPlayed("SpawningSound"));
        EXPECT_TRUE(map().mapTransferInProgress);
        // Both counts start at the confirmation: the frames until the screen went are added to
        // those until the map changed, about 2.2 s plus 2.0 s.
        const int arrived = left + FramesUntil([&] { return map().mapID == arrival; }, 4);
        EXPECT_NEAR(arrived, Frames(4.2f), 3) << "the transfer runs 4.2 s after the confirmation";
        ASSERT_NE(player(), nullptr);
        EXPECT_EQ(player()->x, 12);
        EXPECT_EQ(player()->y, 8);
        EXPECT_EQ(player()->direction, "DOWN");
        // The transfer flag was still set while the old map was up; arrival has to release it
        // along with the teleport flag.
        EXPECT_FALSE(map().mapTransferInProgress);
        EXPECT_FALSE(map().performingWarpTeleport);
        EXPECT_TRUE(CameraOn());
    }
}

TEST_F(TotemScreenTest, LockedTotemsReadQuestionMarksAndOnlyTheBackPathLeaves) {
    VelkTotem& screen = OpenTotemScreen({});
    RunSeconds(1.5f);
    EXPECT_FALSE(MapShown()) << "the map hides 1.5 s after the screen opens";
    // Brings the wait to 2.0 s, past the 1.9 s opening lock, so the presses below fail because the
    // totems are locked and not because the screen is still opening.
    RunSeconds(0.5f);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(LabelOf(screen, i), "????");
        EXPECT_FALSE(ButtonOf(screen, i).interactable());
        ButtonOf(screen, i).Press();
    }
    EXPECT_FALSE(screen.confirmationScreen->activeSelf());
    screen.BackButtonPressed();
    // The two waits bracket the closing time: the screen is still there at 2.1 s and gone by 2.25
    // s.
    RunSeconds(2.1f);
    EXPECT_TRUE(map().warpTotemUI);
    RunSeconds(0.15f);
    EXPECT_FALSE(map().warpTotemUI);
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(CameraOn());
    EXPECT_TRUE(LoopRunsNextFrame());
}

TEST_F(TotemScreenTest, UnlockedTotemsShowTheirNames) {
    VelkTotem& screen = OpenTotemScreen({403, 412});
    // Buttons count from 0 and the texts from 1, so button 2 reads text 3 and is unlocked by
    // switch 403.
    EXPECT_EQ(LabelOf(screen, 2), GameStrings::Get("misc/totems", 3));
    EXPECT_EQ(LabelOf(screen, 11), GameStrings::Get("misc/totems", 12));
    EXPECT_EQ(LabelOf(screen, 0), "????");
    EXPECT_TRUE(ButtonOf(screen, 2).interactable());
}

TEST_F(TotemScreenTest, PressesWaitForTheOpeningAndForACancel) {
    VelkTotem& screen = OpenTotemScreen({401});
    RunSeconds(1.0f);
    // Calls the handlers directly, past the buttons, so it is the screen's own lock that has to
    // refuse them.
    screen.TotemPressed(0);
    screen.BackButtonPressed();
    EXPECT_FALSE(screen.confirmationScreen->activeSelf()) << "locked for the first 1.9 s";
    // The total is now 1.95 s, just past the lock, and the same call goes through.
    RunSeconds(0.95f);
    screen.TotemPressed(0);
    ASSERT_TRUE(screen.confirmationScreen->activeSelf());
    RunSeconds(0.6f);
    ForgetSounds();
    screen.ConfirmNoPressed();
    EXPECT_TRUE(SoundPlayed("Back"));
    // Stops two frames short of 0.6 s, where the lock must still hold, then runs three more to
    // land just beyond it.
    RunFrames(Frames(0.6f) - 2);
    EXPECT_TRUE(screen.sceneLocked);
    RunFrames(3);
    EXPECT_FALSE(screen.sceneLocked);
    EXPECT_FALSE(screen.confirmationScreen->activeSelf());
    EXPECT_FALSE(screen.totemToUse);
    screen.TotemPressed(0);
    EXPECT_TRUE(screen.confirmationScreen->activeSelf());
}

TEST_F(TotemScreenTest, AJourneyToAPlaceThatCannotBeBuiltLeavesThePlayerWhereItStands) {
    OpenTotemScreen({});
    map().WarpTotemDestinationChosen(9999, 3, 3);
    EXPECT_FALSE(map().warpTotemUI);
    // Outlasts the roughly 2.0 s that a working journey takes between the screen going and the
    // arrival.
    RunSeconds(2.5f);
    EXPECT_EQ(map().mapID, kMap);
    EXPECT_FALSE(map().mapTransferInProgress);
    EXPECT_FALSE(map().performingWarpTeleport);
    EXPECT_TRUE(log_.Contains("cannot be reached"));
    EXPECT_TRUE(LoopRunsNextFrame());
    ForgetSounds();
    // This destination does exist, so nothing but the missing screen can be what stops the
    // journey.
    map().WarpTotemDestinationChosen(404, 12, 8);
    EXPECT_FALSE(SoundPlayed("SpawningSound")) << "without an open screen only the map comes back";
    EXPECT_FALSE(map().mapTransferInProgress);
}

TEST_F(TotemScreenTest, ScrollHintsFollowTheStrip) {
    VelkTotem& screen = OpenTotemScreen({});
    engine::Transform& strip = screen.scrollContent->transform();
    // The strip's x falls as it scrolls. At 0 there is nothing to the left, at -640 nothing to the
    // right, and -15 still counts as the start, so the left hint needs more than a slight shift.
    for (const auto& [x, left, right] : {std::tuple{0.0f, false, true}, std::tuple{-300.0f, true, true},
                                         std::tuple{-640.0f, true, false}, std::tuple{-15.0f, false, true}}) {
        strip.SetLocalPosition({x, 0, 0});
        RunFrames(1);
        EXPECT_EQ(screen.leftArrow->activeSelf(), left) << x;
        EXPECT_EQ(screen.rightArrow->activeSelf(), right) << x;
    }
}

TEST_F(TotemScreenTest, DesktopCursorMovesOnlyAlongTheLinks) {
    edition.Select(true);
    VelkTotem& screen = OpenTotemScreen({401, 402});
    RunSeconds(2);
    EXPECT_EQ(screen.steamIndex, 0);
    // The strip's links lead left and right; up and down lead nowhere.
    auto* first = screen.totemButtons[0]->GetComponent<TotemNavigation>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->right.get(), screen.totemButtons[1].get());
    EXPECT_FALSE(first->up);
    screen.steamIndex = 1;
    screen.RefreshSteamCursor();
    // The strip moves so that its own x plus the button's x gives 700. A button at 900, for
    // example, would put the strip at -200.
    EXPECT_FLOAT_EQ(screen.scrollContent->transform().localPosition().x,
                    700 - screen.totemButtons[1]->transform().localPosition().x);
    // A press on the desktop travels without the pop-up.
    screen.TotemPressed(1);
    EXPECT_FALSE(screen.confirmationScreen->activeSelf());
    EXPECT_TRUE(screen.sceneLocked);
    // Slightly more than the 4.2 s journey; totem 1 leads to map 18.
    RunSeconds(4.3f);
    EXPECT_EQ(map().mapID, 18);
}

TEST_F(TotemScreenTest, ScriptTeleportsHideAndShowAnEvent) {
    StartOnPlainMap(R"({"3": {"X": 4, "Y": 4, "NAME": "npc", "PAGES": [{"BODY": "FILLERS/1/1",)"
                    R"( "TRIGGER": "ACTION", "VISIBLE": true}]}})");
    VelkEvent* npc = map().eventForID(3);
    ASSERT_NE(npc, nullptr);
    map().TeleportOutEvent(3);
    EXPECT_FALSE(npc->display->enabled());
    EXPECT_TRUE(SoundPlayed("SpawningSound"));
    map().TeleportInEvent(3);
    EXPECT_TRUE(npc->display->enabled());
    ForgetSounds();
    map().TeleportInEvent(77);
    map().TeleportOutEvent(77);
    EXPECT_FALSE(SoundPlayed("SpawningSound")) << "an id without an event does nothing";
}

TEST_F(TotemScreenTest, ThePlainSelectorTravelsAtOnce) {
    StartOnPlainMap();
    VelkSaveData::current->SetGlobalSwitch(401, true);
    VelkSaveData::current->SetGlobalSwitch(284, true);
    // The selector is put by hand into the reference where the map keeps its open totem screen,
    // since choosing a destination needs one there.
    map().warpTotemUI = engine::Ref<engine::GameObject>(engine::Templates::Instantiate(VelkTotemUI::kTemplate));
    RunFrames(1);
    auto& selector = *map().warpTotemUI->GetComponent<VelkTotemUI>();
    EXPECT_FALSE(selector.totemButtons[1]->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(
        selector.totemButtons[0]->transform().Find("LabelBG/Label")->gameObject().GetComponent<engine::Text>()->text(),
        GameStrings::Get("misc/totems", 1));
    selector.TotemPressed(0);
    EXPECT_FALSE(map().warpTotemUI);
    // With no pop-up and no closing animation, the remaining journey is about 2.0 s, against 4.2 s
    // from the full screen.
    RunSeconds(2.05f);
    EXPECT_EQ(map().mapID, 404);
}

} // namespace
