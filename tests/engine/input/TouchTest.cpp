/*
 * Checks the touch list that Input builds from scheduled pointer and finger events. Events are
 * queued for numbered frames, and Record runs the frames one at a time and writes each list as
 * text through Describe, so a whole gesture can be compared at once. The mouse appears as touch 0,
 * and real fingers have ids from 1 up.
 */
#include "engine/input/Input.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Input;
using engine::Touch;
using engine::TouchPhase;

namespace {

// The touch list of each frame as text: "id:phase@x,y" entries.
std::string Describe() {
    // Indexed by the numeric value of the phase, so the order here must stay that of TouchPhase.
    static const char* kPhases[] = {"began", "moved", "still", "ended"};
    std::string text;
    for (const Touch& touch : Input::touches()) {
        text += (text.empty() ? "" : " ") + std::to_string(touch.fingerId) + ":" +
                kPhases[static_cast<int>(touch.phase)] + "@" + std::to_string(static_cast<int>(touch.position.x)) +
                "," + std::to_string(static_cast<int>(touch.position.y));
    }
    return text;
}

class TouchTest : public HeadlessFixture {
protected:
    // Runs `frames` frames and notes the touch list after each.
    std::vector<std::string> Record(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            seen.push_back(Describe());
        }
        return seen;
    }
};

TEST_F(TouchTest, TheMouseIsTouchZeroFromPressToRelease) {
    input().PointerDown(1, {100, 50});
    input().PointerMove(3, {130, 60});
    input().PointerUp(4, {130, 60});
    // Frame 2 has no event, so the touch is still. The ended touch stays listed for frame 4 and is
    // gone in frame 5.
    EXPECT_EQ(Record(5),
              (std::vector<std::string>{"0:began@100,50", "0:still@100,50", "0:moved@130,60", "0:ended@130,60", ""}));
}

TEST_F(TouchTest, MovedTouchesCarryTheirMovementSinceTheLastFrame) {
    input().PointerDown(1, {100, 50});
    input().PointerMove(2, {104, 47});
    RunFrames(2);
    ASSERT_EQ(Input::touchCount(), 1);
    // From (100, 50) to (104, 47) is a movement of (4, -3).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (engine::Vector2{4, -3}));
}

TEST_F(TouchTest, FingersKeepTheirIdsAndTheMouseStepsAsideWhileTheyAreDown) {
    input().PointerDown(1, {10, 10}); // a screen's first finger also drives the mouse
    input().FingerDown(1, 1, {10, 10});
    input().FingerDown(2, 2, {300, 200});
    input().FingerUp(3, 1, {12, 10});
    input().PointerUp(3, {12, 10});
    input().FingerMove(4, 2, {310, 200});
    input().FingerUp(5, 2, {310, 200});
    // The pointer press in frame 1 adds no touch 0, so one finger is not counted twice. In frame 4
    // finger 2 keeps its id although it is now first in the list.
    EXPECT_EQ(Record(6),
              (std::vector<std::string>{"1:began@10,10", "1:still@10,10 2:began@300,200",
                                        "1:ended@12,10 2:still@300,200", "2:moved@310,200", "2:ended@310,200", ""}));
}

TEST_F(TouchTest, FingersBeyondTheLimitAndBadIdsAreIgnored) {
    // Two fingers more than the limit go down in the same frame.
    for (int id = 1; id <= Input::kMaxFingers + 2; ++id) {
        input().FingerDown(1, id, {static_cast<float>(id), 0});
    }
    input().FingerDown(1, 0, {5, 5});
    input().FingerDown(1, -3, {5, 5});
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), Input::kMaxFingers);
    // Indices start at 0 and finger ids at 1, so the last index holds finger kMaxFingers. An index
    // outside the list gives a touch with id -1.
    EXPECT_EQ(Input::GetTouch(Input::kMaxFingers - 1).fingerId, Input::kMaxFingers);
    EXPECT_EQ(Input::GetTouch(Input::kMaxFingers).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
}

TEST_F(TouchTest, ReleasingEverythingDropsTouchesWithoutEndingThem) {
    input().PointerDown(1, {10, 10});
    input().FingerDown(1, 1, {10, 10});
    RunFrames(1);
    // Takes effect at once, with no frame run in between, and leaves neither an ended touch nor a
    // mouse-up event.
    Input::ReleaseAll();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

} // namespace
