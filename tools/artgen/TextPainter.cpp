/*
 * Paints one text layer into a pixel buffer in three steps: find a letter size that fits, let
 * SDL_ttf render the line, then blend it in pixel by pixel. Opened faces are kept in a cache keyed
 * by file and size, so trying several sizes is costly only the first time.
 */
#include "tools/artgen/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace artgen {

namespace {

constexpr int kSmallestSize = 6;

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

// Faces stay open for the whole run: thousands of pictures share a handful of them.
TTF_Font* Face(const std::string& file, int size) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>> faces;
    auto& face = faces[{file, size}];
    // A failed open leaves an empty entry behind, so a later call for the same face tries again.
    if (!face) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        }
        face.reset(TTF_OpenFont(file.c_str(), size));
        if (!face) {
            throw std::runtime_error("cannot open font " + file + ": " + TTF_GetError());
        }
    }
    return face.get();
}

} // namespace

void TextPainter::Draw(const Layer& layer, int width, int height, std::vector<std::uint8_t>& pixels) {
    if (layer.text.empty()) {
        return;
    }
    TTF_Font* face = nullptr;
    int textWidth = 0;
    // Only the width decides the fit. If even the smallest size is too wide, that face is still
    // used and the text spills evenly over both sides of the rectangle.
    for (int size = layer.size; size >= kSmallestSize; --size) {
        face = Face(layer.font, size);
        if (TTF_SizeUTF8(face, layer.text.c_str(), &textWidth, nullptr) == 0 && textWidth <= layer.rect[2]) {
            break;
        }
    }
    // Rendered opaque on purpose: the layer's own alpha is applied once, in the blend below.
    const SDL_Color color{layer.color[0], layer.color[1], layer.color[2], 255};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(face, layer.text.c_str(), color);
    // Fixes the byte order in memory to R, G, B, A, which the blend indexes directly.
    SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(drawn);
    if (!rgba) {
        throw std::runtime_error("cannot draw the text '" + layer.text + "': " + TTF_GetError());
    }
    const int left = layer.rect[0] + (layer.rect[2] - rgba->w) / 2;
    const int top = layer.rect[1] + (layer.rect[3] - rgba->h) / 2;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            const int px = left + x;
            const int py = top + y;
            // Text may leave its rectangle, but writing outside the picture would run past the
            // buffer or into a neighbouring row.
            if (px < 0 || py < 0 || px >= width || py >= height) {
                continue;
            }
            // Rows are stepped by pitch, since SDL may pad them beyond width x 4 bytes.
            const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            std::uint8_t* dst = pixels.data() + (static_cast<std::size_t>(py) * width + px) * 4;
            const int alpha = src[3] * layer.color[3] / 255;
            for (int c = 0; c < 3; ++c) {
                dst[c] = static_cast<std::uint8_t>((src[c] * alpha + dst[c] * (255 - alpha)) / 255);
            }
            dst[3] = static_cast<std::uint8_t>(std::max<int>(dst[3], alpha));
        }
    }
    SDL_FreeSurface(rgba);
}

} // namespace artgen
