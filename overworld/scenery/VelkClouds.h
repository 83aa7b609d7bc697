// The drifting clouds of the outdoor maps: one scene component that keeps up to nine half-transparent
// clouds, moves them left a little every frame and brings each back in from the right once it has left.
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

    // Whether map `mapID` shows clouds.
    static bool IsCloudMap(int mapID);

    // Loads the four cloud pictures; the map scene wakes this component before its first map load.
    void Awake() override;
    void Update() override;
    // Removes every cloud and spawns the nine start clouds.
    void Restart();
    // One cloud with its right edge at local (x, y).
    void SpawnCloud(int x, int y);
    // Destroys every cloud; the pictures stay.
    void Clear();
};
