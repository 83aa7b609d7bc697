// Placeholder frames of the skill effects: numbered frame sequences under "FRAMEANIMATIONS/ANIMATIONS/"
// and single stills under "FRAMEANIMATIONS/SPRITES/". Each folder has its own motif and colour, every
// frame a step of its motion, and the folder's name in small letters in a corner with the frame number,
// so that a screenshot tells which effect and frame is showing.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace artgen {

class EffectFrameArt {
public:
    // `section`: "font" (a TrueType file), "animations" (each "name", "frames", "size", "kind", "color")
    // and "stills" (each "name", "size", "kind", "color"; kind "plain" paints the colour alone, unlabelled).
    static void Expand(const nlohmann::json& section, std::vector<PictureEntry>& out);
};

} // namespace artgen
