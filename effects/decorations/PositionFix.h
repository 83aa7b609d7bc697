// Moves its object once by a fixed offset when it starts.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

// Nothing in the game adds this component.
class PositionFix : public engine::Behaviour<PositionFix> {
public:
    engine::Vector2 normalOffset;
    // Not used.
    engine::Vector2 croppedIpadOffset;

    void Start() override;
};
