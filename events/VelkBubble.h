// The animated speech or emote bubble over an event: its frames play back and forth (0.3 s a frame,
// 0.1 s for "BATTLE"); the event that made it removes it after its duration.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "services/cache/VelkCache.h"

#include <string>

namespace engine {
class WidgetSprite;
}

class VelkBubble : public engine::Behaviour<VelkBubble> {
public:
    VelkCache::SpriteListRef sprites;
    int index = 0;
    float speed = 0.3f;
    float timer = 0;
    float duration = 0;
    bool reversing = false;
    engine::Ref<engine::WidgetSprite> display;

    // Takes the frames of `name`; a name without frames shows nothing.
    void Load(const std::string& name, float duration);
    void RefreshDisplay();

    void Update() override;
};
