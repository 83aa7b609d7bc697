// The indented text form of the node tree, the layout of the older screens' save: "{ ", each member on its
// own line after ", ", indented two blanks per level, and the closing bracket on a line of its own at the
// members' indentation.
#pragma once

#include "engine/codec/Json.h"

#include <string>

namespace engine {

class JsonIndentedWriter {
public:
    JsonIndentedWriter() = delete;

    // Keys and texts are escaped as the compact form escapes them, so every written text parses again.
    static std::string Write(const Json& node);

private:
    static void Append(std::string& out, const Json& node, int depth);
};

} // namespace engine
