// On a square screen, flips its canvas between matching the width and matching the height, when it is
// created and again on every profile change (so two changes on a square screen flip it back).
#pragma once

#include "platform/display/ProfileApplier.h"

// Nothing in the game adds this component.
class InvertCanvasMatchingWhenSquareScreen : public ProfileApplier<InvertCanvasMatchingWhenSquareScreen> {
public:
    void Awake() override { Refresh(); }
    void Apply();
};
