// Our PNG decoder against SDL_image on pictures of every colour type, bit depth, transparency chunk and
// interlace the format allows: both must give the same RGBA pixels.
#include "engine/render/PngDecoder.h"

#include "engine/render/PngHeader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace engine::test {
namespace {

// Random samples are written out as a PNG file in memory, and the RGBA pixels they stand for are
// worked out from the same samples without decoding anything. The decoder's output is compared
// with those pixels and, where SDL_image can be relied on, with its result too. A format row
// steers both the writing and the expected pixels, so a new kind of picture needs support in both
// halves of WritePng. The last test asks for a wrong size and damages one such file.
struct Format {
    const char* name;
    int colorType; // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    int depth;
    bool transparency; // a tRNS chunk (a palette with alphas, or one transparent colour)
    bool interlaced;
};

// Samples stored per pixel. A palette picture has one, its index, and so falls under the default
// with grey.
int Channels(int colorType) {
    switch (colorType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

// Appends a big-endian length, the four letters of the type, the data and a checksum. The length
// counts the data alone: 13 bytes of header give 00 00 00 0D.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    const auto size = static_cast<std::uint32_t>(data.size());
    for (int i = 3; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    }
    // The checksum covers the type and the data but not the length, so its start is noted only
    // after the length is written.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const auto crc = static_cast<std::uint32_t>(crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start)));
    for (int i = 3; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    }
}

struct Picture {
    std::vector<std::uint8_t> png;
    // What the format's rules make of it: samples widened or cut to 8 bits, palette entries looked up,
    // the transparent colour (compared at full depth) and palette alphas applied.
    std::vector<std::uint8_t> rgba;
};

// Sixteen bits keep their high byte. Smaller depths are scaled so that the largest sample gives
// 255: 7 at depth 4 is 7 * 255 / 15 = 119. The division is exact because 1, 3, 15 and 255 all
// divide 255.
int ToEightBits(int sample, int depth) {
    return depth == 16 ? sample >> 8 : sample * 255 / ((1 << depth) - 1);
}

// A width x height picture of random samples of `format` (rows unfiltered; Adam7 passes when interlaced).
Picture WritePng(const Format& format, int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    const int channels = Channels(format.colorType);
    const int maxSample = (1 << format.depth) - 1;
    // One entry per pixel, row by row from the top, each holding that pixel's samples in channel
    // order.
    std::vector<std::vector<int>> samples(static_cast<std::size_t>(width) * height, std::vector<int>(channels));
    // Depth 1 gives 2 entries, depth 4 gives 16, and depth 8 stops at 200. Indexes are drawn below
    // this size, so each one has a colour in the palette.
    const int paletteSize = format.colorType == 3 ? std::min(maxSample + 1, 200) : 0;
    for (auto& pixel : samples) {
        for (int& sample : pixel) {
            sample = format.colorType == 3 ? static_cast<int>(random() % paletteSize)
                                           : static_cast<int>(random() % (maxSample + 1));
        }
    }
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Bytes 10 and 11, the compression and filter methods, stay 0, the only value the format
    // defines for them.
    std::vector<std::uint8_t> header(13);
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        header[4 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    header[8] = static_cast<std::uint8_t>(format.depth);
    header[9] = static_cast<std::uint8_t>(format.colorType);
    header[12] = format.interlaced ? 1 : 0;
    PutChunk(png, "IHDR", header);
    std::vector<std::uint8_t> palette(static_cast<std::size_t>(paletteSize) * 3);
    std::vector<std::uint8_t> alphas;
    if (format.colorType == 3) {
        for (auto& entry : palette) {
            entry = static_cast<std::uint8_t>(random());
        }
        PutChunk(png, "PLTE", palette);
    }
    if (format.transparency && format.colorType == 3) {
        // Fewer alphas than colours are allowed, and the entries past the end are opaque. With 16
        // colours there are 8 alphas, so index 8 and up must come out as 255.
        alphas.resize(static_cast<std::size_t>(paletteSize) / 2);
        for (auto& alpha : alphas) {
            alpha = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random());
        }
        PutChunk(png, "tRNS", alphas);
    } else if (format.transparency) {
        // The colour of the first pixel becomes transparent, 16 bits a channel.
        std::vector<std::uint8_t> key;
        // One value for grey or three for RGB, always two bytes each, high byte first: a sample of
        // 200 at depth 8 is written as 0, 200.
        for (int sample : samples.front()) {
            key.push_back(static_cast<std::uint8_t>(sample >> 8));
            key.push_back(static_cast<std::uint8_t>(sample));
        }
        PutChunk(png, "tRNS", key);
    }
    // Adam7 passes (start x, start y, step x, step y), or the whole picture as one pass.
    const std::vector<std::array<int, 4>> passes =
        format.interlaced ? std::vector<std::array<int, 4>>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                          : std::vector<std::array<int, 4>>{{0, 0, 1, 1}};
    std::vector<std::uint8_t> raw;
    for (const auto& [x0, y0, dx, dy] : passes) {
        // A pass with no columns must leave out its filter bytes as well. At 1 x 1 the second
        // pass, starting at x 4, is skipped here, while the third, starting at y 4, already ends
        // in the row loop.
        if (x0 >= width) {
            continue;
        }
        for (int y = y0; y < height; y += dy) {
            // Each row opens with its filter type, and 0 means the bytes follow as they are.
            raw.push_back(0);
            // Reset for each row, because rows start on a whole byte.
            int bits = 0;
            std::uint32_t pending = 0;
            for (int x = x0; x < width; x += dx) {
                for (int sample : samples[static_cast<std::size_t>(y) * width + x]) {
                    // Samples are packed from the high bits down: 0xA then 0xB at depth 4 make
                    // 0xAB. Bits already written stay above the pending ones and are dropped by
                    // the cast to a byte.
                    pending = (pending << format.depth) | static_cast<std::uint32_t>(sample);
                    bits += format.depth;
                    // A loop, since one 16-bit sample fills two bytes.
                    while (bits >= 8) {
                        bits -= 8;
                        raw.push_back(static_cast<std::uint8_t>(pending >> bits));
                    }
                }
            }
            // A row of 13 one-bit pixels leaves 5 bits after its first byte; they move up by 3 and
            // zeros fill the rest.
            if (bits > 0) {
                raw.push_back(static_cast<std::uint8_t>(pending << (8 - bits)));
            }
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    // compressBound gave only an upper limit, and compress has since put the true length in
    // packedSize. Without the cut, the spare zeros would end up inside the IDAT chunk.
    packed.resize(packedSize);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});

    std::vector<std::uint8_t> rgba;
    for (const auto& pixel : samples) {
        std::array<int, 4> out{};
        if (format.colorType == 3) {
            const auto index = static_cast<std::size_t>(pixel[0]);
            out = {palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2],
                   index < alphas.size() ? alphas[index] : 255};
        } else {
            const bool grey = format.colorType == 0 || format.colorType == 4;
            for (int c = 0; c < 3; ++c) {
                // Grey repeats its single level in all three colours, so the alpha of a grey and
                // alpha pixel is never taken for a colour.
                out[c] = ToEightBits(pixel[grey ? 0 : c], format.depth);
            }
            const bool hasAlpha = format.colorType == 4 || format.colorType == 6;
            // Alpha is the last sample where there is one. Otherwise each pixel equal to the first
            // one turns transparent, not the first alone.
            out[3] = hasAlpha ? ToEightBits(pixel.back(), format.depth)
                              : (format.transparency && pixel == samples.front() ? 0 : 255);
        }
        rgba.insert(rgba.end(), out.begin(), out.end());
    }
    return {png, rgba};
}

// Gives tightly packed RGBA rows, or an empty vector when decoding or converting fails, which then
// shows up as a mismatch in the comparison.
std::vector<std::uint8_t> DecodeWithSdl(const std::vector<std::uint8_t>& png) {
    SDL_RWops* stream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* decoded = IMG_LoadPNG_RW(stream);
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here. The stream reads the PNG bytes
    // in place and needs them only until the load is done.
    SDL_RWclose(stream);
    SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(decoded);
    std::vector<std::uint8_t> pixels;
    if (rgba) {
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by pitch, which may be wider than the w * 4 bytes copied from each.
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            pixels.insert(pixels.end(), row, row + rgba->w * 4);
        }
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

// SDL_image gives wrong colours for a grey picture with a transparent grey level, so that case is
// compared with the format's rules only.
TEST(PngDecoderTest, GivesTheFormatsPixelsLikeSdlImageForEveryColourTypeDepthAndInterlace) {
    const Format formats[] = {
        {"grey 1", 0, 1, false, false},
        {"grey 2", 0, 2, false, false},
        {"grey 4", 0, 4, false, true},
        {"grey 8", 0, 8, false, false},
        {"grey 8 key", 0, 8, true, false},
        {"grey 16", 0, 16, false, true},
        {"rgb 8", 2, 8, false, false},
        {"rgb 8 key", 2, 8, true, true},
        {"rgb 16", 2, 16, false, false},
        {"palette 1", 3, 1, false, false},
        {"palette 4", 3, 4, true, false},
        {"palette 8", 3, 8, false, true},
        {"palette 8 alphas", 3, 8, true, false},
        {"grey alpha 8", 4, 8, false, false},
        {"grey alpha 16", 4, 16, false, true},
        {"rgba 8", 6, 8, false, false},
        {"rgba 8 interlaced", 6, 8, false, true},
        {"rgba 16", 6, 16, false, false},
    };
    unsigned seed = 11;
    for (const Format& format : formats) {
        // Odd sizes leave partial bytes at row ends and empty Adam7 passes.
        for (const auto& [width, height] : {std::pair{13, 7}, std::pair{1, 1}, std::pair{64, 33}}) {
            // A new seed for each picture varies the samples, yet they are the same from run to
            // run.
            const Picture picture = WritePng(format, width, height, ++seed);
            const auto ours = PngDecoder::DecodeRgba(picture.png, width, height);
            ASSERT_TRUE(ours.has_value()) << format.name;
            EXPECT_TRUE(*ours == picture.rgba) << format.name << " " << width << " x " << height;
            if (format.colorType != 0 || !format.transparency) {
                EXPECT_TRUE(*ours == DecodeWithSdl(picture.png)) << format.name << " " << width << " x " << height;
            }
        }
    }
}

TEST(PngDecoderTest, DamagedDataAndWrongSizesAreRefusedWithAReason) {
    const auto png = WritePng({"rgba", 6, 8, false, false}, 16, 16, 5).png;
    std::string reason;
    // The file is sound and 16 x 16; only the height asked for is wrong.
    EXPECT_FALSE(PngDecoder::DecodeRgba(png, 16, 17, &reason).has_value());
    EXPECT_EQ(reason, "size differs from the header");

    // Random samples hardly compress, so half of the file ends inside the IDAT chunk, whose length
    // promises more bytes than are left.
    const std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    // Emptied before each attempt, so that the text of an earlier refusal can't satisfy the check.
    reason.clear();
    EXPECT_FALSE(PngDecoder::DecodeRgba(cut, 16, 16, &reason).has_value());
    EXPECT_FALSE(reason.empty());

    auto flipped = png;
    // The IEND chunk takes the last 12 bytes and the IDAT checksum the 4 before them, so the 20th
    // byte from the end still belongs to the IDAT data.
    flipped[flipped.size() - 20] ^= 0x5A; // inside the compressed rows: the chunk checksum no longer matches
    reason.clear();
    EXPECT_FALSE(PngDecoder::DecodeRgba(flipped, 16, 16, &reason).has_value());
    EXPECT_FALSE(reason.empty());
}

} // namespace
} // namespace engine::test
