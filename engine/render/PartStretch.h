// A part of a stretched picture made alone, pixel for pixel as SDL's routines make the whole stretch: its
// 16.16 nearest stepping (SDL_SoftStretch, and the scaled blits) and its bilinear stretch as the SSE2 path
// of SDL_SoftStretchLinear computes it. A picture zoomed far past the screen costs its visible pixels only.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// The rows of `shown`, a rectangle inside width x height, of the part `source` of a picture (RGBA rows of
// `pictureWidth` pixels) stretched to width x height, one at a time; smooth stretches bilinear, else to the
// nearest pixel. The picture stays where it is while rows are taken.
class PartStretch {
public:
    PartStretch(const std::uint8_t* picture, int pictureWidth, const SDL_Rect& source, int width, int height,
                bool smooth, const SDL_Rect& shown);

    // Row `y` of the part (0 its top), shown.w pixels of RGBA into `out`.
    void Row(int y, std::uint8_t* out);
    // The rows of the picture that row `y` of the part is made of (the same one twice when it takes one).
    std::pair<int, int> PictureRows(int y) const;

private:
    // Where a stretched pixel takes its colour along one side: between source pixels `from` and `to`,
    // weighing `to` by `weight` of 128.
    struct Sample {
        int from;
        int to;
        int weight;
    };
    static std::vector<Sample> NearestSamples(int source, int target, int first, int count);
    static std::vector<Sample> LinearSamples(int source, int target, int first, int count);
    const std::uint8_t* SourceRow(int y) const;

    const std::uint8_t* picture_;
    int pictureWidth_;
    SDL_Rect source_;
    bool smooth_;
    std::vector<Sample> columns_;
    std::vector<Sample> rows_;
    // A smooth row blended down, each channel at 128 times its size, over the source columns it reads.
    std::vector<std::uint16_t> blended_;
};

// The pixels (RGBA, rows from the top) of all of `shown` at once.
std::vector<std::uint8_t> StretchPart(const std::uint8_t* picture, int pictureWidth, const SDL_Rect& source, int width,
                                      int height, bool smooth, const SDL_Rect& shown);

} // namespace engine
