/*
 * Turns the changes fed by backends into the per-frame state of keys, mouse buttons and typed
 * text. The setters find a slot and pass it to Change, which records the held state and the Down
 * or Up edge; the getters look up the same slot and only read it. BeginFrame has to run before a
 * frame's input is fed, because it wipes the edges and typed text gathered so far. It also starts
 * the frame for touches and gamepads, which share this class's static state.
 */
#include "engine/input/Input.h"

#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <iterator>

namespace engine {

std::array<Input::ButtonState, static_cast<int>(Key::Count)> Input::keys_{};
std::array<Input::ButtonState, Input::kMouseButtons> Input::mouse_{};
Vector2 Input::mousePosition_{};
std::string Input::inputString_;

Input::ButtonState* Input::KeyState(Key key) {
    // Index 0 is refused along with out-of-range values. The null result makes the getters answer
    // false and SetKey do nothing.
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
    auto anyDown = [](const auto& states) {
        for (const ButtonState& state : states) {
            if (state.down) {
                return true;
            }
        }
        return false;
    };
    if (anyDown(keys_) || anyDown(mouse_)) {
        return true;
    }
    for (const Pad& pad : pads_) {
        if (anyDown(pad.buttons)) {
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
        ClearEdges(state);
    }
    for (ButtonState& state : mouse_) {
        ClearEdges(state);
    }
    inputString_.clear();
    BeginTouchFrame();
    BeginGamepadFrame();
}

void Input::Change(ButtonState& state, bool down) {
    // An edge is set only when the held state really changes, so a repeated press report while
    // held gives no second Down. Edges are not cleared here: press then release within one frame
    // leaves down and up both true with held false.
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

void Input::AddInputString(std::string_view text) {
    if (!Utf8::IsValid(text)) {
        Log::Warning("[Input] - typed text that is not UTF-8 was dropped");
        return;
    }
    // Bytes below 0x80 never occur inside a multi-byte sequence, so the ASCII controls can go byte by byte.
    std::copy_if(text.begin(), text.end(), std::back_inserter(inputString_), [](char c) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be dropped as
        // controls, losing every non-ASCII character.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte != 0x7F;
    });
}

void Input::SetMouseButton(int button, bool down) {
    if (ButtonState* state = MouseState(button)) {
        Change(*state, down);
        // Mouse button 0 can appear as a touch, so the cached touch list must be rebuilt.
        touchesStale_ = true;
    }
}

void Input::ReleaseAll() {
    // Replacing whole states, rather than calling Change, avoids Up edges and also drops edges
    // already recorded this frame.
    keys_.fill(ButtonState{});
    mouse_.fill(ButtonState{});
    fingers_.clear();
    touchesStale_ = true;
    for (Pad& pad : pads_) {
        pad.buttons.fill(ButtonState{});
        pad.axes.fill(0.0f);
    }
}

void Input::Reset() {
    ReleaseAll();
    pads_.fill(Pad{});
    inputString_.clear();
    // Both positions are reset together; otherwise the next mouse touch could report a move from
    // the old place.
    mousePosition_ = mouseLastPosition_ = {};
}

} // namespace engine
