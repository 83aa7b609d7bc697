// Input written in advance for tests: presses, releases, typed text, pointer and finger moves, gamepads and
// gyroscope readings at given frame numbers.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Frames are Time::frameCount values (the first frame is 1). Events of one frame apply in the order
// they were scripted. A frame already past is never applied.
class ScriptedInput {
public:
    void PressKey(int frame, Key key);
    void ReleaseKey(int frame, Key key);
    // Press at `frame`, release one frame later.
    void TapKey(int frame, Key key);
    // `text` (UTF-8) is typed in `frame`: it reads as that frame's Input::inputString.
    void TypeText(int frame, const std::string& text);
    // Moves the pointer to `position` and presses (releases) button 0 there.
    void PointerDown(int frame, Vector2 position);
    void PointerUp(int frame, Vector2 position);
    void PointerMove(int frame, Vector2 position);
    // Pointer down at `frame`, up at the same position one frame later.
    void Tap(int frame, Vector2 position);
    // A screen finger (id 1 or more): down at, moved to, or lifted at `position`.
    void FingerDown(int frame, int fingerId, Vector2 position);
    void FingerMove(int frame, int fingerId, Vector2 position);
    void FingerUp(int frame, int fingerId, Vector2 position);
    void ConnectGamepad(int frame, int pad, const std::string& name);
    void DisconnectGamepad(int frame, int pad);
    void PressGamepadButton(int frame, GamepadButton button, int pad = 0);
    void ReleaseGamepadButton(int frame, GamepadButton button, int pad = 0);
    void MoveGamepadAxis(int frame, GamepadAxis axis, float value, int pad = 0);
    // From `frame` on the gyroscope turns at `rate` (radians per second, plain and unbiased alike).
    void TurnGyroscope(int frame, Vector3 rate);
    // Runs `source` in `frame` with that frame's other input: for input that comes from elsewhere, such as
    // a real device's event queue, so that its presses count as pressed in that frame.
    void Call(int frame, std::function<void()> source) { Add(frame, std::move(source)); }
    void Clear() { events_.clear(); }
    bool Empty() const { return events_.empty(); }

    // Feeds the events of `frame` into Input and forgets those of earlier frames.
    void Apply(int frame);

private:
    void Add(int frame, std::function<void()> event) { events_[frame].push_back(std::move(event)); }

    std::map<int, std::vector<std::function<void()>>> events_;
};

} // namespace engine
