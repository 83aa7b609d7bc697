// A sprite renderer that plays its frames once, one per engine frame at most, and then removes its object.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <vector>

// Nothing in the game adds this component.
class SpriteAnimation : public engine::Behaviour<SpriteAnimation> {
public:
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    float speed = 0.0f;
    int frameIndex = 0;
    float timer = 0.0f;
    engine::Ref<engine::SpriteRenderer> myRenderer;

    void Start() override;
    void Update() override;
};
