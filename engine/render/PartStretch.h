// A part of a stretched picture made alone, pixel for pixel as SDL's routines make the whole stretch: its
// 16.16 nearest stepping (SDL_SoftStretch, and the scaled blits) and its bilinear stretch as the SSE2 path
// of SDL_SoftStretchLinear computes it. A picture zoomed far past the screen costs its visible pixels only.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace engine {

// The pixels (RGBA, rows from the top) of `shown`, a rectangle inside width x height, of the part `source`
// of a picture (RGBA rows of `pictureWidth` pixels) stretched to width x height; smooth stretches bilinear,
// else to the nearest pixel.
std::vector<std::uint8_t> StretchPart(const std::uint8_t* picture, int pictureWidth, const SDL_Rect& source,
                                      int width, int height, bool smooth, const SDL_Rect& shown);

} // namespace engine
