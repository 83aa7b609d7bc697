/*
 * Both focus calls go through Zoom, which starts the scale and the move together over the same
 * time, so that they end together.
 */
#include "legacy/battle/CameraControlX.h"

#include "engine/tween/TransformTweens.h"

void CameraControlX::NoFocus(float speed) {
    Zoom(1.0f, 0.0f, 0.0f, speed);
}

void CameraControlX::FocusBack(float speed) {
    Zoom(1.3f, 100.0f, 100.0f, speed);
}

void CameraControlX::Zoom(float scale, float x, float y, float seconds) {
    engine::TransformTweens::Scale(transform(), scale, seconds);
    engine::TransformTweens::LocalMove(transform(), {x, y, 0.0f}, seconds, true);
}
