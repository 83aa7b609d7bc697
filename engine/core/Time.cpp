/*
 * Advances the frame clocks, scaled and unscaled side by side, from the delta passed to
 * BeginFrame.
 */
#include "engine/core/Time.h"

#include "engine/log/Log.h"

#include <cmath>
#include <string>

namespace engine {

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("[Engine] Time scale " + std::to_string(scale) + " refused; using 0");
        scale = 0.0f;
    }
    timeScale_ = scale;
}

void Time::Reset() {
    delta_ = scaledDelta_ = time_ = unscaledTime_ = realtime_ = 0.0;
    timeScale_ = 1.0;
    frameCount_ = 0;
    targetFrameRate_ = -1;
}

void Time::BeginFrame(double unscaledDelta, double realtime) {
    ++frameCount_;
    delta_ = unscaledDelta;
    // With a delta of 0.02 and a scale of 0.5, time_ gains 0.01 and unscaledTime_ 0.02; scale 0
    // stops time_ alone.
    scaledDelta_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += scaledDelta_;
    realtime_ = realtime;
}

} // namespace engine
