// The loop's side of FrameSystems.h. Internal to engine/core.
#pragma once

#include "engine/core/FrameSystems.h"

namespace engine {

void RunFrameSystems(FramePhase phase);
void RunShutdownSteps();

} // namespace engine
