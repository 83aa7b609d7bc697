// The menu-device button's endless animation on its canvas image: the frames forwards at most one per
// 0.04 s, the last frame held 2 s, the frames backwards, the first held 1 s, and again. With no frames
// it shows nothing of its own; with one it stays on that frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>
#include <vector>

class VelkPLinkerButtonAnimation : public engine::Behaviour<VelkPLinkerButtonAnimation> {
public:
    static constexpr float kFrameSeconds = 0.04f;
    static constexpr float kHoldLast = 2;
    static constexpr float kHoldFirst = 1;

    std::vector<std::shared_ptr<engine::Sprite>> frames;
    engine::Ref<engine::Image> display;
    int index_ = 0;
    float timer = 0;
    float lockTimer = 0;
    bool reverse = false;

    void Update() override;
    // One frame of `dt` seconds.
    void Step(float dt);
};
