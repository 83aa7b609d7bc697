// The top menu over the field: see-through while the player stands under its corners (checked every
// 0.35 s), its two counters, and when it hides.
#include "core/save/VelkSaveData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "events/VelkEvent.h"
#include "platform/display/ResolutionProfile.h"
#include "tests/menus/MenuHostingWorld.h"

#include <gtest/gtest.h>

namespace {

// Watches the top menu through the alpha of its canvas group, its labels and whether it is shown,
// while tests move the player, change the save or run an event. The menu looks at the player's
// position at intervals, so tests wait out an interval after a move, whereas counters and hiding
// are checked a frame or two after the change. The last test needs no map: it looks up screen
// shapes in the resolution table and compares the arrow places found there.
class TopMenuTest : public MenuHostingWorld {
protected:
    float TopMenuAlpha() { return map().topMenuCanvas->GetComponent<engine::CanvasGroup>()->alpha(); }
    // Puts the player's sprite at (x, y) of the event layer and waits for the next transparency check.
    void PlacePlayerAt(float x, float y) {
        // The sprite is moved directly, without walking. The 0.4 s wait is longer than the 0.35 s
        // between checks, so at least one check sees the new place.
        player()->transform().SetLocalPosition({x, y, 0});
        RunSeconds(0.4f);
    }
};

TEST_F(TopMenuTest, TheCornersUnderTheMenuTurnItSeeThrough) {
    StartOnPlainMap();
    struct Place {
        float x, y, alpha;
    };
    // Inclusive bounds: x >= 300 and y >= 136, x <= -340 and y >= 136, x <= -520 and y >= 106 (the feet's
    // line; a tile higher, 200 and 170, when the place was the top edge of the player's tile).
    const Place places[] = {{300, 136, 0.35f},  {299, 136, 1},  {300, 135, 1},  {-340, 136, 0.35f}, {-339, 136, 1},
                            {-520, 106, 0.35f}, {-520, 105, 1}, {-519, 135, 1}, {0, 0, 1},          {640, 384, 0.35f}};
    // Each corner is tried on its bounds and one unit outside them. (-519, 135) misses both left
    // corners, one by x and the other by y; (640, 384) lies far inside the right one.
    for (const Place& p : places) {
        PlacePlayerAt(p.x, p.y);
        EXPECT_FLOAT_EQ(TopMenuAlpha(), p.alpha) << p.x << ", " << p.y;
    }
}

TEST_F(TopMenuTest, StandingOnTheTilesUnderTheCornersDimsTheMenu) {
    struct Tile {
        int x, y;
        bool dims;
    };
    // Pairs of neighbouring tiles on each side of a bound: on row 9 the menu dims at column 15 but
    // not 14, and at 4 but not 5; on row 8 it dims at 1 but not at 2.
    const Tile tiles[] = {{15, 9, true}, {14, 9, false}, {4, 9, true},   {5, 9, false},
                          {1, 8, true},  {2, 8, false},  {20, 11, true}, {10, 5, false}};
    for (const Tile& t : tiles) {
        // The map starts anew with the player on the tile, so the position comes from the game's
        // own placing and not from coordinates set by the test.
        StartOnPlainMap("{}", t.x, t.y);
        RunSeconds(0.4f);
        EXPECT_FLOAT_EQ(TopMenuAlpha(), t.dims ? 0.35f : 1) << t.x << ", " << t.y;
    }
}

TEST_F(TopMenuTest, TheTransparencyIsCheckedEveryThirdOfASecond) {
    StartOnPlainMap();
    RunSeconds(0.5f);
    // This place is inside the right corner, and the move falls between two checks.
    player()->transform().SetLocalPosition({400, 300, 0});
    const int frames = FramesUntil([&] { return TopMenuAlpha() < 1; }, 1);
    EXPECT_GE(frames, 1);
    // At worst the move comes just after a check, so the menu may take one whole interval, plus a
    // frame for rounding.
    EXPECT_LE(frames, Frames(0.35f) + 1);
}

TEST_F(TopMenuTest, CountersShowTheDiamondsAndAnEmptyPrizeBoxCount) {
    StartOnPlainMap();
    // The diamonds are changed in the save without telling the menu; the label has to pick up the
    // new value by the next frame.
    VelkSaveData::current->diamonds = 1234;
    RunFrames(1);
    EXPECT_EQ(map().premiumLabel->text(), "1234");
    EXPECT_EQ(map().wheelLabel->text(), "0");
}

TEST_F(TopMenuTest, TheMenuHidesWhileForcedOff) {
    StartOnPlainMap();
    EXPECT_TRUE(TopMenuShown());
    map().forceTopMenuDisabled = true;
    // The flag takes effect when the menu is next updated, so a frame passes after each change.
    RunFrames(1);
    EXPECT_FALSE(TopMenuShown());
    map().forceTopMenuDisabled = false;
    RunFrames(1);
    EXPECT_TRUE(TopMenuShown());
}

TEST_F(TopMenuTest, TheMenuHidesWhileAnEventRuns) {
    // One visible event at (10, 6) that starts on the action button and does nothing but wait,
    // which keeps it running long enough to look at the menu.
    StartOnPlainMap(R"({"3": {"X": 10, "Y": 6, "NAME": "npc", "PAGES": [{"BODY": "FILLERS/1/1",)"
                    R"( "TRIGGER": "ACTION", "VISIBLE": true, "COLLISION": true,)"
                    R"( "COMMANDS": [{"TYPE": "DELAY", "DURATION": 1}]}]}})");
    EXPECT_TRUE(TopMenuShown());
    player()->ChangeDirection("UP");
    // The order matters: the player turns to the event, the map notes what stands in front, and
    // only then does the button have something to start.
    map().CheckForActionableEventsInFrontOfPlayer();
    map().ActionButtonPressed();
    RunFrames(2);
    // Without a running event, the hidden menu would prove nothing about events.
    ASSERT_TRUE(map().currentExecutingEvent);
    EXPECT_FALSE(TopMenuShown());
    // 1.5 s outlasts the event's delay of 1, so the menu must be back without further input.
    RunSeconds(1.5f);
    EXPECT_FALSE(map().currentExecutingEvent);
    EXPECT_TRUE(TopMenuShown());
}

TEST(TutorialArrowProfilesTest, TheNearestAspectKeyGivesTheArrowPlaces) {
    struct Case {
        int width, height;
        engine::Vector2 zarnbox, premium;
    };
    const Case cases[] = {
        {1334, 750, {525, 170}, {-1, -1}},
        {1024, 768, {530, 170}, {320, 170}},
        {1600, 1000, {530, 170}, {320, 170}},
        {2000, 1000, {610, 170}, {400, 170}},
        {2060, 1000, {630, 170}, {420, 170}},
        {2110, 1000, {650, 170}, {450, 170}},
        {2170, 1000, {670, 170}, {460, 170}},
        {2400, 1000, {700, 170}, {480, 170}},
        // Halfway between two keys, the first of them: 1.71 between 1.65 and 1.77, 2.135 between 2.11 and
        // 2.16, 1.46 between 1.42 and 1.5, 1.885 between 1.77 and 2.
        {1710, 1000, {530, 170}, {320, 170}},
        {2135, 1000, {650, 170}, {450, 170}},
        {1460, 1000, {530, 170}, {320, 170}},
        {1885, 1000, {525, 170}, {-1, -1}},
    };
    for (const Case& c : cases) {
        const ResolutionProfile::Entry& entry =
            ResolutionProfile::Nearest(static_cast<double>(c.width) / c.height)->second;
        const std::string screen = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(entry.tutorialArrowZarnbox.x, c.zarnbox.x) << screen;
        EXPECT_EQ(entry.tutorialArrowZarnbox.y, c.zarnbox.y) << screen;
        EXPECT_EQ(entry.tutorialArrowPremiumShop.x, c.premium.x) << screen;
        EXPECT_EQ(entry.tutorialArrowPremiumShop.y, c.premium.y) << screen;
    }
    // The keys are checked as well, because entries can share arrow places: 1460, 1600 and 1710 by
    // 1000 expect the same ones, so places alone do not tell which key was taken.
    EXPECT_EQ(ResolutionProfile::Nearest(1.71)->first, 1.65);
    EXPECT_EQ(ResolutionProfile::Nearest(1.885)->first, 1.77);
}

} // namespace
