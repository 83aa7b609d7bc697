// What the sources folder holds: every map source "<id>/map.txt" with its "events.json", and the
// placeholder ids listed one a line in "stubs.txt".
#pragma once

#include "tools/maps/MapSource.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace maptool {

struct MapInput {
    MapSource source;
    std::string events;
    std::string eventsFile;
};

// Reads the map sources of `sources`; each problem is added to `errors`, naming its file (and line) and
// quoting the outside text escaped. The ids of map folders that do not read go to `unreadable`, so that
// what leads into them is not reported again.
std::vector<MapInput> ReadMapInputs(const std::filesystem::path& sources, std::vector<std::string>& errors,
                                    std::set<int>* unreadable = nullptr);

// A map id: a whole decimal number from 1 up that fits an int, and nothing else.
bool ParseMapId(std::string_view text, int& id);

} // namespace maptool
