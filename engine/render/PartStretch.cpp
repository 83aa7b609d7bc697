#include "engine/render/PartStretch.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Where a stretched pixel takes its colour along one side: between source pixels `from` and `to`, weighing
// `to` by `weight` of 128.
struct Sample {
    int from;
    int to;
    int weight;
};

// SDL's nearest stepping: each target pixel takes the source pixel under its centre, in 16.16 steps.
std::vector<Sample> NearestSamples(int source, int target, int first, int count) {
    const std::uint64_t step = (static_cast<std::uint64_t>(source) << 16) / static_cast<std::uint64_t>(target);
    std::vector<Sample> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int at = static_cast<int>((step / 2 + static_cast<std::uint64_t>(first + i) * step) >> 16);
        samples[static_cast<std::size_t>(i)] = {at, at, 0};
    }
    return samples;
}

// SDL's bilinear stepping: the first centre rounded as pixman does, pixels before the first source centre
// taking the first pixel and those past the last centre but one taking the last, weights in 1/128.
std::vector<Sample> LinearSamples(int source, int target, int first, int count) {
    const std::int64_t step = static_cast<std::int64_t>((static_cast<std::uint32_t>(source) << 16) /
                                                        static_cast<std::uint32_t>(target));
    const std::int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    std::vector<Sample> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::int64_t at = start + static_cast<std::int64_t>(first + i) * step;
        const int index = static_cast<int>(static_cast<std::uint32_t>(at) >> 16);
        Sample& sample = samples[static_cast<std::size_t>(i)];
        if (at < 0) {
            sample = {0, 0, 0};
        } else if (index > source - 2) {
            sample = {source - 1, source - 1, 0};
        } else {
            sample = {index, index + 1, static_cast<int>(static_cast<std::uint32_t>(at >> 9) & 127)};
        }
    }
    return samples;
}

} // namespace

std::vector<std::uint8_t> StretchPart(const std::uint8_t* picture, int pictureWidth, const SDL_Rect& source,
                                      int width, int height, bool smooth, const SDL_Rect& shown) {
    const auto samples = smooth ? LinearSamples : NearestSamples;
    const std::vector<Sample> columns = samples(source.w, width, shown.x, shown.w);
    const std::vector<Sample> rows = samples(source.h, height, shown.y, shown.h);
    const auto row = [&](int y) {
        return picture + (static_cast<std::size_t>(source.y + y) * pictureWidth + source.x) * 4;
    };
    std::vector<std::uint8_t> out(static_cast<std::size_t>(shown.w) * shown.h * 4);
    std::uint8_t* to = out.data();
    if (!smooth) {
        for (const Sample& down : rows) {
            const std::uint8_t* line = row(down.from);
            for (const Sample& across : columns) {
                std::memcpy(to, line + across.from * 4, 4);
                to += 4;
            }
        }
        return out;
    }
    // Down first, each channel kept at 128 times its size, over the source columns the part reads; then
    // across, dropping the fraction.
    const int firstColumn = columns.front().from;
    const int lastColumn = columns.back().to;
    std::vector<std::uint16_t> blended(static_cast<std::size_t>(lastColumn - firstColumn + 1) * 4);
    for (const Sample& down : rows) {
        const std::uint8_t* upper = row(down.from) + firstColumn * 4;
        const std::uint8_t* lower = row(down.to) + firstColumn * 4;
        const int keepUpper = 128 - down.weight;
        for (std::size_t i = 0; i < blended.size(); ++i) {
            blended[i] = static_cast<std::uint16_t>(upper[i] * keepUpper + lower[i] * down.weight);
        }
        for (const Sample& across : columns) {
            const std::uint16_t* left = blended.data() + (across.from - firstColumn) * 4;
            const std::uint16_t* right = blended.data() + (across.to - firstColumn) * 4;
            const std::uint32_t keepLeft = 128u - static_cast<std::uint32_t>(across.weight);
            const std::uint32_t takeRight = static_cast<std::uint32_t>(across.weight);
#if defined(__SSE2__)
            // As SDL does it: each channel's left and right values side by side, multiplied and added at once.
            __m128i sides = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(left)),
                                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(right)));
            sides = _mm_srli_epi32(_mm_madd_epi16(sides, _mm_set1_epi32(static_cast<int>(takeRight << 16 | keepLeft))),
                                   14);
            sides = _mm_packs_epi32(sides, sides);
            const int pixel = _mm_cvtsi128_si32(_mm_packus_epi16(sides, sides));
            std::memcpy(to, &pixel, 4); // the bytes in order: SSE2 machines are little-endian
#else
            for (int channel = 0; channel < 4; ++channel) {
                to[channel] = static_cast<std::uint8_t>((left[channel] * keepLeft + right[channel] * takeRight) >> 14);
            }
#endif
            to += 4;
        }
    }
    return out;
}

} // namespace engine
