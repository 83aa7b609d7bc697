// Name operations used wherever code reads a unit's name.
#pragma once

#include <string>
#include <string_view>

class ProtectedStringExtension {
public:
    ProtectedStringExtension() = delete;

    static std::string ToUpper(std::string_view name);
    // Three-way comparison in the game's culture: letters first compared without case, then lower case
    // before upper case; negative, 0 or positive.
    // Nothing in the game calls these three.
    static int CompareTo(std::string_view name, std::string_view other);
    static bool StartsWith(std::string_view name, std::string_view text);
    static bool Contains(std::string_view name, std::string_view text);
};
