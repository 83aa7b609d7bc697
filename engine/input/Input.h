// The input state of the current frame as the game reads it; backends feed it.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Key.h"

#include <array>

namespace engine {

// "Down" and "Up" hold during the one frame in which the change happened; a press and release within
// one frame report both. The mouse is the touch pointer: button 0 is touch 0. Positions are screen
// pixels with the origin at the bottom-left corner, y up.
class Input {
public:
    static constexpr int kMouseButtons = 3;

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKeyDown();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition() { return mousePosition_; }

    // Feeding, for backends and scripted input. BeginFrame ends the previous frame's Down/Up edges.
    static void BeginFrame();
    static void SetKey(Key key, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(Vector2 position) { mousePosition_ = position; }
    // Releases everything without reporting Up (a new run, or focus lost).
    static void Reset();

private:
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    static void Change(ButtonState& state, bool down);
    static ButtonState* KeyState(Key key);
    static ButtonState* MouseState(int button);

    static std::array<ButtonState, static_cast<int>(Key::Count)> keys_;
    static std::array<ButtonState, kMouseButtons> mouse_;
    static Vector2 mousePosition_;
};

} // namespace engine
