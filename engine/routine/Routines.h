// Starts and stops routines; steps them once per frame in the loop's Update phase.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"

namespace engine {

class Component;

// A routine runs at once up to its first wait, then is resumed by the frame loop (after Update and
// the delayed calls, before the other Update-phase systems) on the first frame its wait is over.
class Routines {
public:
    // A routine owned by `owner`: stopped when the owner is destroyed or its object leaves the active
    // hierarchy (as when the object is hidden: the routine does not come back on reactivation).
    // Disabling the component alone does not stop it. On an inactive object nothing starts (logged).
    static Task Start(Component& owner, Routine routine);
    // A free-standing cooperative task (services). It is cancelled once `realTimeLimit` seconds of real
    // time have passed since the start (0: no limit), and once `boundTo` reads as none (when given).
    static Task Run(Routine routine, float realTimeLimit = 0.0f, Ref<Object> boundTo = nullptr);
    // Stops every routine owned by `owner`.
    static void StopAll(const Component& owner);
    // Number of routines not yet ended (for tests and diagnostics).
    static int RunningCount();
};

} // namespace engine
