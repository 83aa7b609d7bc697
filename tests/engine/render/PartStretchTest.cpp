// A part of a stretched picture made alone has the very pixels of the same part of SDL's whole stretch:
// bilinear, to the nearest pixel, and as SDL's scaled blit steps, for pictures, parts of them and sizes up
// and down drawn at random, the part shown anywhere in the frame.
#include "engine/render/PartStretch.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// SDL's own whole stretch, in RGBA bytes.
std::vector<std::uint8_t> SdlStretch(std::vector<std::uint8_t>& pixels, int width, int height, const SDL_Rect& part,
                                     int toWidth, int toHeight, int way) {
    std::vector<std::uint8_t> whole(static_cast<std::size_t>(toWidth) * toHeight * 4);
    const bool blit = way == 2;
    // Both surfaces wrap memory they don't own: the caller's pixels and the vector above. Both
    // must outlive the surfaces, and freeing the surfaces leaves the result in place.
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    // For the blit the target's format differs from the source's on purpose of the comparison:
    // between equal formats, without blending, SDL_BlitScaled can pass the work to
    // SDL_SoftStretch, and way 2 would only repeat way 1.
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(whole.data(), toWidth, toHeight, 32, toWidth * 4,
                                                         blit ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32);
    // A surface with an alpha channel starts out blending, which would mix the random alphas with
    // the zeroed target in the blit.
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    const int made = way == 0   ? SDL_SoftStretchLinear(from, &part, to, nullptr)
                     : way == 1 ? SDL_SoftStretch(from, &part, to, nullptr)
                                : SDL_BlitScaled(from, &part, to, nullptr);
    EXPECT_EQ(made, 0) << SDL_GetError();
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
    if (blit) {
        for (std::size_t i = 0; i < whole.size(); i += 4) {
            std::uint32_t word;
            // ARGB8888 is defined on the whole 32-bit word, so shifts find the channels whatever
            // the byte order: 0x80112233 becomes the bytes 11 22 33 80.
            std::memcpy(&word, whole.data() + i, 4);
            const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                                          static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 24)};
            std::memcpy(whole.data() + i, rgba, 4);
        }
    }
    return whole;
}

TEST(PartStretchTest, PartsMatchSdlsWholeStretch) {
    // The fixed seed repeats the same pictures on each run, so a reported mismatch can be
    // reproduced.
    std::mt19937 random(5);
    // Gives 1 to most inclusive, and most must be at least 1 or the remainder divides by zero.
    const auto upTo = [&random](int most) { return 1 + static_cast<int>(random() % static_cast<unsigned>(most)); };
    int mismatches = 0;
    std::string first;
    for (int round = 0; round < 400; ++round) {
        // Mostly small pictures, now and then one stretched far past a screen.
        const bool large = round % 40 == 0;
        const int width = upTo(large ? 900 : 50);
        const int height = upTo(large ? 600 : 50);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
        for (std::uint8_t& byte : pixels) {
            byte = static_cast<std::uint8_t>(random());
        }
        SDL_Rect part{upTo(width) - 1, upTo(height) - 1, 0, 0};
        // The corner is at most width - 1, so at least one column is left: with width 50 and x 49,
        // w can only be 1. The same holds for the height and for the shown part below.
        part.w = upTo(width - part.x);
        part.h = upTo(height - part.y);
        const int toWidth = upTo(large ? 3000 : 250);
        const int toHeight = upTo(large ? 2500 : 250);
        for (int way = 0; way < 3; ++way) {
            const std::vector<std::uint8_t> whole = SdlStretch(pixels, width, height, part, toWidth, toHeight, way);
            SDL_Rect shown{upTo(toWidth) - 1, upTo(toHeight) - 1, 0, 0};
            shown.w = upTo(toWidth - shown.x);
            shown.h = upTo(toHeight - shown.y);
            // The result holds just the shown part, its rows packed without gaps. Ways 1 and 2 ask
            // for the same non-bilinear stretch and differ in which SDL function they are held
            // against.
            const std::vector<std::uint8_t> made =
                StretchPart(pixels.data(), width, part, toWidth, toHeight, way == 0, shown);
            for (int y = 0; y < shown.h; ++y) {
                const std::uint8_t* expected = whole.data() + (static_cast<std::size_t>(shown.y + y) * toWidth + shown.x) * 4;
                if (std::memcmp(made.data() + static_cast<std::size_t>(y) * shown.w * 4, expected,
                                static_cast<std::size_t>(shown.w) * 4) != 0) {
                    if (mismatches++ == 0) {
                        first = "way " + std::to_string(way) + ", " + std::to_string(part.w) + "x" +
                                std::to_string(part.h) + " to " + std::to_string(toWidth) + "x" +
                                std::to_string(toHeight) + ", row " + std::to_string(shown.y + y);
                    }
                    // Leaving at the first bad row counts each stretch once at most, so the total
                    // is out of 1200 stretches, not rows.
                    break;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "first: " << first;
}

} // namespace
} // namespace engine::test
