// Ends its object once a given time has been counted (the legacy battle's floating labels use 0.8 s).
#pragma once

#include "engine/core/Behaviour.h"

class DeathTimer : public engine::Behaviour<DeathTimer> {
public:
    float timer = 0.0f;
    float limit = 0.0f;
    bool running = false;

    void Execute(float seconds);
    void Update() override;
};
