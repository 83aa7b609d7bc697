// Draws the "text" layers of a picture: the text rendered with a TrueType face, centred in the layer's
// rectangle (shrunk until it fits) and blended over what is painted below it.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <cstdint>
#include <vector>

namespace artgen {

class TextPainter {
public:
    // `pixels` holds width x height RGBA pixels, rows from the top. Throws std::runtime_error when the
    // face cannot be opened or the text cannot be drawn.
    static void Draw(const Layer& layer, int width, int height, std::vector<std::uint8_t>& pixels);
};

} // namespace artgen
