// The drifting cloud shadows of the outdoor maps: one scene component that keeps its clouds and moves
// them every frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

class VelkClouds : public engine::Behaviour<VelkClouds> {
public:
    std::vector<engine::Ref<engine::GameObject>> cloudObjects;
    std::vector<std::shared_ptr<engine::Sprite>> cloudSprites;

    // Removes every cloud and spawns the start clouds.
    void Restart();
    void SpawnCloud(int x, int y);
    // Destroys every cloud; the pictures stay.
    void Clear();
};
