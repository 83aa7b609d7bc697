/*
 * Alternates between two phases that share one timer: stepping through the sprites and waiting out
 * the gap. Passing the last sprite rewinds the index and starts the gap, during which the widget
 * is fully transparent.
 */
#include "effects/animators/VolcanoSplash.h"

#include "engine/core/Time.h"

void VolcanoSplash::Start() {
    display = GetComponent<engine::WidgetSprite>();
}

void VolcanoSplash::Update() {
    timer += engine::Time::deltaTime();
    if (gapping) {
        if (timer >= gap) {
            // The gap ends; the next burst draws from the next step on.
            gapping = false;
            timer = 0.0f;
        }
        return;
    }
    if (timer < kFrameSeconds) {
        return;
    }
    // Surplus time is dropped.
    timer = 0.0f;
    ++index;
    if (index >= static_cast<int>(sprites.size())) {
        index = 0;
        // The picture returns only at the first step after the gap, so with a gap of 1 s it is
        // hidden for at least 1.085 s.
        gapping = true;
    }
    if (!display) {
        return;
    }
    engine::Color color = display->color();
    color.a = gapping ? 0.0f : 1.0f;
    display->SetColor(color);
    if (!gapping && index < static_cast<int>(sprites.size())) {
        const auto& sprite = sprites[static_cast<std::size_t>(index)];
        display->SetSprite(sprite);
        if (sprite) {
            display->SetSize(sprite->GetTexture()->Width(), sprite->GetTexture()->Height());
        }
    }
}
