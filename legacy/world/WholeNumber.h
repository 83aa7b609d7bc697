// A decimal integer read from outside text (blanks around allowed, see NumberText::ParseInt); none when
// the text is anything else or does not fit.
#pragma once

#include "engine/codec/NumberText.h"

#include <cstdint>
#include <optional>
#include <string_view>

inline std::optional<int> WholeNumber(std::string_view text) {
    std::int32_t value = 0;
    return engine::NumberText::ParseInt(text, value) ? std::optional<int>(value) : std::nullopt;
}
