/*
 * Shifts the object's local x and y by normalOffset once, leaving z unchanged.
 */
#include "effects/decorations/PositionFix.h"

#include "engine/core/Transform.h"

void PositionFix::Start() {
    engine::Vector3 position = transform().localPosition();
    position.x += normalOffset.x;
    position.y += normalOffset.y;
    transform().SetLocalPosition(position);
}
