// The dark fog over the cave maps: two copies of the fog picture, the second mirrored, that scroll left
// without end edge to edge, so the mirrored copy always meets the plain one at matching edges.
#pragma once

#include "engine/core/Behaviour.h"

class VelkFog : public engine::Behaviour<VelkFog> {
public:
    // The fog picture, read through the picture cache.
    static constexpr const char* kPicture = "FOG";
    // The maps the fog covers.
    static bool Covers(int mapID);

    void Awake() override;
};
