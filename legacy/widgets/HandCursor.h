// The pointing hand of the legacy list screens: sways half a unit a frame, 7 units left, then 7 right.
#pragma once

#include "engine/core/Behaviour.h"
#include "legacy/widgets/SwingCounter.h"

class HandCursor : public engine::Behaviour<HandCursor> {
public:
    // `forward` is the way left.
    SwingCounter swing;

    void Reset() { swing.Reset(); }
    void Update() override;
};
