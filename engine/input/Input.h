// The input state of the current frame as the game reads it; backends feed it.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// "Down" and "Up" hold during the one frame in which the change happened; a press and release within
// one frame report both. The mouse is the touch pointer: button 0 is touch 0. Positions are screen
// pixels with the origin at the bottom-left corner, y up.
class Input {
public:
    static constexpr int kMouseButtons = 3;
    static constexpr int kMaxGamepads = 4;
    // Fingers beyond this many at once are ignored.
    static constexpr int kMaxFingers = 10;

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // A key, mouse button or gamepad button went down this frame.
    static bool anyKeyDown();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition() { return mousePosition_; }

    // Fingers on the screen this frame, ordered by finger id, including those lifted this frame. While
    // mouse button 0 is held (or was released this frame) the mouse is the touch with finger id 0, unless
    // screen fingers are down: then the mouse only echoes the first of them and is left out.
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    // The touch at `index` of touches(); a Touch with finger id -1 when there is none.
    static Touch GetTouch(int index);

    // Gamepads sit in slots 0 to kMaxGamepads - 1; a slot without a pad reads released and centred.
    static bool IsGamepadConnected(int pad);
    static const std::string& GetGamepadName(int pad);
    // The pad's identity as the backend reports it (lower-case hex in 8-4-4-4-12 groups); empty when unknown.
    static const std::string& GetGamepadGuid(int pad);
    static bool GetGamepadButton(GamepadButton button, int pad = 0);
    static bool GetGamepadButtonDown(GamepadButton button, int pad = 0);
    static bool GetGamepadButtonUp(GamepadButton button, int pad = 0);
    static float GetGamepadAxis(GamepadAxis axis, int pad = 0);

    // The text typed this frame as UTF-8, with the keyboard layout and input method applied ("@" rather than
    // Shift and 2). Backspace, Return and the other editing keys stay key presses and never appear here.
    static const std::string& inputString() { return inputString_; }

    // Feeding, for backends and scripted input. BeginFrame ends the previous frame's Down/Up edges.
    static void BeginFrame();
    static void SetKey(Key key, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(Vector2 position) {
        mousePosition_ = position;
        touchesStale_ = true;
    }
    // Appends typed text to inputString. Text that is not valid UTF-8 is dropped with a log line; control
    // characters are left out.
    static void AddInputString(std::string_view text);
    // A screen finger (id 1 or more) is down at `position`, or lifted there.
    static void SetTouch(int fingerId, Vector2 position, bool down);
    // A pad plugged into / pulled from a slot; pulling releases its buttons without reporting Up.
    static void ConnectGamepad(int pad, const std::string& name, const std::string& guid = "");
    static void DisconnectGamepad(int pad);
    // Ignored for a slot without a pad. Axis values are clamped to their range; a value that is not a
    // number reads as centred.
    static void SetGamepadButton(int pad, GamepadButton button, bool down);
    static void SetGamepadAxis(int pad, GamepadAxis axis, float value);
    // Releases every key, button, finger and axis without reporting Up (focus lost); pads stay connected.
    static void ReleaseAll();
    // ReleaseAll, and forgets the pads and the typed text (a new run).
    static void Reset();

private:
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Finger {
        ButtonState state;
        Vector2 position;
        Vector2 lastPosition; // where it was when the frame began
    };
    struct Pad {
        bool connected = false;
        std::string name;
        std::string guid;
        std::array<ButtonState, static_cast<int>(GamepadButton::Count)> buttons{};
        std::array<float, static_cast<int>(GamepadAxis::Count)> axes{};
    };
    static void Change(ButtonState& state, bool down);
    static void ClearEdges(ButtonState& state) { state.down = state.up = false; }
    static ButtonState* KeyState(Key key);
    static ButtonState* MouseState(int button);
    static Pad* PadAt(int pad);
    static const ButtonState* PadButton(GamepadButton button, int pad);
    static Touch MakeTouch(int fingerId, const ButtonState& state, Vector2 position, Vector2 lastPosition);
    static void BeginTouchFrame();
    static void BeginGamepadFrame();

    static std::array<ButtonState, static_cast<int>(Key::Count)> keys_;
    static std::array<ButtonState, kMouseButtons> mouse_;
    static Vector2 mousePosition_;
    static Vector2 mouseLastPosition_;
    static std::map<int, Finger> fingers_;
    static std::vector<Touch> touches_;
    static bool touchesStale_; // touches_ is rebuilt on the next read after any change
    static std::array<Pad, kMaxGamepads> pads_;
    static std::string inputString_;
};

} // namespace engine
