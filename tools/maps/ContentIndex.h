// Builds what a map may refer to from the content sources: the map sizes, the character bodies and gfx
// of the art manifests, the encounter regions with the species' rareness, the English text tables.
#pragma once

#include "tools/maps/MapCompiler.h"

#include <filesystem>
#include <string>
#include <vector>

namespace maptool {

struct ContentFolders {
    std::filesystem::path manifests; // the art generator's manifests (*.json)
    std::filesystem::path regions;   // metadata/regions.txt
    std::filesystem::path monsters;  // metadata/monsters.txt
    std::filesystem::path englishTexts;
};

// Throws std::runtime_error naming the file that does not read.
ContentIndex BuildContentIndex(const ContentFolders& folders);

} // namespace maptool
