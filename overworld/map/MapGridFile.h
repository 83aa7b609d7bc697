// Reads the "DATA" array of a map folder's grid file (COLLISIONS, REGIONS, SAND, SPLASH, GRASSES).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MapGridFile {
public:
    MapGridFile() = delete;

    // The entries of "DATA" as integers, in file order; none for a missing file, and none with a log
    // line naming `name` when the text is not a JSON object with a "DATA" array.
    static std::optional<std::vector<int>> Entries(const std::shared_ptr<const std::string>& file, const char* name);
};
