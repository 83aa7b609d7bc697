// Cuts a text at every separator; empty pieces are kept ("a,,b" gives "a", "", "b"; "" gives one "").
#pragma once

#include <string_view>
#include <vector>

namespace engine {

inline std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

} // namespace engine
