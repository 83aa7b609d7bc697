/*
 * Passes cursor calls on to VelkSteam, and the cancelling of a placement to the tween engine by
 * id, after asking Edition on each call.
 */
#include "platform/KeyCursor.h"

#include "engine/tween/Tweens.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

void KeyCursor::Clear() {
    if (Edition::IsDesktop()) {
        VelkSteam::ClearCursor();
    }
}

void KeyCursor::Place(const std::string& location, engine::Transform* target, float offsetX, float offsetY) {
    if (Edition::IsDesktop()) {
        VelkSteam::SetCursor(location, target, offsetX, offsetY);
    }
}

void KeyCursor::CancelPlacement(const char* id) {
    if (Edition::IsDesktop()) {
        engine::Tweens::Kill(id);
    }
}
