// A column of arrows that climbs without end: every frame each arrow moves up one unit, and the top
// arrow, once past the top, goes back below the last one.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

// Nothing in the game adds this component.
class ArrowLine : public engine::Behaviour<ArrowLine> {
public:
    // Top arrow first.
    std::vector<engine::Ref<engine::Transform>> arrows;

    void Update() override;
};
