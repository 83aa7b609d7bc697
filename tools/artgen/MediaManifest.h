// The manifest sections that describe whole families of pictures and sounds at once (every species'
// battle frames, walking characters, effect frames, numbered frame sequences and sound effects); each is
// expanded into plain picture and tone entries. The "music" sections belong to tools/music.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace artgen {

class MediaManifest {
public:
    // Reads the sections "monsters", "characters", "overworld", "scenery", "sequences", "prizeBoxes", "effectFrames"
    // and "effects" of `doc`; files they name are read relative to `folder`, the manifest's own.
    static void Expand(const nlohmann::json& doc, const std::filesystem::path& folder, ArtManifest& out);
};

} // namespace artgen
