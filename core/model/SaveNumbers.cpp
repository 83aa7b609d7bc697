/*
 * Turns save text into numbers the game can hold. Reals are checked for being finite; integers are
 * first read as 64-bit values, with oversized texts pinned to the end of that range, and then
 * clamped to the caller's bounds, so an oversized number lands on the correct side.
 */
#include "core/model/SaveNumbers.h"

#include "core/model/SaveReadLog.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

float SaveNumbers::FiniteFloat(const engine::Json& value, float fallback) {
    const float number = value.AsFloat();
    return std::isfinite(number) ? number : fallback;
}

namespace {

// The number of an integer text that may lie past the 64-bit range: such a text becomes the range's end.
std::int64_t WideInteger(std::string_view text) {
    std::int64_t number = 0;
    if (engine::NumberText::ParseLong(text, number)) {
        return number;
    }
    const std::string trimmed = engine::Utf8::Trim(text);
    const bool negative = trimmed.starts_with('-');
    const std::string_view digits = std::string_view(trimmed).substr(negative || trimmed.starts_with('+') ? 1 : 0);
    // Reached when the parse failed: a lone sign or any character that is no digit makes the text
    // count as 0.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

} // namespace

int SaveNumbers::BoundedInt(const engine::Json& value, int low, int high, std::string_view what, bool* held) {
    const std::int64_t number = WideInteger(value.Value());
    // `low` must not exceed `high`, as std::clamp requires. With bounds 0 to 99, a text of 250
    // gives 99.
    const int bounded = static_cast<int>(std::clamp<std::int64_t>(number, low, high));
    if (bounded != number) {
        SaveReadLog::Warning("[VelkSaveData] The save's " + std::string(what) + " " + value.Value() + " lies outside " +
                             std::to_string(low) + " to " + std::to_string(high) + "; read as " +
                             std::to_string(bounded));
        // The flag is set but not cleared here, so one flag can gather the outcome of several
        // reads.
        if (held) {
            *held = true;
        }
    }
    return bounded;
}
