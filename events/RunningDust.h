// The dust puff behind an event that runs sideways: the frames of one direction in a forward loop,
// 0.04 s a frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "services/cache/VelkCache.h"

#include <string>

namespace engine {
class WidgetSprite;
}

class RunningDust : public engine::Behaviour<RunningDust> {
public:
    VelkCache::SpriteListRef frames;
    int index = 0;
    float timer = 0;
    float limit = 0.04f;
    engine::Ref<engine::WidgetSprite> display;

    void LoadDirectionFrames(const std::string& direction);
    void Refresh();

    void Start() override { Refresh(); }
    void Update() override;
};
