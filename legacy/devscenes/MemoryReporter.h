// A timer that outlives scene loads and counts 3-second periods; it reports nothing yet. The first one
// created is the instance; it is kept across scene loads.
#pragma once

#include "engine/core/Behaviour.h"

class MemoryReporter : public engine::Behaviour<MemoryReporter> {
public:
    static constexpr float kPeriodSeconds = 3.0f;
    static inline MemoryReporter* instance = nullptr;

    float timer = 3.0f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};
