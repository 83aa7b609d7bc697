/*
 * Moves an index up and down the frame list; while `lockTimer` runs, nothing else advances, and
 * its end turns the direction.
 */
#include "overworld/menus/VelkPLinkerButtonAnimation.h"

#include "engine/core/Time.h"

void VelkPLinkerButtonAnimation::Update() {
    Step(engine::Time::deltaTime());
}

void VelkPLinkerButtonAnimation::Step(float dt) {
    if (frames.empty()) {
        return;
    }
    if (lockTimer > 0) {
        lockTimer -= dt;
        if (lockTimer <= 0) {
            lockTimer = 0;
            reverse = !reverse;
        }
        return;
    }
    timer += dt;
    if (timer < kFrameSeconds) {
        return;
    }
    timer = 0;
    const int last = static_cast<int>(frames.size()) - 1;
    // With six frames, index 5 steps to 6, is put back to 5 and starts the hold.
    if (!reverse && ++index_ > last) {
        index_ = last;
        lockTimer = kHoldLast;
    } else if (reverse && --index_ < 0) {
        index_ = 0;
        lockTimer = kHoldFirst;
    }
    if (display) {
        display->SetSprite(frames[static_cast<std::size_t>(index_)]);
    }
}
