#include "engine/input/Input.h"

namespace engine {

std::array<Input::ButtonState, static_cast<int>(Key::Count)> Input::keys_{};
std::array<Input::ButtonState, Input::kMouseButtons> Input::mouse_{};
Vector2 Input::mousePosition_{};

Input::ButtonState* Input::KeyState(Key key) {
    const int index = static_cast<int>(key);
    return index > 0 && index < static_cast<int>(Key::Count) ? &keys_[static_cast<std::size_t>(index)] : nullptr;
}

Input::ButtonState* Input::MouseState(int button) {
    return button >= 0 && button < kMouseButtons ? &mouse_[static_cast<std::size_t>(button)] : nullptr;
}

bool Input::GetKey(Key key) {
    const ButtonState* state = KeyState(key);
    return state && state->held;
}

bool Input::GetKeyDown(Key key) {
    const ButtonState* state = KeyState(key);
    return state && state->down;
}

bool Input::GetKeyUp(Key key) {
    const ButtonState* state = KeyState(key);
    return state && state->up;
}

bool Input::anyKeyDown() {
    for (const ButtonState& state : keys_) {
        if (state.down) {
            return true;
        }
    }
    for (const ButtonState& state : mouse_) {
        if (state.down) {
            return true;
        }
    }
    return false;
}

bool Input::GetMouseButton(int button) {
    const ButtonState* state = MouseState(button);
    return state && state->held;
}

bool Input::GetMouseButtonDown(int button) {
    const ButtonState* state = MouseState(button);
    return state && state->down;
}

bool Input::GetMouseButtonUp(int button) {
    const ButtonState* state = MouseState(button);
    return state && state->up;
}

void Input::BeginFrame() {
    for (ButtonState& state : keys_) {
        state.down = state.up = false;
    }
    for (ButtonState& state : mouse_) {
        state.down = state.up = false;
    }
}

void Input::Change(ButtonState& state, bool down) {
    if (down && !state.held) {
        state.down = true;
    } else if (!down && state.held) {
        state.up = true;
    }
    state.held = down;
}

void Input::SetKey(Key key, bool down) {
    if (ButtonState* state = KeyState(key)) {
        Change(*state, down);
    }
}

void Input::SetMouseButton(int button, bool down) {
    if (ButtonState* state = MouseState(button)) {
        Change(*state, down);
    }
}

void Input::Reset() {
    keys_.fill(ButtonState{});
    mouse_.fill(ButtonState{});
    mousePosition_ = {};
}

} // namespace engine
