/*
 * Execute restarts the count from zero; Update adds frame time and clears running before the
 * destroy, so it is requested once.
 */
#include "legacy/battle/DeathTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void DeathTimer::Execute(float seconds) {
    limit = seconds;
    running = true;
    timer = 0.0f;
}

void DeathTimer::Update() {
    if (!running) {
        return;
    }
    timer += engine::Time::deltaTime();
    if (timer >= limit) {
        running = false;
        engine::GameObject::Destroy(&gameObject());
    }
}
