// Skill-effect frame animations: the skip table, folder names in any case, frames kept for good across
// clears, preloading and unloading, and the desktop folders.
#include "CacheFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderer.h"

namespace cachetest {
namespace {

class FrameAnimationTest : public CacheFixture {
protected:
    // The frame numbers of an animation, from the sprites' names ("<folder>/<n>").
    static std::vector<int> FrameNumbers(const VelkCache::SpriteList& list) {
        // The number is what follows the last slash, so "ANIMATIONS/HEAL/5" gives 5. A name that
        // does not end in a number makes std::stoi throw and fails the test.
        std::vector<int> numbers;
        for (const auto& sprite : list) {
            numbers.push_back(std::stoi(sprite->Name().substr(sprite->Name().rfind('/') + 1)));
        }
        return numbers;
    }
    // Takes the numbers by value, so it can erase in place and hand back what is left in the same
    // order.
    static std::vector<int> Without(std::vector<int> numbers, const std::vector<int>& skipped) {
        std::erase_if(numbers,
                      [&skipped](int n) { return std::find(skipped.begin(), skipped.end(), n) != skipped.end(); });
        return numbers;
    }
};

// The folders are all written before the single Index call, and each list is then compared by
// frame number, so a wrongly skipped frame shows up even when the length is right.
TEST_F(FrameAnimationTest, SkipTableRowsThinTheirAnimations) {
    struct Case {
        const char* folder;
        int frames;
        std::vector<int> expected;
    };
    const std::vector<int> healSkips = {4, 10, 16, 22, 27, 34, 40, 47, 49};
    // SPLASH loses frames 1 and 5, so its list begins with frame 2. A skipped frame does not end
    // the list, and the sprites keep their file numbers instead of being counted anew.
    const std::vector<Case> cases = {
        {"ANIMATIONS/HEAL", 50, Without(Range(1, 50), healSkips)},
        {"ANIMATIONS/HEAL_YELLOW", 50, Without(Range(1, 50), healSkips)},
        {"ANIMATIONS/SPLASH", 6, {2, 3, 4, 6}},
        {"ANIMATIONS/EMP_FRONT", 18, Without(Range(1, 18), {17})},
        {"ANIMATIONS/UNLISTED", 12, Range(1, 12)},
        // Rows match the "ANIMATIONS" folders only.
        {"OTHER/HEAL", 5, Range(1, 5)},
    };
    for (const Case& c : cases) {
        WriteFrames(std::string("FRAMEANIMATIONS/") + c.folder + "/", c.frames);
    }
    Index();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // A limit of 0 means no limit: all 50 HEAL frames are considered, and only the skip table
        // shortens the list.
        const auto list = VelkCache::GetFrameAnimationSprites(c.folder, 0, 0.5f, 0.5f);
        EXPECT_EQ(FrameNumbers(*list), c.expected);
        EXPECT_EQ(list->front()->Name(), std::string(c.folder) + "/" + std::to_string(c.expected.front()));
    }
    // 50 frames less the nine skipped ones.
    EXPECT_EQ(VelkCache::GetFrameAnimationSprites("ANIMATIONS/HEAL", 0, 0, 0)->size(), 41u);
}

TEST_F(FrameAnimationTest, FolderNamesAreUpperCasedAndTrimmed) {
    WriteFrames("FRAMEANIMATIONS/ANIMATIONS/HEAL/", 6);
    Index();
    // The lower-case name with its trailing space must find the HEAL row as well as the folder,
    // which is why frame 4 is absent from the result.
    const auto list = VelkCache::GetFrameAnimationSprites("animations/heal ", 0, 0.5f, 0.5f);
    EXPECT_EQ(FrameNumbers(*list), (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(VelkCache::GetFrameAnimationSprites("ANIMATIONS/HEAL", 0, 0.5f, 0.5f), list);
    // Both spellings lead to one entry, so the second request decodes nothing and returns the very
    // same list.
    EXPECT_EQ(VelkCache::frameAnimations.size(), 1u);
}

TEST_F(FrameAnimationTest, KeptFramesComeFirstAndTheRestLoadsLater) {
    WriteFrames("FRAMEANIMATIONS/ANIMATIONS/BURST/", 12);
    Index();
    // A limit of 5 does two things: the list stops at frame 5, and those five frames are also
    // stored in the permanent map, which ClearAll leaves alone.
    const auto list = VelkCache::GetFrameAnimationSprites("ANIMATIONS/BURST", 5, 0.5f, 0.0f);
    EXPECT_EQ(FrameNumbers(*list), Range(1, 5));
    EXPECT_EQ(VelkCache::permanentPartialFrameAnimationFrames.at("ANIMATIONS/BURST").size(), 5u);
    // The next call completes the same list; frames keep the pivot of the call that decoded them.
    EXPECT_EQ(VelkCache::GetFrameAnimationSprites("ANIMATIONS/BURST", 0, 1.0f, 1.0f), list);
    EXPECT_EQ(FrameNumbers(*list), Range(1, 12));
    // Frame 1 was decoded by the first call and frame 12 by the second, so one list holds sprites
    // with two different pivots.
    EXPECT_EQ(list->at(0)->Pivot(), (engine::Vector2{0.5f, 0.0f}));
    EXPECT_EQ(list->at(11)->Pivot(), (engine::Vector2{1.0f, 1.0f}));

    // After a clear the kept frames are reused and only the others are decoded again.
    const auto fifth = list->at(4);
    const auto sixth = list->at(5);
    VelkCache::ClearAll();
    const auto rebuilt = VelkCache::GetFrameAnimationSprites("ANIMATIONS/BURST", 0, 0.5f, 0.5f);
    // The list itself is a new object, because the clear dropped the old one. Frame 5 is the last
    // kept frame and comes back as the same sprite, while frame 6 lies just past the limit and is
    // decoded again.
    EXPECT_NE(rebuilt, list);
    EXPECT_EQ(FrameNumbers(*rebuilt), Range(1, 12));
    EXPECT_EQ(rebuilt->at(4), fifth);
    EXPECT_NE(rebuilt->at(5), sixth);
}

TEST_F(FrameAnimationTest, PreloadOnPhonesKeepsTheFirstTwentySummonFrames) {
    WriteFrames("FRAMEANIMATIONS/ANIMATIONS/SUMMON/", 24);
    Index();
    VelkCache::PreloadFrameAnimations();
    // Of the 24 frames in the folder the preload takes 20. The later request without a limit adds
    // 21 to 24.
    EXPECT_EQ(FrameNumbers(*VelkCache::frameAnimations.at("ANIMATIONS/SUMMON")), Range(1, 20));
    EXPECT_EQ(VelkCache::frameAnimations.at("ANIMATIONS/SUMMON")->front()->Pivot(), (engine::Vector2{0.5f, 0.0f}));
    // The clear drops the list but not the twenty kept frames. With its file deleted, frame 1 can
    // then come from nowhere but the kept frames.
    VelkCache::ClearAll();
    RemoveFile("FRAMEANIMATIONS/ANIMATIONS/SUMMON/1.png");
    Index();
    // Frame 1 is gone from the folder but kept decoded.
    EXPECT_EQ(FrameNumbers(*VelkCache::GetFrameAnimationSprites("ANIMATIONS/SUMMON", 0, 0.5f, 0.5f)), Range(1, 24));
}

// A preload with a lower-case name leaves one list under two keys, the name as passed and its
// upper-cased form. Unloading removes only the key it is given, so the upper-cased entry and the
// three kept frames stay in memory.
TEST_F(FrameAnimationTest, PreloadAndUnloadOneUseTheNameAsPassed) {
    WriteFrames("FRAMEANIMATIONS/ANIMATIONS/TELEPORT/", 8);
    Index();
    VelkCache::PreloadOneFrameAnimation("animations/teleport", 3);
    EXPECT_EQ(VelkCache::frameAnimations.at("animations/teleport"),
              VelkCache::frameAnimations.at("ANIMATIONS/TELEPORT"));
    // This preload centres the pivot, unlike the summon frames above, which are preloaded with
    // (0.5, 0).
    EXPECT_EQ(VelkCache::frameAnimations.at("ANIMATIONS/TELEPORT")->front()->Pivot(), (engine::Vector2{0.5f, 0.5f}));
    VelkCache::UnloadOneFrameAnimation("animations/teleport");
    EXPECT_FALSE(VelkCache::frameAnimations.contains("animations/teleport"));
    EXPECT_TRUE(VelkCache::frameAnimations.contains("ANIMATIONS/TELEPORT"));
    EXPECT_EQ(VelkCache::permanentPartialFrameAnimationFrames.at("ANIMATIONS/TELEPORT").size(), 3u);
}

TEST_F(FrameAnimationTest, DesktopPreloadReadsTheHighDefinitionFolders) {
    ServiceHooks::desktopEdition = [] { return true; };
    // The first two folders hold more than the preload takes, which makes the limits visible: 30
    // of 32 for SUMMON and 15 of 20 for TELEPORT. SUMMONBACK has ten and all ten are loaded.
    WriteFrames("FRAMEANIMATIONS/ANIMATIONS-hd/SUMMON/", 32);
    WriteFrames("FRAMEANIMATIONS/ANIMATIONS-hd/TELEPORT/", 20);
    WriteFrames("FRAMEANIMATIONS/ANIMATIONS-hd/SUMMONBACK/", 10);
    WriteFrames("FRAMEANIMATIONS/ANIMATIONS-hd/HEAL/", 5);
    WriteFrames("FRAMEANIMATIONS/ANIMATIONS-HD/GLOW-hd/", 2);
    Index();
    VelkCache::PreloadFrameAnimations();
    // As with a single preload, the name as written and its upper-cased form share one list.
    EXPECT_EQ(VelkCache::frameAnimations.at("ANIMATIONS-hd/SUMMON"),
              VelkCache::frameAnimations.at("ANIMATIONS-HD/SUMMON"));
    EXPECT_EQ(VelkCache::frameAnimations.at("ANIMATIONS-HD/SUMMON")->size(), 30u);
    EXPECT_EQ(VelkCache::frameAnimations.at("ANIMATIONS-hd/TELEPORT")->size(), 15u);
    EXPECT_EQ(VelkCache::frameAnimations.at("ANIMATIONS-hd/SUMMONBACK")->size(), 10u);
    // Skip rows match the upper-cased desktop folder too.
    EXPECT_EQ(FrameNumbers(*VelkCache::GetFrameAnimationSprites("ANIMATIONS-hd/HEAL", 0, 0, 0)),
              (std::vector<int>{1, 2, 3, 5}));
    // The hook is asked with the upper-cased name. When it says yes, the frames are read from the
    // folder with "-hd" added, here GLOW-hd, the only GLOW folder written.
    VelkCacheContext::isHDAnimation = [](const std::string& name) { return name == "ANIMATIONS-HD/GLOW"; };
    EXPECT_EQ(VelkCache::GetFrameAnimationSprites("ANIMATIONS-hd/GLOW", 0, 0, 0)->size(), 2u);
}

TEST_F(FrameAnimationTest, EffectFramesAreCompressedWhateverTheSetting) {
    // A ramp in the top byte, x * 29 + y * 3, which reaches at most 203 + 21 = 224 and so never
    // wraps. So many close but different values do not all survive lossy compression.
    WriteFile("FRAMEANIMATIONS/ANIMATIONS/FADE/1.png",
              PngBytes(8, 8, [](int x, int y) { return (static_cast<Rgba>(x * 29 + y * 3) << 24) | 0xFF; }));
    Index();
    // The general setting must be off here, or a changed pixel would not show that effect frames
    // are compressed regardless of it.
    ASSERT_FALSE(VelkCache::compressTextures);
    const auto frame = VelkCache::GetFrameAnimationSprites("ANIMATIONS/FADE", 0, 0, 0)->front();
    bool changed = false;
    for (int x = 0; x < 8; ++x) {
        // Row 0 has y = 0, so the original value is x * 29 alone. One differing pixel is enough,
        // since lossless storage would change none.
        changed = changed || frame->GetTexture()->PixelAt(x, 0) != ((static_cast<Rgba>(x * 29) << 24) | 0xFF);
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(frame->GetTexture()->Filter(), engine::FilterMode::Trilinear);
}

// With no renderer drawing pixels the compression waits for the first read; what is read then is the same
// picture a drawing renderer gets at once.
TEST_F(FrameAnimationTest, PutOffCompressionGivesTheSamePixels) {
    // The channels vary in different ways, and the right half has an alpha that rises with y from
    // 0 to 231, so opaque and translucent areas are both compared. Masking keeps the products in
    // one byte: x = 15 gives 675, stored as 163.
    WriteFile("FRAMEANIMATIONS/ANIMATIONS/SPARK/1.png", PngBytes(16, 12, [](int x, int y) {
                  return (static_cast<Rgba>((x * 37 + y * 11) & 0xFF) << 24) | (static_cast<Rgba>(y * 19) << 16) |
                         (static_cast<Rgba>(x * x * 3 & 0xFF) << 8) | static_cast<Rgba>(x < 8 ? 255 : y * 21);
              }));
    Index();
    const auto later = VelkCache::GetFrameAnimationSprites("ANIMATIONS/SPARK", 0, 0, 0)->front()->GetTexture();
    // Without the clear the second request would return the cached texture, and the comparison
    // would be of one object with itself.
    VelkCache::ClearAll();
    engine::SoftwareRenderer screen(32, 32);
    engine::Graphics::SetRenderer(&screen);
    const auto now = VelkCache::GetFrameAnimationSprites("ANIMATIONS/SPARK", 0, 0, 0)->front()->GetTexture();
    // The renderer is a local object, so it is taken out of Graphics before the first assertion
    // that could leave the test early.
    engine::Graphics::SetRenderer(nullptr);
    ASSERT_NE(later, now);
    // Reading the pixels of the first texture is what sets off its delayed compression. The size
    // checks afterwards show that it is still 16 by 12.
    EXPECT_EQ(later->Pixels(), now->Pixels());
    EXPECT_EQ(later->Width(), 16);
    EXPECT_EQ(later->Height(), 12);
}

} // namespace
} // namespace cachetest
