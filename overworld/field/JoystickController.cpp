/*
 * Shows a direction on the joystick picture and remembers it. The view methods differ only in the
 * offset and flags they hand to Show, which replaces all four flags at once, so two directions are
 * never set together.
 */
#include "overworld/field/JoystickController.h"

#include "engine/core/CloneMap.h"

void JoystickController::viewUp() {
    Show(0, static_cast<float>(distance), false, false, true, false);
}

void JoystickController::viewDown() {
    Show(0, static_cast<float>(-distance), false, false, false, true);
}

void JoystickController::viewLeft() {
    Show(static_cast<float>(-distance), 0, false, true, false, false);
}

void JoystickController::viewRight() {
    Show(static_cast<float>(distance), 0, true, false, false, false);
}

void JoystickController::viewCenter() {
    Show(0, 0, false, false, false, false);
}

void JoystickController::Show(float x, float y, bool showsRight, bool showsLeft, bool showsUp, bool showsDown) {
    if (engine::GameObject* picture = thumb.get()) {
        picture->transform().SetLocalPosition({x, y, 0});
    }
    // The flags change even when the thumb is missing.
    right = showsRight;
    left = showsLeft;
    up = showsUp;
    down = showsDown;
}

void JoystickController::RemapAfterCopy(const engine::CloneMap& map) {
    map.Remap(thumb);
}
