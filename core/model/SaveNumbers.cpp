#include "core/model/SaveNumbers.h"

#include <cmath>

float SaveNumbers::FiniteFloat(const engine::Json& value, float fallback) {
    const float number = value.AsFloat();
    return std::isfinite(number) ? number : fallback;
}
