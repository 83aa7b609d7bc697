// Block compression as the card would show it: the pixels of a known picture, flat blocks, and a tall
// picture compressed in bands.
#include "services/cache/TextureCompressor.h"

#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>
#include <zlib.h>

namespace {

constexpr int kSize = 64;

// Rows 0-15: flat blocks of two alternating colours; 16-31: clear; 32-47: seeded noise; 48-63: gradients.
std::vector<std::uint8_t> MixedPicture() {
    std::vector<std::uint8_t> rgba(kSize * kSize * 4);
    std::mt19937 random(2024);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            std::uint8_t* p = &rgba[(y * kSize + x) * 4];
            if (y < 16) {
                const bool first = (x / 4) % 2 == 0;
                p[0] = first ? 200 : 10;
                p[1] = first ? 120 : 250;
                p[2] = 33;
                p[3] = first ? 255 : 128;
            } else if (y < 32) {
                p[0] = p[1] = p[2] = p[3] = 0;
            } else if (y < 48) {
                for (int c = 0; c < 4; ++c) {
                    p[c] = static_cast<std::uint8_t>(random());
                }
            } else {
                p[0] = static_cast<std::uint8_t>(x * 4);
                p[1] = static_cast<std::uint8_t>(y * 4);
                p[2] = static_cast<std::uint8_t>((x + y) * 2);
                p[3] = static_cast<std::uint8_t>(255 - x * 2);
            }
        }
    }
    return rgba;
}

TEST(TextureCompressorTest, KnownPictureKeepsItsCompressedPixels) {
    // The checksum of what the first version of the compressor made of this picture: a faster one must
    // give the same pixels, since saved screenshots and effect frames were made with it.
    const auto out = TextureCompressor::Compress(MixedPicture(), kSize, kSize);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(kSize * kSize * 4));
    EXPECT_EQ(crc32(0, out.data(), static_cast<uInt>(out.size())), 0x56ada8daul);
}

TEST(TextureCompressorTest, AFlatBlockComesOutFlatAndTheSameWhereverItIs) {
    const auto out = TextureCompressor::Compress(MixedPicture(), kSize, kSize);
    const auto pixel = [&out](int x, int y) {
        const std::uint8_t* p = &out[(y * kSize + x) * 4];
        return std::vector<std::uint8_t>(p, p + 4);
    };
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < 16; ++y) {
            // Blocks of one colour, alternating with blocks of the other along each row.
            EXPECT_EQ(pixel(x, y), pixel(x % 8, 0)) << x << ", " << y;
        }
        EXPECT_EQ(pixel(x, 20), (std::vector<std::uint8_t>{0, 0, 0, 0})) << x;
    }
}

TEST(TextureCompressorTest, ABandedPictureComesOutAsItsRowsWouldAlone) {
    // A picture of several bands and a short last one, the mixed picture's rows over and over: every row
    // comes out as that row of the mixed picture does, whether the bands are shared by the caller's batch or
    // by the batch of work started on a worker.
    constexpr int kHeight = 3 * kSize + 8;
    const std::vector<std::uint8_t> mixed = MixedPicture();
    std::vector<std::uint8_t> tall;
    for (int y = 0; y < kHeight; ++y) {
        const auto row = mixed.begin() + (y % kSize) * kSize * 4;
        tall.insert(tall.end(), row, row + kSize * 4);
    }
    const auto alone = TextureCompressor::Compress(mixed, kSize, kSize);
    std::vector<std::uint8_t> startedOut;
    engine::WorkerPool::Start([&] { startedOut = TextureCompressor::Compress(tall, kSize, kHeight); }).get();
    for (const auto& [where, out] : {std::pair{"caller", TextureCompressor::Compress(tall, kSize, kHeight)},
                                     std::pair{"started work", startedOut}}) {
        ASSERT_EQ(out.size(), tall.size()) << where;
        for (int y = 0; y < kHeight; ++y) {
            const auto row = out.begin() + y * kSize * 4;
            const auto expected = alone.begin() + (y % kSize) * kSize * 4;
            EXPECT_TRUE(std::equal(row, row + kSize * 4, expected)) << where << ", row " << y;
        }
    }
}

} // namespace
