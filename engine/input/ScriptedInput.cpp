/*
 * Every scripting call becomes a closure stored under its frame number, and Apply replays the
 * closures of one frame through the static Input and Gyroscope setters. Nothing reaches Input
 * while a script is being written. The closures hold copies of their arguments, so the caller's
 * strings and positions may be gone by the time the frame comes. Apply has to see frame numbers in
 * rising order, because each call discards whatever was scripted for lower ones.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/Gyroscope.h"
#include "engine/input/Input.h"

namespace engine {

void ScriptedInput::PressKey(int frame, Key key) {
    Add(frame, [key] { Input::SetKey(key, true); });
}

void ScriptedInput::ReleaseKey(int frame, Key key) {
    Add(frame, [key] { Input::SetKey(key, false); });
}

void ScriptedInput::TapKey(int frame, Key key) {
    PressKey(frame, key);
    // TapKey(10, key) stores a press under 10 and a release under 11. If Apply jumps from 10 to
    // 12, the release is dropped and never reaches Input.
    ReleaseKey(frame + 1, key);
}

void ScriptedInput::TypeText(int frame, const std::string& text) {
    Add(frame, [text] { Input::AddInputString(text); });
}

void ScriptedInput::PointerDown(int frame, Vector2 position) {
    Add(frame, [position] {
        // The position goes first, so Input already holds it when the button changes.
        Input::SetMousePosition(position);
        Input::SetMouseButton(0, true);
    });
}

void ScriptedInput::PointerUp(int frame, Vector2 position) {
    Add(frame, [position] {
        Input::SetMousePosition(position);
        Input::SetMouseButton(0, false);
    });
}

void ScriptedInput::PointerMove(int frame, Vector2 position) {
    Add(frame, [position] { Input::SetMousePosition(position); });
}

void ScriptedInput::Tap(int frame, Vector2 position) {
    PointerDown(frame, position);
    PointerUp(frame + 1, position);
}

void ScriptedInput::FingerDown(int frame, int fingerId, Vector2 position) {
    Add(frame, [=] { Input::SetTouch(fingerId, position, true); });
}

void ScriptedInput::FingerMove(int frame, int fingerId, Vector2 position) {
    FingerDown(frame, fingerId, position);
}

void ScriptedInput::FingerUp(int frame, int fingerId, Vector2 position) {
    Add(frame, [=] { Input::SetTouch(fingerId, position, false); });
}

void ScriptedInput::ConnectGamepad(int frame, int pad, const std::string& name, const std::string& guid) {
    Add(frame, [pad, name, guid] { Input::ConnectGamepad(pad, name, guid); });
}

void ScriptedInput::DisconnectGamepad(int frame, int pad) {
    Add(frame, [pad] { Input::DisconnectGamepad(pad); });
}

void ScriptedInput::PressGamepadButton(int frame, GamepadButton button, int pad) {
    Add(frame, [=] { Input::SetGamepadButton(pad, button, true); });
}

void ScriptedInput::ReleaseGamepadButton(int frame, GamepadButton button, int pad) {
    Add(frame, [=] { Input::SetGamepadButton(pad, button, false); });
}

void ScriptedInput::MoveGamepadAxis(int frame, GamepadAxis axis, float value, int pad) {
    Add(frame, [=] { Input::SetGamepadAxis(pad, axis, value); });
}

void ScriptedInput::TurnGyroscope(int frame, Vector3 rate) {
    Add(frame, [rate] { Gyroscope::SetReading(rate, rate, {}); });
}

void ScriptedInput::Apply(int frame) {
    // With events at frames 3, 5 and 8, Apply(5) erases 3 and keeps 5 and 8.
    events_.erase(events_.begin(), events_.lower_bound(frame));
    auto it = events_.find(frame);
    if (it == events_.end()) {
        return;
    }
    // Moved out first: an event may script further input.
    const std::vector<std::function<void()>> events = std::move(it->second);
    // An event that scripts into this same frame creates a fresh entry, which runs only if Apply
    // is called again with the same number.
    events_.erase(it);
    for (const auto& event : events) {
        event();
    }
}

} // namespace engine
