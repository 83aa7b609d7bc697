// Draws a bitmap font's characters from TrueType faces onto one sheet (white, alpha for coverage) and
// writes the sheet as PNG with its description in the BMFont text form the game reads.
#pragma once

#include "tools/artgen/FontManifest.h"

#include <filesystem>
#include <string>

namespace artgen {

class FontSheetWriter {
public:
    // Writes `root`/<path>.png and `root`/<path>.fnt; throws std::runtime_error when a face cannot be
    // opened or a file cannot be written.
    static void Write(const FontEntry& font, const std::filesystem::path& root);
};

} // namespace artgen
