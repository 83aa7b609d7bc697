// A shadow that breathes: it grows to 1.1 and back in 0.22 s each way, over and over.
#pragma once

#include "engine/core/Behaviour.h"

// Nothing in the game adds this component.
class MonsterShadowGrow : public engine::Behaviour<MonsterShadowGrow> {
public:
    static constexpr int kRepeats = 999999;

    void Start() override;
};
