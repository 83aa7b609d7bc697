// The device gyroscope. Desktops have none: every reading stays zero unless a backend or a test feeds one.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/input/Quaternion.h"

namespace engine {

// Readings are zero while the gyroscope is disabled, as on a device without one.
class Gyroscope {
public:
    static bool enabled() { return enabled_; }
    static void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Radians per second about each axis; the unbiased rate has the drift of the sensor taken out.
    static Vector3 rotationRate() { return enabled_ ? rate_ : Vector3{}; }
    static Vector3 rotationRateUnbiased() { return enabled_ ? unbiasedRate_ : Vector3{}; }
    static Quaternion attitude() { return enabled_ ? attitude_ : Quaternion{}; }

    // Feeding, for backends and scripted input.
    static void SetReading(Vector3 rate, Vector3 unbiasedRate, Quaternion attitude);
    // Disabled, with zero readings (a new run).
    static void Reset();

private:
    static inline bool enabled_ = false;
    static inline Vector3 rate_{};
    static inline Vector3 unbiasedRate_{};
    static inline Quaternion attitude_{};
};

} // namespace engine
