// Art of the map's scenery: liquid and ocean frames that tile without seams, clouds, the cave fog, the
// weather particles and flame frames, painted from the manifest section "scenery".
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace artgen {

class SceneryArt {
public:
    // `section`: a list of entries with "path", "kind", "width", "height", "color" and, for animated
    // ones, "frames" (the path then gets the frame number, from 1). Looping kinds end where they begin.
    // Tiling kinds repeat their pattern every width x height pixels; "bleed" adds that many pixels of
    // the repeated pattern on every side, so tiles placed at the pattern's pitch overlap without a gap.
    static void Expand(const nlohmann::json& section, std::vector<PictureEntry>& out);
};

} // namespace artgen
