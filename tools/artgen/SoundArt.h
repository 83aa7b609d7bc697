// Generated sound effects: every clip name of an "effects" section is synthesised from the recipe its
// name chooses (EffectRecipes), so a new name needs no more than its place in a manifest. Music is made
// by tools/music.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace artgen {

class SoundArt {
public:
    // `section`: "folder", "clips", and the optional "rate" (22050 by default).
    static void ExpandEffects(const nlohmann::json& section, std::vector<ToneEntry>& out);
};

} // namespace artgen
