/*
 * Builds map events from small JSON definitions and checks what they show and do: placement,
 * animation frames, facing, speech bubbles, page choice and running dust. Each test makes its
 * events through the fixture, changes them by direct calls and runs frames only where time or a
 * delayed removal matters. Global switches in the current save steer both the pages and the
 * trainer bubble, so tests set them before making the event or asking for its page. Bubbles and
 * dust are separate objects, followed through references that turn false once the object is gone.
 */
#include "engine/widgets/WidgetSprite.h"
#include "events/VelkBubble.h"
#include "tests/events/EventsFixture.h"

#include <vector>

namespace {

class VelkEventTest : public EventsFixture {
protected:
    // The frame indices shown over `frames` frames, each change recorded once.
    static std::vector<int> IndicesOver(VelkEvent& ev, int frames, HeadlessFixture& fixture) {
        // The index before the first frame counts as seen, so a list starts with 0 for a fresh
        // animation.
        std::vector<int> seen{ev.animationIndex};
        for (int i = 0; i < frames; ++i) {
            static_cast<VelkEventTest&>(fixture).RunFrames(1);
            // A change of animation is recorded even if the index stays the same. The caller must
            // therefore put the current animation in lastAnimation_ first, or the first frame
            // would add a false entry.
            if (ev.animationIndex != seen.back() || ev.animation != lastAnimation_) {
                seen.push_back(ev.animationIndex);
            }
            lastAnimation_ = ev.animation;
        }
        return seen;
    }
    static inline std::string lastAnimation_;
};

TEST_F(VelkEventTest, PlacementFollowsTheTileFormulaWithOffsetsAndForcedPlaces) {
    // A tile is 64 units and column 0 starts at -640, so x 10 gives -640 + 640 = 0 and y 4 gives
    // -384 + 256 = -128. In the third case y 2 gives -256, y:-8 makes it -264, and *up adds one
    // tile for -200. The xf and yf values replace the tile position altogether.
    struct Case {
        const char* name;
        int x;
        int y;
        float px;
        float py;
    };
    // Feet stand on the bottom edge of the event's own tile (row 0 starts at -384 on a 768 high map); these
    // were a tile higher, on the tile above, before.
    const Case cases[] = {
        {"SIGN x:10", 0, 0, -630, -384},
        {"SIGN", 10, 4, 0, -128},
        {"SIGN y:-8 *up", 2, 2, -512, -200},
        {"SIGN xf:100 yf:-20", 7, 7, 100, -20},
    };
    for (const Case& c : cases) {
        VelkEvent* ev = MakeEvent(5, std::string(R"({"X": )") + std::to_string(c.x) + R"(, "Y": )" +
                                         std::to_string(c.y) + R"(, "NAME": ")" + c.name + R"(", "PAGES": []})");
        EXPECT_FLOAT_EQ(ev->transform().localPosition().x, c.px) << c.name;
        EXPECT_FLOAT_EQ(ev->transform().localPosition().y, c.py) << c.name;
    }
}

TEST_F(VelkEventTest, FramesPlayBackAndForthOrHoldOrReturnToIdle) {
    struct Case {
        const char* animation;
        std::vector<int> expected;
        const char* endAnimation;
    };
    // IDLE and DANCE run up and back down without showing an end frame twice, VICTORY stays the
    // current animation, and JUMP hands over to IDLE, whose frame 0 is the last entry expected.
    const Case cases[] = {
        {"IDLE", {0, 1, 0, 1, 0}, "IDLE"},
        {"DANCE", {0, 1, 2, 3, 4, 3, 2, 1, 0, 1}, "DANCE"},
        {"VICTORY", {0, 1, 2}, "VICTORY"},
        {"JUMP", {0, 1, 2, 0}, "IDLE"},
    };
    for (const Case& c : cases) {
        VelkEvent* ev = MakeEventWithScript(2, "FILLERS/1/1", "[]");
        ev->ChangeAnimation(c.animation);
        lastAnimation_ = ev->animation;
        std::vector<int> seen = IndicesOver(*ev, 3 * static_cast<int>(c.expected.size()) + 8, *this);
        // Looping animations go on after the expected part, so the surplus is cut off. A list that
        // is too short is not padded and fails the comparison.
        seen.resize(std::min(seen.size(), c.expected.size()));
        EXPECT_EQ(seen, c.expected) << c.animation;
        EXPECT_EQ(ev->animation, c.endAnimation) << c.animation;
    }
}

TEST_F(VelkEventTest, VictoryPoseFacesDownThroughALockAndTurnsAreIgnoredWhileLocked) {
    VelkEvent* ev = MakeEventWithScript(2, "FILLERS/1/1", "[]");
    ev->ChangeDirection("LEFT");
    ev->directionLocked = true;
    ev->ChangeDirection("UP");
    EXPECT_EQ(ev->direction, "LEFT");
    // The victory pose turns the event down even though directionLocked is still set, unlike the
    // refused turn to UP just before.
    ev->performVictoryAnimation();
    EXPECT_EQ(ev->direction, "DOWN");
    EXPECT_EQ(ev->animation, "VICTORY");
}

TEST_F(VelkEventTest, SameAnimationKeepsTheFrameAndAnUnknownDirectionIsRefused) {
    VelkEvent* ev = MakeEventWithScript(2, "FILLERS/1/1", "[]");
    RunFrames(4);
    ASSERT_EQ(ev->animationIndex, 1);
    // Asking for the running animation again must not restart it; a restart would put the index
    // back to 0.
    ev->ChangeAnimation("IDLE");
    EXPECT_EQ(ev->animationIndex, 1);
    ev->ChangeDirection("NORTH");
    EXPECT_EQ(ev->direction, "DOWN");
}

TEST_F(VelkEventTest, BubblesOfOneTwoAndThreeFramesAndASecondBubbleReplacesTheFirst) {
    struct Case {
        const char* bubble;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"EXCLAMATION", {0}},
        {"QUESTION", {0, 1, 0, 1}},
        {"HEART", {0, 1, 2, 1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        VelkEvent* ev = MakeEventWithScript(3, "FILLERS/1/2", "[]");
        ev->DisplayBubble(c.bubble, 0, 0, 100);
        auto* bubble = ev->lastBubbleCreated->GetComponent<VelkBubble>();
        // The loop below runs 110 frames, enough for the six changes HEART needs at 18 frames
        // each, with two to spare.
        std::vector<int> seen{bubble->index};
        // 0.3 s a frame: 18 frames at 60 fps.
        for (int i = 0; i < 18 * 6 + 2; ++i) {
            RunFrames(1);
            if (bubble->index != seen.back()) {
                seen.push_back(bubble->index);
            }
        }
        seen.resize(std::min(seen.size(), c.expected.size()));
        EXPECT_EQ(seen, c.expected) << c.bubble;
        EXPECT_TRUE(bubble->display->enabled()) << c.bubble;
    }
    VelkEvent* ev = MakeEventWithScript(4, "FILLERS/1/2", "[]");
    ev->DisplayBubble("QUESTION", 0, 0, 100);
    // Keeps hold of the first bubble, because lastBubbleCreated moves on to the second. One frame
    // later the first must be gone.
    engine::Ref<engine::GameObject> first = ev->lastBubbleCreated;
    ev->DisplayBubble("HEART", 0, 10, 100);
    RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(ev->lastBubbleCreated);
}

TEST_F(VelkEventTest, ABubbleWithoutFramesShowsNothingAndTheBattleBubbleIsFaster) {
    VelkEvent* ev = MakeEventWithScript(3, "FILLERS/1/2", "[]");
    // An unknown name still creates a bubble object, so its component can be read; only its
    // display stays off.
    ev->DisplayBubble("NO-SUCH-BUBBLE", 0, 0, 1);
    auto* bubble = ev->lastBubbleCreated->GetComponent<VelkBubble>();
    RunFrames(30);
    EXPECT_FALSE(bubble->display->enabled());
    ev->DisplayBubble("battle", 0, 0, 1);
    EXPECT_FLOAT_EQ(ev->lastBubbleCreated->GetComponent<VelkBubble>()->speed, 0.1f);
    // The last argument is the bubble's life in seconds: 1 s is 60 frames, and one more sees it
    // removed.
    RunFrames(61);
    EXPECT_FALSE(ev->lastBubbleCreated);
}

TEST_F(VelkEventTest, TrainerBubbleWhileItsSwitchIsOffNurseWinsAndAHiddenEventShowsNone) {
    VelkEvent* trainer = MakeEvent(6, R"({"X": 1, "Y": 1, "NAME": "TAMER @3,120@",
        "PAGES": [{"BODY": "TAMERS/1", "VISIBLE": true, "TRIGGER": "ACTION"}]})");
    ASSERT_TRUE(trainer->lastBubbleCreated);
    EXPECT_EQ(trainer->lastBubbleCreated->name(), "Bubble BATTLE");

    // This event carries the same @3,120@ mark while switch 120 is off, so both bubbles would fit
    // and NURSE has to win.
    VelkEvent* healer = MakeEvent(7, R"({"X": 1, "Y": 1, "NAME": "NURSE @3,120@ *healer",
        "PAGES": [{"BODY": "NURSE", "VISIBLE": true, "TRIGGER": "ACTION"}]})");
    EXPECT_EQ(healer->lastBubbleCreated->name(), "Bubble NURSE");

    VelkSaveData::current->SetGlobalSwitch(120, true);
    VelkEvent* beaten = MakeEvent(8, R"({"X": 1, "Y": 1, "NAME": "TAMER @3,120@",
        "PAGES": [{"BODY": "TAMERS/1", "VISIBLE": true, "TRIGGER": "ACTION"}]})");
    EXPECT_FALSE(beaten->lastBubbleCreated);

    // The switch goes off again so that the missing page is the only reason left for having no
    // bubble.
    VelkSaveData::current->SetGlobalSwitch(120, false);
    VelkEvent* hidden = MakeEvent(9, R"({"X": 1, "Y": 1, "NAME": "TAMER @3,120@", "PAGES": []})");
    EXPECT_FALSE(hidden->lastBubbleCreated);
    EXPECT_FALSE(hidden->IsVisible());
    // A trainer whose page goes away loses its bubble.
    trainer->LoadEventPage(-1);
    EXPECT_FALSE(trainer->lastBubbleCreated);
}

TEST_F(VelkEventTest, PagesFollowSwitchesFirstMatchWinsAndOtherConditionTypesAreIgnored) {
    const std::string definition = R"({"X": 2, "Y": 2, "NAME": "GUIDE", "PAGES": [
        {"BODY": "FILLERS/2/1", "TRIGGER": "ACTION", "CONDITIONS": [{"TYPE": "SWITCH", "ID": 10, "VALUE": true}]},
        {"BODY": "FILLERS/2/2", "TRIGGER": "AUTOMATIC", "CONDITIONS": [{"TYPE": "ITEM", "ID": 10, "VALUE": true}]},
        {"BODY": "FILLERS/1/1", "TRIGGER": "ACTION"}]})";
    // Switch 10 is off, so page 0 fails. Page 1 has only an ITEM condition, which is ignored, so
    // it matches and page 2 is not reached.
    VelkEvent* ev = MakeEvent(3, definition);
    EXPECT_EQ(ev->currentLoadedEventPageID, 1);
    EXPECT_EQ(ev->triggerType, "AUTOMATIC");
    EXPECT_EQ(ev->direction, "DOWN");
    VelkSaveData::current->SetGlobalSwitch(10, true);
    // This only answers which page fits now; the event is still on page 1 until a page is loaded.
    EXPECT_EQ(ev->BestAvailableEventPage(), 0);
    ev->LoadEventPage(-1);
    EXPECT_EQ(ev->bodyName, "");
    EXPECT_EQ(ev->triggerType, "");
    EXPECT_FALSE(ev->hasCollision);
    EXPECT_FALSE(ev->IsVisible());
}

TEST_F(VelkEventTest, ADefinitionOrPageThatIsNotAnObjectGivesNothing) {
    VelkEvent* broken = MakeEvent(4, R"("just a text")");
    EXPECT_EQ(broken->currentLoadedEventPageID, -1);
    EXPECT_FALSE(broken->IsVisible());
    VelkEvent* odd =
        MakeEvent(5, R"({"X": 1, "Y": 2, "NAME": "ODD", "PAGES": [7, {"BODY": "NURSE", "VISIBLE": true}]})");
    // The number 7 is skipped but keeps its place in the list, so the valid page is 1 and not 0.
    EXPECT_EQ(odd->currentLoadedEventPageID, 1);
    EXPECT_EQ(odd->bodyName, "NURSE");
}

TEST_F(VelkEventTest, RunningSidewaysRaisesDustBehindTheRunnerAndStoppingRemovesIt) {
    VelkEvent* ev = MakeEventWithScript(3, "FILLERS/1/2", "[]");
    ev->ChangeDirection("LEFT");
    ev->ChangeAnimation("RUN");
    ASSERT_TRUE(ev->dust);
    // Dust lies on the side the runner comes from: to the right (35) when running left, to the
    // left (-35) when running right.
    EXPECT_FLOAT_EQ(ev->dust->transform().localPosition().x, 35);
    engine::Ref<engine::GameObject> left = ev->dust;
    ev->ChangeDirection("RIGHT");
    RunFrames(1);
    EXPECT_FALSE(left);
    EXPECT_FLOAT_EQ(ev->dust->transform().localPosition().x, -35);
    ev->ChangeAnimation("IDLE");
    EXPECT_FALSE(ev->dust);
    EXPECT_EQ(ev->dustDirection, "");
}

} // namespace
