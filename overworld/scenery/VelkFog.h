// The dark fog over the cave maps: two copies of the fog picture, the second mirrored, that scroll left
// without end edge to edge, so the mirrored copy always meets the plain one at matching edges.
#pragma once

#include "engine/core/Behaviour.h"

class VelkFog : public engine::Behaviour<VelkFog> {
public:
    void Awake() override;
};
