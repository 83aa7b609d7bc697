// Splits a text at every occurrence of a separator; empty parts are kept, so "a,,b," gives four parts.
// Header-only: the game server splits the online API's request texts the way the game splits replies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

} // namespace engine
