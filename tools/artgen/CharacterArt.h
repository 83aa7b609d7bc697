// Walking characters of the map: "<folder>/<name>/<DIRECTION>/<ANIMATION>/<n>" for people and pets, each
// drawn from its name (clothes or fur colour, hair, ears) and facing its direction, legs stepping per frame.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace artgen {

class CharacterArt {
public:
    // `section`: "folder", "people" and "pets" (character names), "animations" (name -> frame count).
    static void Expand(const nlohmann::json& section, std::vector<PictureEntry>& out);
};

} // namespace artgen
