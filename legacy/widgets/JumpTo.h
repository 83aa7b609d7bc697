// The hop of a creature sprite across the legacy battle field: a fixed step a frame in x, an arc in y
// (a short hop under 200 units is a low dodge), then a snap onto the target and a report. A speed of 0 or
// less snaps on the next frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

class BattleScreenReports;

class JumpTo : public engine::Behaviour<JumpTo> {
public:
    BattleScreenReports* battleScreenController = nullptr;
    engine::Vector3 source;
    engine::Vector3 target;
    bool leftToRight = false;
    // Horizontal distance left, in units.
    int steps = 0;
    int halfSteps = 0;
    bool running = false;
    // Units per frame.
    int speed = 0;
    // Set by the owner before Execute, handed back at the end.
    bool returning = false;
    bool evading = false;

    void Execute(float x, float y, float z, int unitsPerFrame);
    void Update() override;
};
