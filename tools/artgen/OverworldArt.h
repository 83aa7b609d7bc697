// Art of the map: the tall-grass frames of every grass code, footprints, and the larger still pictures
// (backdrops of the tall and wide maps, bridges, craters, the colour layer, the joystick, the message box).
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace artgen {

class OverworldArt {
public:
    // `section`: "grasses" (folder, code -> colour), "footprints" (folder, name -> colour and whether
    // vertical) and "pictures" (folder, name -> kind, width, height, colour).
    static void Expand(const nlohmann::json& section, std::vector<PictureEntry>& out);
};

} // namespace artgen
