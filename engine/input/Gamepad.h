// Gamepad buttons and axes the game can read, in the layout of an Xbox-style controller.
#pragma once

namespace engine {

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count, // number of buttons; not a button
};

// Sticks read -1 to 1 with y up (like screen points); triggers read 0 to 1.
enum class GamepadAxis {
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    Count, // number of axes; not an axis
};

} // namespace engine
