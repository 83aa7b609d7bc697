// PNG bytes to textures and sprites: headers are checked before decoding, damaged files fail with a log line.
#include "RenderFixture.h"
#include "engine/log/LogCapture.h"
#include "engine/render/PngHeader.h"
#include "engine/render/Sprite.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <zlib.h>

namespace engine::test {
namespace {

// Each call reads the file again, so a test can damage its bytes without touching those of
// another.
std::vector<std::uint8_t> SheetBytes() {
    return ReadFileBytes(std::string(VELK_GENERATED_ASSETS_DIR) + "/Velk/PROJECT/resources/test/sheet.png");
}

// PNG stores its numbers with the highest byte first: 8192, which is 0x2000, becomes 00 00 20 00.
// The four bytes from the given place must already exist, as nothing is checked or grown.
void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
}

// Writes an IHDR field and fixes the chunk's checksum, so only the field itself is wrong.
void SetHeaderField(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int width = 4) {
    // Width and height take four bytes; bit depth, colour type and interlace method take one each.
    if (width == 4) {
        PutBigEndian(bytes, at, value);
    } else {
        bytes[at] = static_cast<std::uint8_t>(value);
    }
    // The checksum covers the chunk's type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12, with the result stored right behind them at 29.
    PutBigEndian(bytes, 29, static_cast<std::uint32_t>(crc32(crc32(0L, nullptr, 0), bytes.data() + 12, 17)));
}

TEST(TextureTest, GeneratedPictureDecodesToRgbaRowsFromTheTop) {
    const auto texture = Texture::FromPng(SheetBytes(), FilterMode::Bilinear, "sheet");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Height(), 32);
    EXPECT_EQ(texture->Filter(), FilterMode::Bilinear);
    EXPECT_EQ(texture->PixelAt(0, 0), kYellow);
    EXPECT_EQ(texture->PixelAt(63, 31), kMagenta);
}

TEST(TextureTest, DamagedHeadersFailWithALogLineAndNoDecoding) {
    struct Damage {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> apply;
    };
    // Offsets count from the start of the file: the signature fills 0 to 7, the IHDR length 8 to
    // 11, its type 12 to 15, the width starts at 16 and the height at 20. Changing the length
    // leaves the checksum matching, since it is not covered. Depth 3, colour type 5 and interlace
    // method 2 are values PNG does not define.
    const Damage damages[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"cut inside the header", [](auto& b) { b.resize(20); }},
        {"signature", [](auto& b) { b[1] = 'X'; }},
        {"first chunk not IHDR", [](auto& b) { b[12] = 'X'; }},
        {"IHDR length", [](auto& b) { PutBigEndian(b, 8, 14); }},
        {"checksum", [](auto& b) { b[30] ^= 0xFF; }},
        {"zero width", [](auto& b) { SetHeaderField(b, 16, 0); }},
        {"huge width", [](auto& b) { SetHeaderField(b, 16, 0x7FFFFFFF); }},
        {"huge height", [](auto& b) { SetHeaderField(b, 20, PngHeader::kMaxSide + 1); }},
        {"too many pixels", [](auto& b) { SetHeaderField(b, 16, 8192), SetHeaderField(b, 20, 8192); }},
        {"bit depth", [](auto& b) { SetHeaderField(b, 24, 3, 1); }},
        {"colour type", [](auto& b) { SetHeaderField(b, 25, 5, 1); }},
        {"interlace method", [](auto& b) { SetHeaderField(b, 28, 2, 1); }},
    };
    for (const Damage& damage : damages) {
        std::vector<std::uint8_t> bytes = SheetBytes();
        damage.apply(bytes);
        EXPECT_FALSE(PngHeader::Read(bytes).has_value()) << damage.what;
        // Every entry uses the same texture name, so a new capture each round keeps an earlier
        // entry's line from passing for this one.
        LogCapture log;
        EXPECT_EQ(Texture::FromPng(bytes, FilterMode::Point, "damaged"), nullptr) << damage.what;
        // This wording belongs to a refused header; a picture that fails later, in decoding, logs
        // "could not be decoded" instead.
        EXPECT_TRUE(log.Contains("[Texture] - 'damaged' is not a usable PNG")) << damage.what;
    }
}

TEST(TextureTest, ValidHeaderWithDamagedPixelDataFailsWithALogLine) {
    std::vector<std::uint8_t> bytes = SheetBytes();
    ASSERT_TRUE(PngHeader::Read(bytes).has_value());
    // The signature and the whole IHDR chunk take 8 + 25 = 33 bytes, so the header stays whole and
    // only 7 bytes of what follows are left.
    bytes.resize(40);
    LogCapture log;
    EXPECT_EQ(Texture::FromPng(bytes, FilterMode::Point, "cut"), nullptr);
    EXPECT_TRUE(log.Contains("[Texture] - 'cut' could not be decoded"));
}

// Pixels put off until first read are made once, whichever threads ask at the same time, and every reader
// sees them: the size is known before.
TEST(TextureTest, PutOffPixelsAreMadeOnceOnFirstRead) {
    // Atomic because the function that makes the pixels may run on any of the reader threads.
    std::atomic<int> made{0};
    const Texture texture("later", 4, 2,
                          [&made] {
                              ++made;
                              std::vector<std::uint8_t> rgba(4 * 2 * 4, 0xFF);
                              rgba[3] = 0x80; // pixel (0, 0) half clear
                              return rgba;
                          },
                          FilterMode::Point);
    EXPECT_EQ(texture.Width(), 4);
    EXPECT_EQ(texture.Height(), 2);
    // Asking for the size must not make the pixels.
    EXPECT_EQ(made, 0);
    std::vector<std::thread> readers;
    std::atomic<int> opaqueCorners{0};
    for (int i = 0; i < 8; ++i) {
        // Each thread adds 1 if it sees the opaque corner, so a total of 8 means that no reader
        // got missing or half-made pixels.
        readers.emplace_back([&texture, &opaqueCorners] { opaqueCorners += texture.PixelAt(3, 1) == 0xFFFFFFFFu; });
    }
    // The threads hold references to locals of this test and have to end before the counts are
    // read.
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(made, 1);
    EXPECT_EQ(opaqueCorners, 8);
    EXPECT_EQ(texture.PixelAt(0, 0), 0xFFFFFF80u);
    EXPECT_FALSE(texture.IsOpaque());
    // Only the top row holds the half-clear pixel, yet a single mixed band is expected for the
    // picture.
    ASSERT_EQ(texture.RowBands().size(), 1u);
    EXPECT_EQ(texture.RowBands()[0].kind, Texture::RowKind::Mixed);
    EXPECT_EQ(texture.Pixels().size(), 32u);
    // The opacity, the row bands and the raw pixels were all asked for since the last count, and
    // none of them may make the pixels again.
    EXPECT_EQ(made, 1);
}

TEST(SpriteTest, RectanglesAreCheckedAgainstTheTexture) {
    const auto sheet = Texture::FromPng(SheetBytes(), FilterMode::Point, "sheet");
    const auto right = Sprite::Create(sheet, Rect{32, 8, 32, 24}, {0.5f, 0.0f}, 1.0f, "right");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->Size(), (Vector2{32, 24}));
    // Rectangles count rows from the bottom; the renderer reads rows from the top.
    EXPECT_EQ(right->SourceRect(), (Rect{32, 0, 32, 24}));
    // Two pixels to a unit halve the 64x32 picture to 32x16 units.
    EXPECT_EQ(Sprite::Create(sheet, {0.5f, 0.5f}, 2.0f)->Size(), (Vector2{32, 16}));
    // An empty bar: no width, its own pivot.
    const auto empty = Sprite::Create(sheet, Rect{0, 0, 0, 8}, {0.0f, 0.5f});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Size(), (Vector2{0, 8}));
    EXPECT_EQ(empty->Pivot(), (Vector2{0.0f, 0.5f}));

    LogCapture log;
    // The right edge would be at 40 + 32 = 72, past the sheet's 64 columns.
    EXPECT_EQ(Sprite::Create(sheet, Rect{40, 0, 32, 32}, {0, 0}), nullptr);
    EXPECT_EQ(Sprite::Create(sheet, Rect{0, -1, 8, 8}, {0, 0}), nullptr);
    EXPECT_EQ(Sprite::Create(sheet, Rect{0, 0, -1, 8}, {0, 0}), nullptr);
    EXPECT_EQ(Sprite::Create(sheet, Rect{0, 0, 8, 8}, {0, 0}, 0.0f), nullptr);
    EXPECT_EQ(Sprite::Create(nullptr, {0, 0}), nullptr);
    // Each of the five refusals logs exactly one error; the empty rectangle above was accepted
    // before the capture began.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

TEST(SoftwareRendererTest, TexturesOutliveTheRendererThatFirstDrewThem) {
    const auto block = TestPicture("block-red");
    // The first renderer is gone before the second draws the same texture, so nothing the texture
    // keeps from the first draw may depend on that renderer.
    for (int size : {64, 128}) {
        SoftwareRenderer renderer(size, size);
        renderer.BeginFrame(Color::Black());
        DrawCommand command;
        command.texture = block.get();
        command.source = {0, 0, 64, 64};
        command.screen = {0, 0, 64, 64};
        renderer.Draw(command);
        renderer.EndFrame();
        // The red byte of pixel 10, 10: rows are as long as the target is wide, so it is byte 2600
        // at size 64 and 5160 at size 128.
        EXPECT_EQ(renderer.ReadPixels()[4 * (10 * size + 10)], 0xD0) << size;
    }
}

TEST(SoftwareRendererTest, ResizeChangesTheTargetAndBadSizesAreRefused) {
    SoftwareRenderer renderer(1334, 750);
    EXPECT_TRUE(renderer.Resize(1024, 768));
    EXPECT_EQ(renderer.Width(), 1024);
    EXPECT_EQ(renderer.Height(), 768);
    LogCapture log;
    EXPECT_FALSE(renderer.Resize(0, 10));
    EXPECT_FALSE(renderer.Resize(100000, 10));
    // A refused resize leaves the earlier target as it was.
    EXPECT_EQ(renderer.Width(), 1024);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

} // namespace
} // namespace engine::test
