// Numbered frame sequences of effects and scenery ("<path><n>" for n from 1): rings that open or close,
// bursts, beams, speech bubbles, swaying grass, dust puffs, shimmering liquids, sparkles and glinting traps,
// each frame a step of its motion.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace artgen {

class SequenceArt {
public:
    // `entry`: "path" (the frame path before the number), "frames", "width", "height", "kind", "color",
    // and for bubbles "text" and "font".
    static void Expand(const nlohmann::json& entry, std::vector<PictureEntry>& out);
};

} // namespace artgen
