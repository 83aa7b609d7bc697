// The animated liquid (water, lava) that lies under a map's bottom picture and shows where the picture
// is transparent: a grid of 7 x 4 tiles that all show the same frame, kept running unchanged from one map
// to the next when both have the same liquid.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

class VelkLiquidLayer : public engine::Behaviour<VelkLiquidLayer> {
public:
    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

    std::string liquidName;
    // Seconds per frame step, and whether playback goes back and forth instead of looping.
    float speed = 0;
    bool reversible = false;
    // The liquid's frames, as the sprite cache handed them out.
    std::shared_ptr<SpriteList> sprites;
    std::vector<engine::Ref<engine::GameObject>> objects;
    bool loaded = false;
    float timer = 0;
    bool reverse = false;
    int index = 0;

    // Shows `name`; the same liquid as shown goes on without a break. A new liquid starts at its first
    // frame, forwards.
    void Load(const std::string& name);
    // Removes the tiles and the cached liquid frames.
    void Clear();
    // At most one frame step a frame; the rest of the time carries over.
    void Update() override;

private:
    void ShowFrame();
};
