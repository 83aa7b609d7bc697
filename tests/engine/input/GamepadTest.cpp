/*
 * Drives scripted gamepads through the headless input and checks what the static Input queries
 * report. Each event is scheduled for a numbered frame and a slot, and RunFrames then advances to
 * the frame whose state is read. Slot 0 is the default when a call names no slot.
 */
#include "engine/input/Input.h"
#include "tests/support/HeadlessFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;

namespace {

using GamepadTest = HeadlessFixture;

TEST_F(GamepadTest, ScriptedPadReportsPressHoldAndReleaseInTheirFrames) {
    input().ConnectGamepad(1, 1, "Scripted pad");
    input().PressGamepadButton(2, GamepadButton::A, 1);
    input().ReleaseGamepadButton(4, GamepadButton::A, 1);
    // With the press in frame 2 and the release in frame 4, frame 2 reports down, frame 3 reports
    // held but no longer down, and frame 4 reports up and not held.
    RunFrames(1);
    EXPECT_TRUE(Input::IsGamepadConnected(1));
    EXPECT_EQ(Input::GetGamepadName(1), "Scripted pad");
    EXPECT_FALSE(Input::IsGamepadConnected(0));
    RunFrames(1);
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A, 1));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A, 0)) << "another slot";
    RunFrames(1);
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::A, 1));
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::A, 1));
    RunFrames(1);
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::A, 1));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A, 1));
}

TEST_F(GamepadTest, AxesAreClampedToTheirRange) {
    struct Case {
        GamepadAxis axis;
        float value;
        float expected;
    };
    // Sticks keep to -1 to 1 and triggers to 0 to 1, so -2 on LeftY gives -1 while -0.5 on
    // LeftTrigger gives 0. Not-a-number and a move of Count both read as 0.
    const Case cases[] = {
        {GamepadAxis::LeftX, 0.25f, 0.25f},      {GamepadAxis::LeftY, -2.0f, -1.0f},
        {GamepadAxis::RightX, 7.0f, 1.0f},       {GamepadAxis::RightY, std::nanf(""), 0.0f},
        {GamepadAxis::LeftTrigger, -0.5f, 0.0f}, {GamepadAxis::RightTrigger, 0.75f, 0.75f},
        {GamepadAxis::Count, 0.5f, 0.0f},
    };
    input().ConnectGamepad(1, 0, "Scripted pad");
    for (const Case& c : cases) {
        input().MoveGamepadAxis(1, c.axis, c.value);
    }
    RunFrames(1);
    for (const Case& c : cases) {
        EXPECT_EQ(Input::GetGamepadAxis(c.axis), c.expected) << "axis " << static_cast<int>(c.axis);
    }
}

TEST_F(GamepadTest, AbsentPadsReadReleasedAndPullingAPadReleasesItQuietly) {
    input().PressGamepadButton(1, GamepadButton::Start); // no pad in slot 0 yet
    input().ConnectGamepad(2, 0, "Scripted pad");
    input().PressGamepadButton(2, GamepadButton::B);
    input().MoveGamepadAxis(2, GamepadAxis::LeftX, 1.0f);
    input().DisconnectGamepad(3, 0);
    RunFrames(1);
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::Start));
    // Runs on to frame 3, where the pad is pulled while B is down. B then reads as not held
    // without an up event, so pulling the pad does not look like the player letting go.
    RunFrames(2);
    EXPECT_FALSE(Input::IsGamepadConnected(0));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::B));
    EXPECT_FALSE(Input::GetGamepadButtonUp(GamepadButton::B));
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.0f);
    // kMaxGamepads is one past the last slot and -1 is before the first; both read like a slot
    // without a pad.
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A, Input::kMaxGamepads));
    EXPECT_FALSE(Input::IsGamepadConnected(-1));
}

} // namespace
