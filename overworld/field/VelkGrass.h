// One tall-grass tile of the map: its widget shows the resting look, the shaking look (the tile hides a
// wild monster) or the short trampled animation; leaving it raises a burst of leaves.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "overworld/tables/VelkGrassRegions.h"

#include <memory>
#include <vector>

namespace engine {
class WidgetSprite;
}

class VelkGrass {
public:
    using Frames = std::vector<std::shared_ptr<engine::Sprite>>;

    // Codes with pictures of their own; any other positive code draws as code 8.
    static bool IsKnownCode(int tileCode);

    int mapX = 0;
    int mapY = 0;
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::WidgetSprite> display;
    const VelkGrassRegions::Region* grassRegion = nullptr;
    bool containsWildZarnling = false;
    bool steppingOn = false;
    int tileCode = 8;
    Frames shakingFrames;
    Frames stepFrames;
    Frames leavesFrames;
    int animationIndex = 0;
    bool animationReversing = false;
    float animationTimer = 0;
    // Bursts of leaves still fading. A map's clear kills every tween, so the fade that would destroy a
    // burst may never finish: the bursts go with the tile instead.
    std::vector<engine::Ref<engine::GameObject>> leafBursts;

    VelkGrass() = default;

    // Normalises the code, takes its three frame sets from the cache and shows the resting look.
    void Load(int tileCode);
    // The step animation (unless shaking) and, always, a burst of leaves.
    void StepOn();
    // One frame of the tile's animation, `deltaTime` seconds long.
    void Update(float deltaTime);
    // Not shaking, index 0, resting look shown.
    void ResetToRest();
    // Shows `frame` and sizes the widget to it.
    void Show(const std::shared_ptr<engine::Sprite>& frame);
    // Destroys the tile and the bursts of leaves it raised that are still there.
    void DestroyObjects();
};
