// The pointer beside the party picker's selected slot: it sways 0.3 units a frame along its own x axis, eight
// frames one way, stops for a frame and turns.
#pragma once

#include "engine/core/Behaviour.h"

class PartySelectorCursor : public engine::Behaviour<PartySelectorCursor> {
public:
    int steps = 0;
    bool right = true;

    void Start() override { Reset(); }
    void Reset() {
        steps = 0;
        right = true;
    }
    void Update() override;
};
