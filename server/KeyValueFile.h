// The form of a cloud file: a JSON object whose values are all JSON strings.
#pragma once

#include <string_view>

namespace server {

class KeyValueFile {
public:
    // Checks the text as it stands, holding no part of it (a file can be megabytes).
    static bool IsValid(std::string_view text);
};

} // namespace server
