/*
 * Draws the current frame in Start and moves it on from Update through FrameStepper, which changes
 * both the index and the direction.
 */
#include "effects/animators/WaterSprite.h"

#include "effects/animators/FrameStepper.h"
#include "engine/core/Time.h"
#include "engine/widgets/WidgetSprite.h"

void WaterSprite::Start() {
    Draw();
}

void WaterSprite::Draw() {
    auto* widget = GetComponent<engine::WidgetSprite>();
    if (widget && index >= 0 && index < static_cast<int>(sprites.size())) {
        widget->SetSprite(sprites[static_cast<std::size_t>(index)]);
    }
}

void WaterSprite::Update() {
    speed = FrameStepper::CheckedSpeed("WaterSprite", speed);
    timer += engine::Time::deltaTime();
    if (timer >= speed) {
        timer -= speed;
        // The last argument makes the list turn at its ends: three frames play as 0, 1, 2, 1, 0.
        FrameStepper::Step(index, forward, static_cast<int>(sprites.size()), true);
        Draw();
    }
}
