#include "legacy/battle/PartySelectorCursor.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

void PartySelectorCursor::Update() {
    if (steps > 7) {
        steps = 0;
        right = !right;
        return;
    }
    // Along its own x axis: a turned cursor sways along its turn.
    const float radians = transform().rotationZ() * std::numbers::pi_v<float> / 180.0f;
    const float distance = right ? 0.3f : -0.3f;
    transform().SetPosition(transform().position() +
                            engine::Vector3{std::cos(radians) * distance, std::sin(radians) * distance, 0});
    ++steps;
}
