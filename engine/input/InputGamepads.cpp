// The gamepad slots of Input.
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::array<Input::Pad, Input::kMaxGamepads> Input::pads_{};

namespace {
// The name and guid getters return references, so a bad slot number needs a string that outlives
// the call.
const std::string kNoName;

bool IsTrigger(GamepadAxis axis) {
    return axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
}
} // namespace

Input::Pad* Input::PadAt(int pad) {
    return pad >= 0 && pad < kMaxGamepads ? &pads_[static_cast<std::size_t>(pad)] : nullptr;
}

// Returns null for a slot or button out of range, which the getters read as released. Connection
// is not checked: a slot without a pad holds default states, so it reads released anyway.
const Input::ButtonState* Input::PadButton(GamepadButton button, int pad) {
    const int index = static_cast<int>(button);
    const Pad* slot = PadAt(pad);
    return slot && index >= 0 && index < static_cast<int>(GamepadButton::Count)
               ? &slot->buttons[static_cast<std::size_t>(index)]
               : nullptr;
}

void Input::BeginGamepadFrame() {
    for (Pad& pad : pads_) {
        // Only the edges end with the frame; held buttons and axis values stay until the backend
        // feeds a change.
        for (ButtonState& state : pad.buttons) {
            ClearEdges(state);
        }
    }
}

bool Input::IsGamepadConnected(int pad) {
    const Pad* slot = PadAt(pad);
    return slot && slot->connected;
}

const std::string& Input::GetGamepadName(int pad) {
    const Pad* slot = PadAt(pad);
    return slot ? slot->name : kNoName;
}

const std::string& Input::GetGamepadGuid(int pad) {
    const Pad* slot = PadAt(pad);
    return slot ? slot->guid : kNoName;
}

bool Input::GetGamepadButton(GamepadButton button, int pad) {
    const ButtonState* state = PadButton(button, pad);
    return state && state->held;
}

bool Input::GetGamepadButtonDown(GamepadButton button, int pad) {
    const ButtonState* state = PadButton(button, pad);
    return state && state->down;
}

bool Input::GetGamepadButtonUp(GamepadButton button, int pad) {
    const ButtonState* state = PadButton(button, pad);
    return state && state->up;
}

// An empty slot reads 0 through its default axes, and a slot or axis out of range gives the same
// value.
float Input::GetGamepadAxis(GamepadAxis axis, int pad) {
    const int index = static_cast<int>(axis);
    const Pad* slot = PadAt(pad);
    return slot && index >= 0 && index < static_cast<int>(GamepadAxis::Count)
               ? slot->axes[static_cast<std::size_t>(index)]
               : 0.0f;
}

void Input::ConnectGamepad(int pad, const std::string& name, const std::string& guid) {
    // The slot is replaced whole before it is filled, so connecting over a present pad carries
    // over none of its buttons, edges or axis values.
    if (Pad* slot = PadAt(pad)) {
        *slot = Pad{};
        slot->connected = true;
        slot->name = name;
        slot->guid = guid;
    }
}

void Input::DisconnectGamepad(int pad) {
    // Overwriting the slot clears held buttons directly instead of through Change, and that is why
    // no Up is seen. The name and guid become empty too.
    if (Pad* slot = PadAt(pad)) {
        *slot = Pad{};
    }
}

void Input::SetGamepadButton(int pad, GamepadButton button, bool down) {
    const int index = static_cast<int>(button);
    Pad* slot = PadAt(pad);
    // Refusing input for an unconnected slot keeps its state at the defaults, which the getters
    // depend on since they don't test the connection themselves.
    if (slot && slot->connected && index >= 0 && index < static_cast<int>(GamepadButton::Count)) {
        Change(slot->buttons[static_cast<std::size_t>(index)], down);
    }
}

void Input::SetGamepadAxis(int pad, GamepadAxis axis, float value) {
    const int index = static_cast<int>(axis);
    Pad* slot = PadAt(pad);
    if (!slot || !slot->connected || index < 0 || index >= static_cast<int>(GamepadAxis::Count)) {
        return;
    }
    // The NaN test must come first, because std::clamp does not turn NaN into a number in range.
    // For example, -0.5 stays -0.5 on a stick but becomes 0 on a trigger, and 1.2 becomes 1 on
    // either.
    slot->axes[static_cast<std::size_t>(index)] =
        std::isnan(value) ? 0.0f : std::clamp(value, IsTrigger(axis) ? 0.0f : -1.0f, 1.0f);
}

} // namespace engine
