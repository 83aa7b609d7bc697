/*
 * Merges mouse and touch into one press and one release signal for the current frame, by asking
 * the engine's input state on each call.
 */
#include "legacy/field/PrimaryPointer.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace {

// Looks at all touches, so a second finger landing while the first is held counts as a new press.
bool AnyTouch(engine::TouchPhase phase) {
    const auto& touches = engine::Input::touches();
    return std::any_of(touches.begin(), touches.end(), [&](const engine::Touch& t) { return t.phase == phase; });
}

} // namespace

bool PrimaryPointer::Pressed() {
    return engine::Input::GetMouseButtonDown(0) || AnyTouch(engine::TouchPhase::Began);
}

bool PrimaryPointer::Released() {
    return engine::Input::GetMouseButtonUp(0) || AnyTouch(engine::TouchPhase::Ended);
}
