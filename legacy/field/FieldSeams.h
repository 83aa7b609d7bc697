// The frame that stands in for the older menu device on the field: it closes through the field.
#pragma once

#include "engine/core/Behaviour.h"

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
