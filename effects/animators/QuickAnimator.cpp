/*
 * Plays a frame list from Update, with the stepping left to FrameStepper and the end handling to
 * ReachEnd. Start picks the widget or, failing that, the image, and draws the starting frame.
 * Active chooses between the own list and the caller's list on every access, so changes the caller
 * makes to a shared list show up while it plays.
 */
#include "effects/animators/QuickAnimator.h"

#include "effects/animators/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

namespace {

const QuickAnimator::SpriteList kNoFrames;

} // namespace

const QuickAnimator::SpriteList& QuickAnimator::Active() const {
    if (useFramesAsList) {
        // A missing shared list counts as empty; the file-level list gives the returned reference
        // something lasting to refer to.
        return framesAsList ? *framesAsList : kNoFrames;
    }
    return frames;
}

void QuickAnimator::Start() {
    display = GetComponent<engine::WidgetSprite>();
    if (!display) {
        displayImage = GetComponent<engine::Image>();
    }
    Draw();
}

void QuickAnimator::Draw() {
    if (index < 0 || index >= Count()) {
        // Logged once: an empty list would repeat the line every frame.
        if (!reportedMissing_) {
            reportedMissing_ = true;
            engine::Log::Info("NOT FOUND " + std::to_string(index) + " out of " + std::to_string(Count()));
        }
        return;
    }
    const SpriteRef& sprite = Active()[static_cast<std::size_t>(index)];
    const float factor = scaling.first ? scaling.second : 1.0f;
    // Call this only for a non-null sprite. A 101-unit-wide texture with a factor of 0.5 gives 50,
    // as the cast cuts the fraction.
    const auto size = [&] {
        const auto& texture = sprite->GetTexture();
        return std::pair<int, int>{static_cast<int>(texture->Width() * factor),
                                   static_cast<int>(texture->Height() * factor)};
    };
    if (display) {
        display->SetSprite(sprite);
        if (sprite) {
            const auto [w, h] = size();
            display->SetSize(w, h);
        }
    } else if (displayImage) {
        displayImage->SetSprite(sprite);
        if (sprite && scaling.first) {
            if (auto* rect = displayImage->rectTransform()) {
                const auto [w, h] = size();
                rect->SetSize({static_cast<float>(w), static_cast<float>(h)});
            }
        } else {
            displayImage->SetNativeSize();
        }
    }
}

bool QuickAnimator::ReachEnd() {
    if (destroyOnEnd) {
        // Set before the removal is requested, so an Update that still arrives returns at once.
        destroyed = true;
        engine::GameObject::Destroy(&gameObject());
        return true;
    }
    if (destroyComponentOnEnd) {
        destroyed = true;
        engine::GameObject::Destroy(this);
        return true;
    }
    return false;
}

void QuickAnimator::Update() {
    if (destroyed) {
        return;
    }
    // Checked every frame: a time per frame of 0 would never leave the catch-up loop.
    speed = FrameStepper::CheckedSpeed("QuickAnimator", speed);
    timer += engine::Time::deltaTime();
    while (timer >= speed) {
        timer -= speed;
        bool forward = !reversing;
        // ReachEnd runs only when the index has passed an end, and its true result stops the step.
        // Returning here skips Draw, which matters because the index is then still out of range.
        // Otherwise a reversible list of four frames goes from 3 to 2 and plays back.
        if (!FrameStepper::Step(index, forward, Count(), reversible, [this] { return !ReachEnd(); })) {
            return;
        }
        reversing = !forward;
        Draw();
    }
}
