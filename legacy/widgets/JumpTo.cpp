/*
 * Carries a sprite through a hop. Execute fixes the target, direction and length from the current
 * position, and each Update then takes one step until the length is used up.
 */
#include "legacy/widgets/JumpTo.h"

#include "engine/core/Transform.h"
#include "legacy/battle/BattleScreenReports.h"

#include <cmath>

namespace {

// A hop shorter than this is a dodge.
constexpr int kEvadeDistance = 200;

} // namespace

void JumpTo::Execute(float x, float y, float z, int unitsPerFrame) {
    source = transform().localPosition();
    target = {x, y, z};
    speed = unitsPerFrame;
    leftToRight = source.x < x;
    // Only x counts towards the length, so a hop straight up or down has length 0 and snaps on the
    // next Update.
    steps = static_cast<int>(std::fabs(source.x - x));
    evading = steps < kEvadeDistance;
    // A hop that would never get closer ends at once.
    if (speed <= 0) {
        steps = 0;
    }
    halfSteps = steps / 2;
    running = true;
}

void JumpTo::Update() {
    if (!running) {
        return;
    }
    if (steps <= 0) {
        // Fixed steps seldom end exactly on the target: 250 units at speed 20 take 13 steps and
        // cover 260. The snap removes the difference, in y as well.
        transform().SetLocalPosition(target);
        // Cleared before the report, so the receiver can call Execute for the next hop from inside
        // it.
        running = false;
        if (battleScreenController) {
            battleScreenController->JumpFinished(returning, *this);
        }
        return;
    }
    // For 300 units at speed 50, the frames with 300, 250 and 200 left rise and those with 150,
    // 100 and 50 left fall.
    const bool firstHalf = steps > halfSteps;
    float rise = 0.0f;
    if (evading) {
        rise = firstHalf ? 2.0f : -2.0f;
    } else if (leftToRight) {
        rise = firstHalf ? 30.0f : -14.0f;
    } else {
        rise = firstHalf ? 13.0f : -30.0f;
    }
    engine::Vector3 at = transform().localPosition();
    at.x += leftToRight ? static_cast<float>(speed) : -static_cast<float>(speed);
    at.y += rise;
    transform().SetLocalPosition(at);
    steps -= speed;
}
