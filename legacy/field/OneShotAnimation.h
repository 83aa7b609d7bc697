// A frame list played once that then keeps showing its last frame (the field's vortex holes).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

class OneShotAnimation : public engine::Behaviour<OneShotAnimation> {
public:
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    float speed = 0.0f;
    int index = 0;
    float timer = 0.0f;
    bool running = false;

    void Load(std::vector<std::shared_ptr<engine::Sprite>> newFrames, float secondsPerFrame);
    void Step(float deltaTime);
    void Update() override;

private:
    void Show();
};
