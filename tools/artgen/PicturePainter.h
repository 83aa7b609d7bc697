// Paints a picture's layers into an RGBA buffer and writes it as PNG.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <string>
#include <vector>

namespace artgen {

class PicturePainter {
public:
    // Rows from the top, four bytes per pixel.
    static std::vector<std::uint8_t> Paint(const PictureEntry& picture);
    // Throws std::runtime_error when the file cannot be written.
    static void WritePng(const PictureEntry& picture, const std::vector<std::uint8_t>& pixels, const std::string& file);
};

} // namespace artgen
