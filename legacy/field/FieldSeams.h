// Frames that stand in for the older battle and menu device on the field: the battle frame reports that
// it has loaded when it starts, and its buttons end the battle won or lost; the menu device's frame closes
// through the field.
#pragma once

#include "engine/core/Behaviour.h"

class BattleContainerSeam : public engine::Behaviour<BattleContainerSeam> {
public:
    static constexpr const char* kTemplate = "BattleContainer";
    void Start() override;
    void Win();
    void Lose();
};

// Stands in for the storage box: its exit pops it off the screen stack and tells the healing centre that
// opened it.
class HatcheryContainerSeam : public engine::Behaviour<HatcheryContainerSeam> {
public:
    static constexpr const char* kTemplate = "HatcheryContainer";
    void Exit();
};

class PLinkerContainerSeam : public engine::Behaviour<PLinkerContainerSeam> {
public:
    static constexpr const char* kTemplate = "PLinkerContainer";
    void Exit();
};
