// Per-frame steps that modules outside core (tweens, HTTP polling, audio) hook into the loop.
#pragma once

#include <functional>

namespace engine {

// The loop runs each frame, in this order: input, the systems of phase Early, pending Start calls,
// Update, due delayed calls, the systems of phase Update (routines first), the systems of phase Tweens,
// LateUpdate, the systems of phase Late, and last the end-of-frame work (destroys, scene loads).
enum class FramePhase {
    Early,  // before Start and Update: backends, input, network polling
    Update, // after components' Update and delayed calls; routines run here first
    Tweens, // the tween step
    Late,   // after LateUpdate
};

// Registers a step for the rest of the process; steps of one phase run in ascending order, steps of
// equal order in registration order. A step that throws is logged; the frame goes on.
void RegisterFrameSystem(FramePhase phase, int order, std::function<void()> step);

// Registers a step run by Application::Shutdown after every object is destroyed, so a module drops
// its per-run state (pending tweens, routines, input) and the next run starts clean.
void RegisterShutdownStep(std::function<void()> step);

} // namespace engine
