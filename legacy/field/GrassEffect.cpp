/*
 * Advances a one-shot animation by elapsed time and destroys its own object once the index passes
 * the last sprite.
 */
#include "legacy/field/GrassEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void GrassEffect::Show() {
    if (!renderer || index >= static_cast<int>(sprites.size())) {
        return;
    }
    const auto& frame = sprites[static_cast<std::size_t>(index)];
    renderer->SetSprite(frame);
    renderer->SetSize(frame->GetTexture()->Width(), frame->GetTexture()->Height());
}

void GrassEffect::Start() {
    renderer = engine::Ref<engine::WidgetSprite>(gameObject().GetComponent<engine::WidgetSprite>());
    Show();
}

void GrassEffect::Step(float deltaTime) {
    timer += deltaTime;
    if (timer < speed) {
        return;
    }
    ++index;
    // Subtracting keeps the overshoot: at speed 0.04, a timer of 0.05 leaves 0.01 towards the next
    // frame. A call advances one frame at most.
    timer -= speed;
    if (index >= static_cast<int>(sprites.size())) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    Show();
}

void GrassEffect::Update() {
    Step(engine::Time::deltaTime());
}
