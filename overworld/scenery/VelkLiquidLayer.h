// The animated liquid (water, lava) that lies under a map's bottom picture and shows where the picture
// is transparent: a grid of tiles that all show the same frame.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

class VelkLiquidLayer : public engine::Behaviour<VelkLiquidLayer> {
public:
    std::string liquidName;
    bool loaded = false;

    // Shows `name`; the same liquid as shown goes on without a break.
    void Load(const std::string& name);
    // Removes the tiles and the cached liquid frames.
    void Clear();
};
