/*
 * Builds a stretched picture's visible part from two tables worked out once in the constructor:
 * which source columns each output column reads, and the same for rows. Row then combines one row
 * entry with the column entries, either copying pixels or blending first down and then across. The
 * smooth path reuses one scratch buffer between calls, so a single object must not make rows on
 * two threads at once.
 */
#include "engine/render/PartStretch.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

// SDL's nearest stepping: each target pixel takes the source pixel under its centre, in 16.16 steps.
std::vector<PartStretch::Sample> PartStretch::NearestSamples(int source, int target, int first, int count) {
    // Starting half a step in samples at pixel centres: 2 source pixels to 4 give step 32768 and
    // positions 16384, 49152, 81920 and 114688, so pixels 0, 0, 1, 1.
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
std::vector<PartStretch::Sample> PartStretch::LinearSamples(int source, int target, int first, int count) {
    const std::int64_t step =
        static_cast<std::int64_t>((static_cast<std::uint32_t>(source) << 16) / static_cast<std::uint32_t>(target));
    // Half a step less half a pixel, since blending measures from source pixel centres. For 2
    // pixels to 4 the start is -16384, and the four samples are pixel 0 alone, 0 and 1 at weight
    // 32, 0 and 1 at weight 96, then pixel 1 alone.
    const std::int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    std::vector<Sample> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::int64_t at = start + static_cast<std::int64_t>(first + i) * step;
        const int index = static_cast<int>(static_cast<std::uint32_t>(at) >> 16);
        Sample& sample = samples[static_cast<std::size_t>(i)];
        // Must be tested before the index: a negative position turned unsigned gives a huge index,
        // which would pick the last pixel instead of the first.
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

PartStretch::PartStretch(const std::uint8_t* picture, int pictureWidth, const SDL_Rect& source, int width, int height,
                         bool smooth, const SDL_Rect& shown)
    : picture_(picture), pictureWidth_(pictureWidth), source_(source), smooth_(smooth) {
    const auto samples = smooth ? LinearSamples : NearestSamples;
    columns_ = samples(source.w, width, shown.x, shown.w);
    rows_ = samples(source.h, height, shown.y, shown.h);
    if (smooth && !columns_.empty()) {
        // Samples ascend, so the first `from` and the last `to` bound every source column read;
        // four channels are kept for each.
        blended_.resize(static_cast<std::size_t>(columns_.back().to - columns_.front().from + 1) * 4);
    }
}

const std::uint8_t* PartStretch::SourceRow(int y) const {
    return picture_ + (static_cast<std::size_t>(source_.y + y) * pictureWidth_ + source_.x) * 4;
}

std::pair<int, int> PartStretch::PictureRows(int y) const {
    const Sample& down = rows_[static_cast<std::size_t>(y)];
    // Samples count from the top of the source part, so its offset is added to give rows of the
    // whole picture.
    return {source_.y + down.from, source_.y + down.to};
}

void PartStretch::Row(int y, std::uint8_t* out) {
    const Sample& down = rows_[static_cast<std::size_t>(y)];
    std::uint8_t* to = out;
    if (!smooth_) {
        const std::uint8_t* line = SourceRow(down.from);
        for (const Sample& across : columns_) {
            std::memcpy(to, line + across.from * 4, 4);
            to += 4;
        }
        return;
    }
    // Down first, each channel kept at 128 times its size, over the source columns the part reads; then
    // across, dropping the fraction.
    const int firstColumn = columns_.front().from;
    const std::uint8_t* upper = SourceRow(down.from) + firstColumn * 4;
    const std::uint8_t* lower = SourceRow(down.to) + firstColumn * 4;
    const int keepUpper = 128 - down.weight;
    for (std::size_t i = 0; i < blended_.size(); ++i) {
        // The two weights add up to 128, so a channel reaches at most 255 x 128 = 32640, which
        // also fits the signed 16-bit lanes that _mm_madd_epi16 multiplies below.
        blended_[i] = static_cast<std::uint16_t>(upper[i] * keepUpper + lower[i] * down.weight);
    }
    for (const Sample& across : columns_) {
        const std::uint16_t* left = blended_.data() + (across.from - firstColumn) * 4;
        const std::uint16_t* right = blended_.data() + (across.to - firstColumn) * 4;
        const std::uint32_t keepLeft = 128u - static_cast<std::uint32_t>(across.weight);
        const std::uint32_t takeRight = static_cast<std::uint32_t>(across.weight);
#if defined(__SSE2__)
        // As SDL does it: each channel's left and right values side by side, multiplied and added at once.
        __m128i sides = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(left)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(right)));
        // The shift by 14 removes both factors of 128. Channels of 100 and 200 at weight 32 give
        // 12800 x 96 + 25600 x 32 = 2048000, which becomes 125.
        sides = _mm_srli_epi32(_mm_madd_epi16(sides, _mm_set1_epi32(static_cast<int>(takeRight << 16 | keepLeft))), 14);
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

std::vector<std::uint8_t> StretchPart(const std::uint8_t* picture, int pictureWidth, const SDL_Rect& source, int width,
                                      int height, bool smooth, const SDL_Rect& shown) {
    // One object serves all rows, so the sample tables are computed only once.
    PartStretch part(picture, pictureWidth, source, width, height, smooth, shown);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(shown.w) * shown.h * 4);
    for (int y = 0; y < shown.h; ++y) {
        part.Row(y, out.data() + static_cast<std::size_t>(y) * shown.w * 4);
    }
    return out;
}

} // namespace engine
