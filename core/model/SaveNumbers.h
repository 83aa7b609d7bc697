// Numbers read from save text that need more care than the JSON tree's lenient views give.
#pragma once

#include "engine/codec/Json.h"

class SaveNumbers {
public:
    SaveNumbers() = delete;

    // The real number of `value` (0 when it does not parse), or `fallback` when it is not finite: "NaN" and
    // "Infinity" parse, and would spread into every sum and every save written afterwards.
    static float FiniteFloat(const engine::Json& value, float fallback);
};
