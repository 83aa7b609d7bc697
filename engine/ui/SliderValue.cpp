/*
 * Keeps a slider's number within a finite range. Changing the range or the rounding passes the
 * current value through Set again, so it is adjusted to the new rule at once. At only computes a
 * value; storing it takes a call to Set.
 */
#include "engine/ui/SliderValue.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

void SliderValue::SetRange(float minValue, float maxValue) {
    // std::clamp in Set needs the minimum not above the maximum, which this check ensures. Equal
    // bounds are accepted.
    if (!std::isfinite(minValue) || !std::isfinite(maxValue) || maxValue < minValue) {
        Log::Error("[Slider] - refused range " + std::to_string(minValue) + " to " + std::to_string(maxValue));
        return;
    }
    minValue_ = minValue;
    maxValue_ = maxValue;
    Set(value_);
}

void SliderValue::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_);
}

bool SliderValue::Set(float value) {
    float held = std::isfinite(value) ? std::clamp(value, minValue_, maxValue_) : minValue_;
    if (wholeNumbers_) {
        // Halves go away from zero: 2.5 becomes 3.
        held = std::round(held);
    }
    const bool changed = held != value_;
    value_ = held;
    return changed;
}

float SliderValue::normalized() const {
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

float SliderValue::At(float fraction) const {
    const float t = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    return minValue_ + t * (maxValue_ - minValue_);
}

} // namespace engine
