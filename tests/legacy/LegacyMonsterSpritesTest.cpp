/*
 * Checks how species records and their sprite frames are found, cached, loaded and cleared, using
 * small images written to a temporary resource root. Core::GetMonsterData hands out a shared
 * record that knows its frame size but holds no frames; the record's load methods then fill its
 * idle, attack and hit lists. Because the record cache, the retained names and the resource roots
 * are static, they are reset around each test. Frame numbers are encoded in image widths, so a
 * test can tell which frames were loaded and in what order.
 */
#include "engine/resources/Resources.h"
#include "legacy/state/Core.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/services/CacheFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// A resource root of species frames: "ventra" has idle frames 1, 2 and 4 (3 is missing), attack frames
// 1 to 5 and a hit frame; "tyregg" has idle frame 1 only; "ghost" has no frames. Idle frame n of a species
// is 40 + n pixels wide, so a list shows its frame numbers.
class LegacyMonsterSpritesTest : public ::testing::Test {
protected:
    // Writes the images before pointing Resources at the folder, then empties the cache so no
    // record from an earlier test answers for these species. One species folder is upper case and
    // the other lower case, while the tests ask for both in lower case, so the lookup has to cope
    // with either spelling.
    void SetUp() override {
        for (int n : {1, 2, 4}) {
            Write("Monsters/VENTRA/idle/" + std::to_string(n), 40 + n, 30);
        }
        for (int n = 1; n <= 5; ++n) {
            Write("Monsters/VENTRA/attack/" + std::to_string(n), 20, 20);
        }
        Write("Monsters/VENTRA/hit/1", 20, 20);
        Write("Monsters/tyregg/idle/1", 41, 12);
        engine::Resources::SetRoots({root_.path()});
        Core::monsterDataCache.clear();
        Core::monstersToRetainInMemory.clear();
    }
    // Puts the real asset roots back while the temporary folder still exists, since root_ is
    // destroyed after TearDown.
    void TearDown() override {
        Core::monsterDataCache.clear();
        Core::monstersToRetainInMemory.clear();
        engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
    }

    void Write(const std::string& path, int width, int height) {
        const std::filesystem::path file = root_.path() / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(file, std::ios::binary)
            << cachetest::PngBytes(width, height, [](int, int) { return 0xFFFFFFFFu; });
    }

    // Turns widths back into frame numbers: an image 42 pixels wide gives 2. It suits idle frames
    // alone, as attack and hit images are 20 wide and would give -20.
    static std::vector<int> Numbers(const MonsterData::SpriteList& list) {
        std::vector<int> numbers;
        for (const MonsterData::SpriteRef& sprite : *list) {
            numbers.push_back(sprite->GetTexture()->Width() - 40);
        }
        return numbers;
    }

private:
    TempFolder root_;
};

TEST_F(LegacyMonsterSpritesTest, RecordIsCachedUnderTheUpperCaseNameWithItsFrameSize) {
    const std::shared_ptr<MonsterData> first = Core::GetMonsterData("ventra");
    ASSERT_TRUE(first);
    EXPECT_EQ(Core::GetMonsterData("ventra"), first);
    EXPECT_EQ(Core::GetMonsterData("VENTRA"), first);
    ASSERT_EQ(Core::monsterDataCache.count("VENTRA"), 1u);
    // The record keeps the spelling of the first request, although its cache key is upper case.
    EXPECT_EQ(first->name, "ventra");
    // The size is that of idle frame 1, 40 + 1 by 30, and is known before a single frame is in the
    // list.
    EXPECT_EQ(first->frameWidth, 41);
    EXPECT_EQ(first->frameHeight, 30);
    EXPECT_TRUE(first->idleSprites->empty());

    // A species without frames gives null and leaves no entry behind in the cache.
    EXPECT_EQ(Core::GetMonsterData("ghost"), nullptr);
    EXPECT_EQ(Core::monsterDataCache.count("GHOST"), 0u);
}

TEST_F(LegacyMonsterSpritesTest, FullLoadSkipsMissingIdleFramesAndLoadsOnce) {
    const std::shared_ptr<MonsterData> ventra = Core::GetMonsterData("Ventra");
    ventra->loadFirstIdleSprite();
    EXPECT_EQ(Numbers(ventra->idleSprites), std::vector<int>{1});
    // Frame 1 is already in the list here; the full load must not add it twice.
    ventra->loadSprites();
    EXPECT_EQ(Numbers(ventra->idleSprites), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(ventra->attackSprites->size(), 5u);
    EXPECT_EQ(ventra->hitSprites->size(), 1u);
    EXPECT_EQ(ventra->idleSprites->front()->Pivot().y, 0.0f);
    ventra->loadSprites();
    EXPECT_EQ(ventra->idleSprites->size(), 3u);
    EXPECT_EQ(ventra->attackSprites->size(), 5u);
}

TEST_F(LegacyMonsterSpritesTest, IdleLoadStopsAtTheFirstMissingFrame) {
    const std::shared_ptr<MonsterData> ventra = Core::GetMonsterData("ventra");
    // Frame 3 is missing, so this load ends after 2 and never reaches 4, unlike loadSprites, which
    // steps over the gap.
    ventra->loadIdleSprites();
    EXPECT_EQ(Numbers(ventra->idleSprites), (std::vector<int>{1, 2}));
    EXPECT_TRUE(ventra->attackSprites->empty());

    const std::shared_ptr<MonsterData> tyregg = Core::GetMonsterData("tyregg");
    tyregg->loadSprites();
    EXPECT_EQ(Numbers(tyregg->idleSprites), std::vector<int>{1});
    // Missing attack and hit frames leave empty lists, not null ones, so callers can read them
    // without a check.
    EXPECT_TRUE(tyregg->attackSprites->empty());
    EXPECT_TRUE(tyregg->hitSprites->empty());
}

TEST_F(LegacyMonsterSpritesTest, ClearingKeepsOnlyTheRetainedSpeciesFrames) {
    Core::ClearAllMonsterSprites();
    EXPECT_TRUE(Core::monsterDataCache.empty());

    const std::shared_ptr<MonsterData> ventra = Core::GetMonsterData("ventra");
    const std::shared_ptr<MonsterData> tyregg = Core::GetMonsterData("tyregg");
    ventra->loadSprites();
    tyregg->loadSprites();
    // What a screen was handed is emptied too: the lists are shared.
    const MonsterData::SpriteList shown = tyregg->idleSprites;
    // The retained name is given in lower case and still protects the record cached as VENTRA.
    Core::monstersToRetainInMemory = {"ventra"};
    Core::ClearAllMonsterSprites();
    EXPECT_EQ(ventra->idleSprites->size(), 3u);
    EXPECT_EQ(ventra->attackSprites->size(), 5u);
    EXPECT_TRUE(tyregg->idleSprites->empty());
    EXPECT_TRUE(shown->empty());
    // Clearing drops the frames but keeps the record and its size, so the frames can be loaded
    // again through the same pointer.
    EXPECT_EQ(Core::GetMonsterData("tyregg"), tyregg);
    EXPECT_EQ(tyregg->frameWidth, 41);
    tyregg->loadFirstIdleSprite();
    EXPECT_EQ(tyregg->idleSprites->size(), 1u);
}

} // namespace
