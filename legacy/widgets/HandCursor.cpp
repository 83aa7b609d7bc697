/*
 * Moves the transform half a unit in x each frame, turning when the swing counter does.
 */
#include "legacy/widgets/HandCursor.h"

#include "engine/core/Transform.h"

void HandCursor::Update() {
    engine::Vector3 at = transform().localPosition();
    at.x += swing.Step() ? -0.5f : 0.5f;
    transform().SetLocalPosition(at);
}
