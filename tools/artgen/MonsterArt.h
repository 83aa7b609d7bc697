// Battle frames of every species in the species list: "<folder>/<NAME>/idle|attack|hit/<n>", each species
// drawn from its name and element (body outline by element; colours, ears, eyes, coat pattern and size by
// name and evolution stage). The pictures carry no text: the screens that need a name show it as a label.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

namespace artgen {

class MonsterArt {
public:
    // `section`: "species" (the species list, relative to `folder`) and the optional "folder", "size" and frame counts "idle", "attack" and "hit".
    static void Expand(const nlohmann::json& section, const std::filesystem::path& folder,
                       std::vector<PictureEntry>& out);
};

} // namespace artgen
