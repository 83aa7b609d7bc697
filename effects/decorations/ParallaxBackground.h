// A picture tiled 2 x 2 that scrolls without end: each tile moves every engine frame and wraps round
// when it has left by more than one picture. Decoded pictures are kept for the whole run.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"

#include <array>
#include <map>
#include <memory>
#include <string>

// Nothing in the game adds this component.
class ParallaxBackground : public engine::Behaviour<ParallaxBackground> {
public:
    // The picture's PNG bytes and its resource name (the cache key).
    std::shared_ptr<const std::string> backgroundBytesFile;
    std::string backgroundName;
    std::shared_ptr<engine::Sprite> spriteTexture;
    std::array<engine::Ref<engine::GameObject>, 4> chunks;
    // Local units per engine frame.
    engine::Vector3 movementVector{2.5f, 2.5f, 0.0f};
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;

    void Start() override;
    void Update() override;
};
