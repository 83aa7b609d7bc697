// What a routine can wait for besides objects with IsDone() and other routines.
#pragma once

namespace engine {

// Resumes at the next frame's routine step.
struct NextFrame {};

// Resumes once this many seconds of unscaled time have passed (ignores the time scale).
struct UnscaledSeconds {
    float seconds = 0.0f;
};

} // namespace engine
