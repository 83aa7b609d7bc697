// The frame that stands in for the older battle on the field: it reports that it has loaded when it starts,
// and its buttons end the battle won or lost.
#pragma once

#include "engine/core/Behaviour.h"

class BattleContainerSeam : public engine::Behaviour<BattleContainerSeam> {
public:
    static constexpr const char* kTemplate = "BattleContainer";
    void Start() override;
    void Win();
    void Lose();
};
