/*
 * Scripts pointer and key events for given frames and checks that game code polling the input
 * state sees each edge in exactly one frame. The fixture feeds the script while frames run, and a
 * watching component turns what it polls in Update into text stamped with the frame. A second test
 * uses indices outside the valid range.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Input;
using engine::Key;

namespace {

// Notes each input edge with the frame it was seen in.
class InputWatcher : public engine::Behaviour<InputWatcher> {
public:
    std::vector<std::string> seen;
    void Update() override {
        const std::string at = "@" + std::to_string(engine::Time::frameCount());
        // The checks run in a fixed order, so when a press and a release share a frame, "down" is
        // listed before "up".
        if (Input::GetMouseButtonDown(0)) {
            seen.push_back("down(" + std::to_string(static_cast<int>(Input::mousePosition().x)) + ")" + at);
        }
        if (Input::GetMouseButtonUp(0)) {
            seen.push_back("up" + at);
        }
        if (Input::GetKeyDown(Key::W)) {
            seen.push_back("W" + at);
        }
        if (Input::GetKey(Key::W)) {
            seen.push_back("holdW" + at);
        }
        if (Input::GetKeyUp(Key::W)) {
            seen.push_back("releaseW" + at);
        }
    }
};

using ScriptedInputTest = HeadlessFixture;

TEST_F(ScriptedInputTest, PressesAndReleasesArriveAtTheirFramesForOneFrameEach) {
    auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<InputWatcher>();
    // A tap is a press at the given frame and a release at the next, here 3 and 4.
    input().Tap(3, {120, 40});
    input().PressKey(5, Key::W);
    input().ReleaseKey(7, Key::W);
    input().PointerDown(8, {10, 10});
    input().PointerUp(8, {10, 10}); // both edges in one frame
    RunFrames(9);
    // W is pressed at 5 and released at 7, so it reads as held at 5 and 6; in the release frame
    // only the up edge is seen.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down(120)@3", "up@4", "W@5", "holdW@5", "holdW@6", "releaseW@7",
                                                       "down(10)@8", "up@8"}));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(ScriptedInputTest, OutOfRangeKeysAndButtonsReadAsReleased) {
    // The writes come first: they must be ignored, so that the reads with the same values still
    // report released.
    Input::SetKey(Key::Count, true);
    Input::SetMouseButton(Input::kMouseButtons, true);
    EXPECT_FALSE(Input::GetKey(Key::Count));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButtonDown(Input::kMouseButtons));
}

} // namespace
