// A decimal integer read strictly from outside text: the whole text, nothing before or after it.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

inline std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}
