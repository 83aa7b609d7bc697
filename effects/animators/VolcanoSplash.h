// A sprite widget that bursts through its frames at a fixed pace and then stays invisible for a gap.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>
#include <vector>

// Nothing in the game adds this component.
class VolcanoSplash : public engine::Behaviour<VolcanoSplash> {
public:
    static constexpr float kFrameSeconds = 0.085f;

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Ref<engine::WidgetSprite> display;
    int index = 0;
    float timer = 0.0f;
    // Seconds invisible between bursts.
    float gap = 1.0f;
    bool gapping = false;

    void Start() override;
    void Update() override;
};
