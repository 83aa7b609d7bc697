// Block compression as a graphics card stores it: each 4x4 block keeps two RGB565 end colours with two
// colours between them, and eight alpha levels between its lowest and highest alpha (the BC3 layout).
// Our renderers take RGBA8 only, so every block is decoded straight back: a compressed texture shows
// exactly what the card would show.
#pragma once

#include <cstdint>
#include <vector>

class TextureCompressor {
public:
    TextureCompressor() = delete;

    // `rgba` holds width x height pixels, rows from the top; both sides must be multiples of 4.
    static std::vector<std::uint8_t> Compress(std::vector<std::uint8_t> rgba, int width, int height);
};
