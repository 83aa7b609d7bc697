/*
 * Keeps the last fed reading even while disabled; the getters hide it until the gyroscope is
 * enabled.
 */
#include "engine/input/Gyroscope.h"

namespace engine {

void Gyroscope::SetReading(Vector3 rate, Vector3 unbiasedRate, Quaternion attitude) {
    rate_ = rate;
    unbiasedRate_ = unbiasedRate;
    attitude_ = attitude;
}

void Gyroscope::Reset() {
    enabled_ = false;
    SetReading({}, {}, {});
}

} // namespace engine
