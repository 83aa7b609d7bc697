// A hidden test gesture on the older field: every second drag that never went up by more than 0.2 screen
// pixels in a frame switches the player's test body.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"

class Birdon : public engine::Behaviour<Birdon>, public engine::PointerHandler {
public:
    int times = 0;
    bool possible = false;

    bool HandlesDrag() const override { return true; }
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
};
