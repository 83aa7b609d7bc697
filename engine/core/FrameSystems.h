// Per-frame steps that modules outside core (tweens, HTTP polling, audio) hook into the loop.
#pragma once

#include <functional>

namespace engine {

// The loop runs each frame, in this order: input, pending Start calls, Update, routines,
// then the systems of phase Update, tweens, LateUpdate, the systems of phase Late, and last the
// end-of-frame work (destroys, scene loads).
enum class FramePhase {
    Early,   // before Start and Update: backends, input, network polling
    Update,  // after components' Update and routines
    Tweens,  // the tween step
    Late,    // after LateUpdate
};

// Registers a step for the rest of the process; steps of one phase run in ascending order.
void RegisterFrameSystem(FramePhase phase, int order, std::function<void()> step);

}  // namespace engine
