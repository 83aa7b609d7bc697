// Numbers read from save text that need more care than the JSON tree's lenient views give.
#pragma once

#include "engine/codec/Json.h"

#include <string_view>

class SaveNumbers {
public:
    SaveNumbers() = delete;

    // The real number of `value` (0 when it does not parse), or `fallback` when it is not finite: "NaN" and
    // "Infinity" parse, and would spread into every sum and every save written afterwards.
    static float FiniteFloat(const engine::Json& value, float fallback);
    // The integer of `value` held to [low, high]: a number text past the 64-bit range counts as beyond the
    // bound on its side, a text that is no number as 0. A value held back is logged once, naming `what`,
    // and sets `held` when given.
    static int BoundedInt(const engine::Json& value, int low, int high, std::string_view what, bool* held = nullptr);
};
