// Walks a slot's canvas image through a character's frames, forth and back, at a fixed pace.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

class PremiumBodyAnimator : public engine::Behaviour<PremiumBodyAnimator> {
public:
    static constexpr float kFrameSeconds = 0.05f;

    // The caller's list, shared, not copied.
    std::shared_ptr<std::vector<std::shared_ptr<engine::Sprite>>> frames;
    int index = 0;

    void Start() override;
    void Update() override;

private:
    void Draw();
    float timer_ = 0.0f;
    bool reversing_ = false;
};
