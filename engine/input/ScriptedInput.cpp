#include "engine/input/ScriptedInput.h"

#include "engine/input/Input.h"

namespace engine {

void ScriptedInput::PressKey(int frame, Key key) {
    Add(frame, {Event::Kind::Key, key, true, {}});
}

void ScriptedInput::ReleaseKey(int frame, Key key) {
    Add(frame, {Event::Kind::Key, key, false, {}});
}

void ScriptedInput::TapKey(int frame, Key key) {
    PressKey(frame, key);
    ReleaseKey(frame + 1, key);
}

void ScriptedInput::PointerDown(int frame, Vector2 position) {
    Add(frame, {Event::Kind::Pointer, Key::None, true, position});
}

void ScriptedInput::PointerUp(int frame, Vector2 position) {
    Add(frame, {Event::Kind::Pointer, Key::None, false, position});
}

void ScriptedInput::PointerMove(int frame, Vector2 position) {
    Add(frame, {Event::Kind::Move, Key::None, false, position});
}

void ScriptedInput::Tap(int frame, Vector2 position) {
    PointerDown(frame, position);
    PointerUp(frame + 1, position);
}

void ScriptedInput::Apply(int frame) {
    while (!events_.empty() && events_.begin()->first < frame) {
        events_.erase(events_.begin());
    }
    auto it = events_.find(frame);
    if (it == events_.end()) {
        return;
    }
    for (const Event& event : it->second) {
        switch (event.kind) {
        case Event::Kind::Key:
            Input::SetKey(event.key, event.down);
            break;
        case Event::Kind::Pointer:
            Input::SetMousePosition(event.position);
            Input::SetMouseButton(0, event.down);
            break;
        case Event::Kind::Move:
            Input::SetMousePosition(event.position);
            break;
        }
    }
    events_.erase(it);
}

} // namespace engine
