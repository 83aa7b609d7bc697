// The selection frame of the legacy database and storage screens: pulses in size, 0.0014 a frame, 14
// frames growing and 14 shrinking.
#pragma once

#include "engine/core/Behaviour.h"
#include "legacy/widgets/SwingCounter.h"

class DatabaseSelector : public engine::Behaviour<DatabaseSelector> {
public:
    // `forward` is growing.
    SwingCounter swing;

    void Reset() { swing.Reset(); }
    void Update() override;
};
