// The cache's single-sprite and clip loaders over real PNG and WAV files: paths, pivots, filters and keys
// of every loader, the desktop folders and fallbacks, compression, and damaged or missing pictures.
#include "CacheFixture.h"

#include <array>
#include <cstdlib>
#include <functional>

namespace cachetest {
namespace {

using engine::FilterMode;
using engine::Vector2;

// The tests write small PNG and WAV files, index them and ask the cache's loaders for them, then
// check the sprite or clip, the key it is cached under and what is logged. The loader test is
// driven by a table of cases, each pairing a call with the file it should read and the result it
// should give. The others cover repeated and grouped requests, the desktop folders, compression
// and bad files. Files must be written before Index() runs, or the loaders cannot find them.
struct LoaderCase {
    const char* label;
    std::function<VelkCache::SpriteRef()> load;
    // Relative to VelkCache::kRoot and without its extension, which WritePicture adds.
    const char* file;
    Vector2 pivot;
    FilterMode filter;
    // Looks in the loader's own map, so it is only meaningful after load() has run.
    std::function<bool()> cachedUnderKey;
};

class CacheSpriteTest : public CacheFixture {};

TEST_F(CacheSpriteTest, EveryLoaderReadsItsFolderWithItsPivotFilterAndKey) {
    const Vector2 bottom{0.5f, 0.0f};
    const std::vector<LoaderCase> cases = {
        {"element", [] { return VelkCache::GetElementIconSprite("FIRE"); }, "elements/FIRE", bottom,
         FilterMode::Trilinear, [] { return VelkCache::elementIcons.contains("FIRE"); }},
        {"ui", [] { return VelkCache::GetUIPicture("frame"); }, "ui/frame", bottom, FilterMode::Trilinear,
         [] { return VelkCache::uiPictures.contains("frame"); }},
        {"item", [] { return VelkCache::GetItemIconSprite("POTION"); }, "item-icons/POTION", bottom,
         FilterMode::Trilinear, [] { return VelkCache::itemIcons.contains("POTION"); }},
        {"status", [] { return VelkCache::GetStatusIconSprite("BURN"); }, "status-icons/BURN", bottom,
         FilterMode::Trilinear, [] { return VelkCache::statusIcons.contains("BURN"); }},
        {"slide", [] { return VelkCache::GetStorySlide("12"); }, "story-slides/12", bottom, FilterMode::Trilinear,
         [] { return VelkCache::storySlides.contains("12"); }},
        {"face", [] { return VelkCache::GetFaceSprite("RON"); }, "faces/RON", bottom, FilterMode::Trilinear,
         [] { return VelkCache::faces.contains("RON"); }},
        {"trainer",
         [] { return VelkCache::GetTrainerSprite("ACE"); },
         "trainers/ACE",
         {1.0f, 0.0f},
         FilterMode::Point,
         [] { return VelkCache::trainers.contains("ACE"); }},
        {"database", [] { return VelkCache::GetDatabaseFrameSprite("GNOB"); }, "database-frames/GNOB", bottom,
         FilterMode::Trilinear, [] { return VelkCache::databaseFrames.contains("GNOB"); }},
        {"map top", [] { return VelkCache::GetMapSprite(12, "TOP"); }, "maps/12/TOP", bottom, FilterMode::Point,
         [] { return VelkCache::maps.contains("12/TOP"); }},
        {"map bottom", [] { return VelkCache::GetMapSprite(12, "BOTTOM"); }, "maps/12/BOTTOM", bottom,
         FilterMode::Point, [] { return VelkCache::maps.contains("12/BOTTOM"); }},
        {"picture", [] { return VelkCache::GetPictureSprite("sunset"); }, "pictures/sunset", bottom,
         FilterMode::Trilinear, [] { return VelkCache::pictures.contains("sunset"); }},
        {"skill icon", [] { return VelkCache::GetSkillIconSprite(7); }, "skill-icons/7", bottom, FilterMode::Trilinear,
         [] { return VelkCache::skillIcons.contains(7); }},
    };
    // All the files are written first, so that one Index() covers the whole table.
    for (const LoaderCase& c : cases) {
        WritePicture(std::string(VelkCache::kRoot) + c.file, 8, 6);
    }
    Index();
    for (const LoaderCase& c : cases) {
        SCOPED_TRACE(c.label);
        const VelkCache::SpriteRef sprite = c.load();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Pivot(), c.pivot);
        EXPECT_EQ(sprite->GetTexture()->Filter(), c.filter);
        EXPECT_EQ(sprite->PixelsPerUnit(), 1.0f);
        // The picture is 8 by 6 rather than square, so swapped sides would show.
        EXPECT_EQ(sprite->TextureRect(), (engine::Rect{0, 0, 8, 6}));
        EXPECT_TRUE(c.cachedUnderKey());
    }
}

TEST_F(CacheSpriteTest, SecondRequestReturnsTheCachedSpriteWithoutReadingAgain) {
    WritePicture(std::string(VelkCache::kRoot) + "pictures/sunset", 8, 8);
    Index();
    const auto first = VelkCache::GetPictureSprite("sunset");
    // With the file gone from the folder, the second request has to be answered with the sprite
    // already cached.
    RemoveFile(std::string(VelkCache::kRoot) + "pictures/sunset.png");
    EXPECT_EQ(VelkCache::GetPictureSprite("sunset"), first);
    // The filter of a later request is not part of the key: the trilinear sprite cached first comes back.
    EXPECT_EQ(VelkCache::GetPictureSprite("sunset", FilterMode::Point), first);
    // The sprite is shared by everyone who asked for it, so the later point request must not
    // change its filter either.
    EXPECT_EQ(first->GetTexture()->Filter(), FilterMode::Trilinear);
}

TEST_F(CacheSpriteTest, MapPicturesRequestedTogetherComeBackInOrderAndCached) {
    const std::string root = std::string(VelkCache::kRoot) + "maps/12/";
    WritePicture(root + "BOTTOM", 8, 6);
    WritePicture(root + "TOP", 4, 2);
    Index();
    // TOP is cached on its own beforehand, so the grouped request meets all three situations:
    // BOTTOM is read, MIDDLE is missing and TOP is already there.
    const auto top = VelkCache::GetMapSprite(12, "TOP");
    const std::array<std::string, 3> names = {"BOTTOM", "MIDDLE", "TOP"};
    // Capturing starts after the single request, so the one error counted below belongs to MIDDLE.
    engine::LogCapture log;
    const auto sprites = VelkCache::GetMapSprites(12, names);
    ASSERT_EQ(sprites.size(), 3u);
    ASSERT_NE(sprites[0], nullptr);
    EXPECT_EQ(sprites[0]->GetTexture()->Width(), 8);
    EXPECT_EQ(sprites[0]->GetTexture()->Filter(), FilterMode::Point);
    EXPECT_EQ(sprites[0], VelkCache::GetMapSprite(12, "BOTTOM"));
    // A missing picture is none with its one log line and is not cached; a cached one is handed back.
    EXPECT_EQ(sprites[1], nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(VelkCache::maps.contains("12/MIDDLE"));
    EXPECT_EQ(sprites[2], top);
}

TEST_F(CacheSpriteTest, DesktopEditionReadsHighDefinitionFoldersAndFallsBack) {
    // The fixture's TearDown puts this hook and the body name back, so the later tests are not run
    // as the desktop edition.
    ServiceHooks::desktopEdition = [] { return true; };
    VelkCacheContext::playerBodyName = [] { return std::string("AVATARS/FEMALE-DEFAULT"); };
    const std::string root = VelkCache::kRoot;
    WritePicture(root + "trainers/ACE", 4, 4);
    WritePicture(root + "trainers-hd/BOSS", 4, 4);
    WritePicture(root + "faces/RON", 4, 4);
    WritePicture(root + "faces-hd/MAE", 6, 6);
    WritePicture(root + "faces/MAE", 4, 4);
    WritePicture(root + "database-frames/GNOB", 4, 4);
    WritePicture(root + "story-slides/13", 4, 4);
    Index();

    // ACE exists only in the plain folder. The fallback comes with a centred pivot and trilinear
    // filtering, whereas the loader table expects pivot (1, 0) and point filtering from that same
    // folder.
    const auto fallback = VelkCache::GetTrainerSprite("ACE");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Pivot(), (Vector2{0.5f, 0.0f}));
    EXPECT_EQ(fallback->GetTexture()->Filter(), FilterMode::Trilinear);
    // BOSS exists only in the -hd folder, so a sprite here proves that this folder is read.
    const auto hd = VelkCache::GetTrainerSprite("BOSS");
    ASSERT_NE(hd, nullptr);
    EXPECT_EQ(hd->Pivot(), (Vector2{1.0f, 0.0f}));
    EXPECT_EQ(hd->GetTexture()->Filter(), FilterMode::Point);

    EXPECT_NE(VelkCache::GetFaceSprite("RON"), nullptr);
    // MAE is in both folders, 6 pixels wide in faces-hd and 4 in faces, so a width of 6 shows that
    // the high-definition one wins.
    EXPECT_EQ(VelkCache::GetFaceSprite("MAE")->GetTexture()->Width(), 6);
    // Database frames have no fallback to the phone folder.
    EXPECT_EQ(VelkCache::GetDatabaseFrameSprite("GNOB"), nullptr);
    // A female avatar sees slide 13 where the others see 12, and "12" is never a key for her.
    EXPECT_NE(VelkCache::GetStorySlide("12"), nullptr);
    EXPECT_TRUE(VelkCache::storySlides.contains("13"));
    EXPECT_FALSE(VelkCache::storySlides.contains("12"));
}

TEST_F(CacheSpriteTest, CompressionOnlyWhileSetAndOnlyForSidesThatAreMultiplesOfFour) {
    // A gradient that RGB565 blocks cannot keep exactly.
    const auto gradient = [](int x, int y) {
        // Red and green must each stay within their byte: the largest x is 31, giving 31 * 7 + 3 =
        // 220, and the largest y is 29, giving 29 * 5 + 1 = 146.
        return (static_cast<Rgba>(x * 7 + 3) << 24) | (static_cast<Rgba>(y * 5 + 1) << 16) | 0x2100FF;
    };
    WriteFile("p/odd.png", PngBytes(30, 30, gradient));
    WriteFile("p/even.png", PngBytes(32, 28, gradient));
    Index();
    // Decodes straight from the bytes instead of through a getter with a key, so the same file can
    // be decoded again under the other setting.
    const auto decode = [](const char* path) {
        const auto bytes = engine::Resources::Bytes(path);
        return VelkCache::SpriteFromBytes({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()},
                                          {0.5f, 0.5f}, FilterMode::Bilinear, 1.0f);
    };
    const auto exact = [&gradient](const engine::Texture& texture) {
        for (int y = 0; y < texture.Height(); ++y) {
            for (int x = 0; x < texture.Width(); ++x) {
                if (texture.PixelAt(x, y) != gradient(x, y)) {
                    return false;
                }
            }
        }
        return true;
    };

    VelkCache::compressTextures = true;
    // 30 is not a multiple of 4, so this picture stays exact even with compression on; 32 and 28
    // both are, so the next one is compressed.
    EXPECT_TRUE(exact(*decode("p/odd")->GetTexture()));
    const auto compressed = decode("p/even");
    // A loss is expected here: an exact match would mean that the picture had not been compressed
    // at all.
    EXPECT_FALSE(exact(*compressed->GetTexture()));
    // Still close: the mean error of each channel stays within a few levels.
    const engine::Texture& texture = *compressed->GetTexture();
    // The shifts pick red, green, blue and alpha in turn from 0xRRGGBBAA.
    for (int shift : {24, 16, 8, 0}) {
        double error = 0.0;
        for (int y = 0; y < texture.Height(); ++y) {
            for (int x = 0; x < texture.Width(); ++x) {
                error += std::abs(static_cast<int>((texture.PixelAt(x, y) >> shift) & 0xFF) -
                                  static_cast<int>((gradient(x, y) >> shift) & 0xFF));
            }
        }
        // The limit is on the mean over 32 * 28 = 896 pixels, so single pixels may be further off.
        EXPECT_LT(error / (texture.Width() * texture.Height()), 6.0) << "channel shift " << shift;
    }

    VelkCache::compressTextures = false;
    EXPECT_TRUE(exact(*decode("p/odd")->GetTexture()));
    // The file that lost detail above is exact now, so the setting is read at each decode.
    EXPECT_TRUE(exact(*decode("p/even")->GetTexture()));
}

TEST_F(CacheSpriteTest, DamagedOrMissingPictureFailsThatSpriteWithOneLogLine) {
    const std::string root = std::string(VelkCache::kRoot) + "pictures/";
    std::string damaged = PngBytes(4, 4, [](int, int) { return 0xFFFFFFFF; });
    // The signature takes bytes 0 to 7, the chunk length and type 8 to 15, and the width 16 to 19.
    // Flipping 0x40 in byte 17 turns a width of 4 into 0x00400004, while the checksum stays that
    // of the old header.
    damaged[17] ^= 0x40; // the width field, which the header checksum no longer matches
    WriteFile(root + "damaged.png", damaged);
    // A header that is intact but claims a picture far beyond the size limit.
    std::string huge = PngBytes(4, 4, [](int, int) { return 0xFFFFFFFF; });
    std::string header;
    PutBigEndian(header, 100000);
    PutBigEndian(header, 100000);
    // The length is given because the zero bytes would otherwise end the string early.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string rebuilt = "\x89PNG\r\n\x1a\n";
    // PutChunk computes a matching checksum, so only the claimed size can make this file fail. At
    // four bytes a pixel, 100000 by 100000 would need 40,000,000,000 bytes.
    PutChunk(rebuilt, "IHDR", header);
    // Skips the old signature of 8 bytes and the old header chunk of 25 (length 4, type 4, data
    // 13, checksum 4), keeping the picture data and the end chunk.
    huge = rebuilt + huge.substr(8 + 25);
    WriteFile(root + "huge.png", huge);
    WritePicture(root + "fine", 4, 4);
    Index();

    for (const char* name : {"damaged", "huge", "missing"}) {
        SCOPED_TRACE(name);
        // A failure is not remembered: the second attempt tries again and logs its own single
        // line. The capture is made anew inside the loop, so each attempt is counted separately.
        for (int attempt = 0; attempt < 2; ++attempt) {
            engine::LogCapture log;
            EXPECT_EQ(VelkCache::GetPictureSprite(name), nullptr);
            EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 1);
            EXPECT_FALSE(VelkCache::pictures.contains(name));
        }
    }
    // The failures before it must not stop a good picture in the same folder from loading.
    EXPECT_NE(VelkCache::GetPictureSprite("fine"), nullptr);
}

TEST_F(CacheSpriteTest, ClipLoadersTakeOnlyAudioClips) {
    // 0.1 seconds at 8000 samples a second is 800 samples, which gives back the length checked
    // below.
    WriteFile(std::string(VelkCache::kRoot) + "audio/sfx/Select.wav", WavBytes(0.1));
    // A picture at a music path: the resource exists but is not an audio clip, so the loader must
    // return none, name the path in the log and cache nothing.
    WritePicture(std::string(VelkCache::kRoot) + "audio/bgm/THEME", 4, 4);
    Index();

    const auto clip = VelkCache::GetSFX("Select");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.1, 1e-6);
    EXPECT_EQ(VelkCache::GetSFX("Select"), clip);
    engine::LogCapture log;
    EXPECT_EQ(VelkCache::GetBGM("THEME"), nullptr);
    EXPECT_TRUE(log.Contains("audio/bgm/THEME"));
    EXPECT_TRUE(VelkCache::bgm.empty());
}

} // namespace
} // namespace cachetest
