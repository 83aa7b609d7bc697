// Checks a relative path that came from outside before it is joined to a folder we own.
#pragma once

#include <string_view>

namespace engine {

class RelativePath {
public:
    // True for "name" or "folder/name": '/'-separated, non-empty components other than "." and "..",
    // no leading '/', no backslash and no NUL. Anything else could leave the folder it is joined to.
    static bool IsSafe(std::string_view path);
};

} // namespace engine
