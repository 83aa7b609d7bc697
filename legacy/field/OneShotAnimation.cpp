/*
 * Plays a frame list through once and stops on its last sprite. Load resets the state and shows
 * the first frame; Step then advances at most one frame per call until the list ends.
 */
#include "legacy/field/OneShotAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/widgets/WidgetSprite.h"

void OneShotAnimation::Show() {
    auto* widget = gameObject().GetComponent<engine::WidgetSprite>();
    if (widget && index < static_cast<int>(frames.size())) {
        widget->SetSprite(frames[static_cast<std::size_t>(index)]);
    }
}

void OneShotAnimation::Load(std::vector<std::shared_ptr<engine::Sprite>> newFrames, float secondsPerFrame) {
    frames = std::move(newFrames);
    speed = secondsPerFrame;
    index = 0;
    timer = 0.0f;
    running = true;
    SetEnabled(true);
    Show();
}

void OneShotAnimation::Step(float deltaTime) {
    if (!running) {
        return;
    }
    timer += deltaTime;
    if (timer < speed) {
        return;
    }
    ++index;
    // The overshoot is kept for the next frame, so uneven deltas do not stretch the whole run.
    timer -= speed;
    // The last frame also gets its full time: three frames at 0.1 s stop after 0.3 s. Nothing is
    // shown here because that sprite is already on the widget.
    if (index >= static_cast<int>(frames.size())) {
        index = static_cast<int>(frames.size()) - 1;
        running = false;
        SetEnabled(false);
        return;
    }
    Show();
}

void OneShotAnimation::Update() {
    Step(engine::Time::deltaTime());
}
