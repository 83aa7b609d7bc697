// Placeholder pictures of the prize-box screen: each box's body and lid (pictures "<KIND>_ZARNBOX_BODY" and
// "<KIND>_ZARNBOX_LID"), the shadow under a box, the backdrop, its stars and lines, and the frame sequences under
// "gfx/": the glow behind a box ("ZARNBOX_GLOW"), the sparkle over the golden box ("GOLD_ZARNBOX"), the two bursts of
// an opening ("GOLDEN_BOOM", "SILVER_BOOM") and the turning diamond of the prices ("DIAMOND_ICON").
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace artgen {

class PrizeBoxArt {
public:
    // `section`: "boxes" (each "kind", "metal", "trim"), "backdrop" ("color", "stars", "lines"), and the
    // frame sequences "glow", "sparkle", "diamond" and "bursts" (each "name", "frames", "size", "color").
    static void Expand(const nlohmann::json& section, std::vector<PictureEntry>& out);
};

} // namespace artgen
