/*
 * Turns a press and the release after it into one call to the handler. The pointer events share
 * two flags: down marks a press in progress, and inside tells whether the pointer is over the
 * button. Sliding off before the release cancels the press, and sliding back restores it.
 */
#include "legacy/widgets/SpriteButton.h"

#include "engine/core/GameObject.h"

void SpriteButton::Awake() {
    myRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

void SpriteButton::Update() {
    // The alpha is tested first, so the colour is written only when the renderer has become
    // visible again.
    if (linkedWidgetSprite && myRenderer && myRenderer->color().a > 0.0f) {
        myRenderer->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
}

void SpriteButton::OnPointerDown(const engine::PointerEvent& event) {
    if (down) {
        return;
    }
    down = true;
    SetPictureAlpha(linkedWidgetSprite ? 0.15f : 0.5f);
    // Set here too, so a press counts even when no enter event came before it.
    inside = true;
}

void SpriteButton::OnPointerUp(const engine::PointerEvent& event) {
    if (!down) {
        return;
    }
    down = false;
    SetPictureAlpha(1.0f);
    if (inside) {
        inside = false;
        if (handler) {
            // Both flags and the alpha are back at rest before the handler runs.
            handler->spriteButtonPressed(*this);
        }
    }
}

void SpriteButton::SetPictureAlpha(float alpha) {
    if (engine::WidgetSprite* linked = linkedWidgetSprite.get()) {
        engine::Color color = linked->color();
        color.a = alpha;
        linked->SetColor(color);
    } else if (engine::SpriteRenderer* renderer = myRenderer.get()) {
        engine::Color color = renderer->color();
        color.a = alpha;
        renderer->SetColor(color);
    }
}
