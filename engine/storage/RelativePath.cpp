// Component-by-component check of a relative path.
#include "engine/storage/RelativePath.h"

namespace engine {

bool RelativePath::IsSafe(std::string_view path) {
    if (path.empty() || path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        // Without a further '/', the count is npos and the component is the rest of the path.
        std::string_view component = path.substr(start, end == std::string_view::npos ? end : end - start);
        // An empty component covers a leading, doubled or trailing '/': "a/" ends with start at 2,
        // which leaves "" to check.
        if (component.empty() || component == "." || component == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

} // namespace engine
