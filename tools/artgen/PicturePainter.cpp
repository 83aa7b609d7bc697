#include "tools/artgen/PicturePainter.h"

#include "tools/artgen/TextPainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace artgen {

namespace {

// Whether pixel (px, py) of the layer's rectangle belongs to its shape.
bool Covers(const Layer& layer, int px, int py) {
    const int w = layer.rect[2];
    const int h = layer.rect[3];
    if (layer.shape == "rect") {
        return true;
    }
    if (layer.shape == "frame") {
        const int t = layer.thickness;
        return px < t || py < t || px >= w - t || py >= h - t;
    }
    if (layer.shape == "ellipse") {
        // Pixel centres inside the ellipse inscribed in the rectangle, in integer arithmetic.
        const long dx = 2L * px + 1 - w;
        const long dy = 2L * py + 1 - h;
        return dx * dx * h * h + dy * dy * w * w <= 1L * w * w * h * h;
    }
    if (layer.shape == "triangle-right") {
        // Apex at the middle of the right side, base along the left column.
        return std::labs(2L * py + 1 - h) * w <= 1L * h * (w - px);
    }
    // "triangle": apex at the top centre, base along the bottom row; "triangle-down" the other way up.
    const long row = layer.shape == "triangle-down" ? h - 1 - py : py;
    const long half = 1L * w * (row + 1);
    const long offset = std::labs(2L * px + 1 - w) * h;
    return offset <= half;
}

} // namespace

std::vector<std::uint8_t> PicturePainter::Paint(const PictureEntry& picture) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(picture.width) * picture.height * 4, 0);
    for (const Layer& layer : picture.layers) {
        if (layer.shape == "text") {
            TextPainter::Draw(layer, picture.width, picture.height, pixels);
            continue;
        }
        const int x0 = std::max(0, layer.rect[0]);
        const int y0 = std::max(0, layer.rect[1]);
        const int x1 = std::min(picture.width, layer.rect[0] + layer.rect[2]);
        const int y1 = std::min(picture.height, layer.rect[1] + layer.rect[3]);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (Covers(layer, x - layer.rect[0], y - layer.rect[1])) {
                    std::copy(layer.color.begin(), layer.color.end(),
                              pixels.begin() + (static_cast<std::ptrdiff_t>(y) * picture.width + x) * 4);
                }
            }
        }
    }
    return pixels;
}

void PicturePainter::WritePng(const PictureEntry& picture, const std::vector<std::uint8_t>& pixels,
                              const std::string& file) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), picture.width, picture.height, 32,
                                           picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    }
    const int result = IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        throw std::runtime_error("cannot write " + file + ": " + IMG_GetError());
    }
}

} // namespace artgen
