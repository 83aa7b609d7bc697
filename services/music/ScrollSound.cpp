/*
 * Turns the movement of its own transform into clicks by measuring the straight-line distance from
 * the position of the last click. Each frame passes the wait, the optional object and the optional
 * pointer test before any distance is measured.
 */
#include "services/music/ScrollSound.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "services/music/MusicPlayer.h"

#include <cmath>

namespace {

constexpr float kClickDistance = 30.0f;
constexpr float kClickInterval = 0.07f;

// The mouse button, or the first finger while it is down (a finger lifted this frame no longer holds).
bool PrimaryPointerHeld() {
    return engine::Input::GetMouseButton(0) ||
           (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase != engine::TouchPhase::Ended);
}

} // namespace

void ScrollSound::Start() {
    recordedLocalPosition = transform().localPosition();
}

void ScrollSound::Update() {
    // Movement during the wait is not lost: the recorded position stays, so the distance is still
    // there afterwards.
    if (timer > 0.0f) {
        timer -= engine::Time::deltaTime();
        return;
    }
    if (dependsOnObject && !dependsOnObject->activeSelf()) {
        return;
    }
    if (requireTap && !PrimaryPointerHeld()) {
        return;
    }
    const engine::Vector3 position = transform().localPosition();
    const float dx = position.x - recordedLocalPosition.x;
    const float dy = position.y - recordedLocalPosition.y;
    const float dz = position.z - recordedLocalPosition.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) >= kClickDistance) {
        // The whole move is used up at once: a jump of 95 units gives one click, not three.
        recordedLocalPosition = position;
        timer = kClickInterval;
        if (MusicPlayer* player = MusicPlayer::instance.get()) {
            player->PlaySoundEffect("OLD-CLICK", 3);
        }
    }
}
