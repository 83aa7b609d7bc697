// Placeholder frames of the skill effects: numbered frame sequences under "FRAMEANIMATIONS/ANIMATIONS/"
// and single stills under "FRAMEANIMATIONS/SPRITES/". Each folder has its own motif, colour and ring of
// sparkles (from its name), every frame a step of its motion, so that a screenshot tells effects apart.
// The pictures carry no text: a player sees them in every skill.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace artgen {

class EffectFrameArt {
public:
    // `section`: "animations" (each "name", "frames", "size", "kind", "color") and "stills" (each "name",
    // "size", "kind", "color"; kind "plain" paints the colour alone).
    static void Expand(const nlohmann::json& section, std::vector<PictureEntry>& out);
};

} // namespace artgen
