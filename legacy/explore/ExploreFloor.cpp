/*
 * Pointer events only record where the press is; Update combines that with whether the pointer is
 * still down and sets `moving`, which the scenery and the encounter countdown read. While it is
 * set, the timer advances the frames.
 */
#include "legacy/explore/ExploreFloor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace {

// The primary pointer is down: the mouse button or a finger that has not lifted.
bool PrimaryHeld() {
    if (engine::Input::GetMouseButton(0)) {
        return true;
    }
    const auto& touches = engine::Input::touches();
    return std::any_of(touches.begin(), touches.end(),
                       [](const engine::Touch& touch) { return touch.phase != engine::TouchPhase::Ended; });
}

} // namespace

void ExploreFloor::Start() {
    Refresh();
}

void ExploreFloor::Update() {
    const bool held = PrimaryHeld();
    if (!held) {
        // The hint needs a press that began on the floor and ended without a step. Both flags are
        // cleared afterwards, so it is shown once per press.
        if (pressed_ && !stepped_) {
            ShowHint(true);
        }
        pressed_ = false;
        stepped_ = false;
        moving = false;
    } else if (moving) {
        // One frame at most per screen frame: a long frame keeps the rest towards the next one.
        timer += engine::Time::deltaTime();
        // With the timer at 0.28, one step leaves 0.195 for the next frames.
        if (timer >= kFrameSeconds) {
            index = sprites.empty() ? 0 : (index + 1) % static_cast<int>(sprites.size());
            timer -= kFrameSeconds;
            Refresh();
            stepped_ = true;
            ShowHint(false);
        }
    }
    // Done last, so a new hold starts counting time in the next frame. A held finger that slides
    // onto the floor also starts the walk.
    if (inside_) {
        moving = held;
    }
}

void ExploreFloor::OnPointerDown(const engine::PointerEvent& event) {
    inside_ = true;
    pressed_ = true;
}

void ExploreFloor::ShowHint(bool shown) {
    if (hint) {
        hint->SetActive(shown);
    }
}

// `pressed_` stays set, so a press dragged off before any step still brings the hint on release.
void ExploreFloor::OnPointerExit(const engine::PointerEvent& event) {
    inside_ = false;
    moving = false;
}

void ExploreFloor::Refresh() {
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (renderer && index >= 0 && index < static_cast<int>(sprites.size())) {
        renderer->SetSprite(sprites[index]);
    }
}
