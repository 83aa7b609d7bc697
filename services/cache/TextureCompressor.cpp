#include "services/cache/TextureCompressor.h"

#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace {

using Pixel = std::array<int, 4>;

// An 8-bit channel as the card keeps it with `bits` bits, expanded back to 8 bits.
int Quantize(int value, int bits) {
    const int levels = (1 << bits) - 1;
    const int stored = (value * levels + 127) / 255;
    return (stored << (8 - bits)) | (stored >> (2 * bits - 8));
}

int Distance(const Pixel& a, const Pixel& b) {
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
        sum += (a[c] - b[c]) * (a[c] - b[c]);
    }
    return sum;
}

// The two end colours: the block's bounding box, turned along the way green and blue vary with red,
// and inset by a sixteenth of its size, which spreads the four colours over the block's real range.
std::array<Pixel, 2> EndColors(const std::array<Pixel, 16>& block) {
    Pixel low{255, 255, 255, 0};
    Pixel high{0, 0, 0, 0};
    Pixel mean{0, 0, 0, 0};
    for (const Pixel& p : block) {
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], p[c]);
            high[c] = std::max(high[c], p[c]);
            mean[c] += p[c];
        }
    }
    for (int c = 0; c < 3; ++c) {
        mean[c] /= 16;
        const int inset = (high[c] - low[c]) / 16;
        low[c] += inset;
        high[c] -= inset;
    }
    for (int c = 1; c < 3; ++c) {
        int covariance = 0;
        for (const Pixel& p : block) {
            covariance += (p[0] - mean[0]) * (p[c] - mean[c]);
        }
        if (covariance < 0) {
            std::swap(low[c], high[c]);
        }
    }
    constexpr std::array<int, 3> kBits = {5, 6, 5};
    for (int c = 0; c < 3; ++c) {
        low[c] = Quantize(low[c], kBits[c]);
        high[c] = Quantize(high[c], kBits[c]);
    }
    return {high, low};
}

void CompressBlock(std::array<Pixel, 16>& block) {
    const auto [first, second] = EndColors(block);
    std::array<Pixel, 4> palette{first, second, first, first};
    for (int c = 0; c < 3; ++c) {
        palette[2][c] = (2 * first[c] + second[c]) / 3;
        palette[3][c] = (first[c] + 2 * second[c]) / 3;
    }
    int alphaLow = 255;
    int alphaHigh = 0;
    for (const Pixel& p : block) {
        alphaLow = std::min(alphaLow, p[3]);
        alphaHigh = std::max(alphaHigh, p[3]);
    }
    std::array<int, 8> alphas{};
    for (int i = 0; i < 8; ++i) {
        alphas[i] = ((7 - i) * alphaHigh + i * alphaLow) / 7;
    }
    for (Pixel& p : block) {
        // The first of the nearest candidates, for colour and for alpha alike.
        int nearest = 0;
        int nearestDistance = Distance(p, palette[0]);
        for (int c = 1; c < 4; ++c) {
            const int distance = Distance(p, palette[c]);
            if (distance < nearestDistance) {
                nearest = c;
                nearestDistance = distance;
            }
        }
        int alpha = alphas[0];
        int alphaDistance = std::abs(alphas[0] - p[3]);
        for (int i = 1; i < 8; ++i) {
            const int distance = std::abs(alphas[i] - p[3]);
            if (distance < alphaDistance) {
                alpha = alphas[i];
                alphaDistance = distance;
            }
        }
        p = {palette[nearest][0], palette[nearest][1], palette[nearest][2], alpha};
    }
}

// Compresses the block rows from pixel row `top` to `bottom` of the picture in place.
void CompressRows(std::vector<std::uint8_t>& rgba, int width, int top, int bottom) {
    const auto at = [&rgba, width](int x, int y) {
        return rgba.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4;
    };
    // Pictures are mostly runs of one colour (clear surroundings, flat fills), and a block of one colour
    // always comes out the same: the last one is remembered.
    std::optional<Pixel> lastFlat;
    Pixel lastFlatResult{};
    for (int by = top; by < bottom; by += 4) {
        for (int bx = 0; bx < width; bx += 4) {
            std::array<Pixel, 16> block{};
            for (int i = 0; i < 16; ++i) {
                std::copy_n(at(bx + i % 4, by + i / 4), 4, block[i].begin());
            }
            const bool flat =
                std::all_of(block.begin(), block.end(), [&block](const Pixel& p) { return p == block[0]; });
            if (flat && lastFlat == block[0]) {
                block.fill(lastFlatResult);
            } else {
                const Pixel color = block[0];
                CompressBlock(block);
                if (flat) {
                    lastFlat = color;
                    lastFlatResult = block[0];
                }
            }
            for (int i = 0; i < 16; ++i) {
                std::copy(block[i].begin(), block[i].end(), at(bx + i % 4, by + i / 4));
            }
        }
    }
}

} // namespace

std::vector<std::uint8_t> TextureCompressor::Compress(std::vector<std::uint8_t> rgba, int width, int height) {
    // Blocks are independent: a large picture is compressed in bands of block rows on the worker threads.
    // The bands are short, so that a thread the system holds up keeps the others waiting for little.
    constexpr int kRowsPerBand = 64;
    const int bands = (height + kRowsPerBand - 1) / kRowsPerBand;
    engine::WorkerPool::ForEach(static_cast<std::size_t>(bands), [&rgba, width, height](std::size_t band) {
        const int top = static_cast<int>(band) * kRowsPerBand;
        CompressRows(rgba, width, top, std::min(top + kRowsPerBand, height));
    });
    return rgba;
}
