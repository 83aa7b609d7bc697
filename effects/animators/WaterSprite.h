// A sprite widget that swings back and forth through its frames, one per engine frame at most.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

// Nothing in the game adds this component.
class WaterSprite : public engine::Behaviour<WaterSprite> {
public:
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    int index = 0;
    float speed = 0.3f;
    float timer = 0.0f;
    bool forward = true;

    void Start() override;
    void Update() override;

private:
    void Draw();
};
