// Every picture of a species, from one body per species: the battle frames "<folder>/<NAME>/idle|attack|hit/<n>"
// and, when asked, the catalogue picture "<database>/<NAME>" (its resting pose). A body is drawn from the
// species' name and element (outline by element and the element badge's colour; ears, eyes, coat pattern and
// size by name and evolution stage). The pictures carry no text: the screens that need a name show a label.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace artgen {

class MonsterArt {
public:
    struct Species {
        std::string name;
        std::string element;
        int stage = 1; // 1 for the first form of a line, 2 and 3 for its evolutions
    };
    // "NAME,NEXT/LEVEL,LAST/LEVEL,RARENESS,ELEMENT" lines: one evolution line each, NULL for a missing stage.
    // Throws std::runtime_error when the file cannot be read.
    static std::vector<Species> ReadSpecies(const std::filesystem::path& file);

    // `section`: "species" (the species list, relative to `folder`) and the optional "folder", "size", frame
    // counts "idle", "attack" and "hit", "only" (the species to draw, all when absent), "database" (the
    // catalogue pictures' folder) and "databaseSize".
    static void Expand(const nlohmann::json& section, const std::filesystem::path& folder,
                       std::vector<PictureEntry>& out);
};

} // namespace artgen
