// The frame that stands in for the older menu device on the field: it closes through the field.
#pragma once

#include "engine/core/Behaviour.h"

class PLinkerContainerSeam : public engine::Behaviour<PLinkerContainerSeam> {
public:
    static constexpr const char* kTemplate = "PLinkerContainer";
    void Exit();
};
