// Frame sequences of characters, monsters and scenery read from numbered PNG files, with the frames that
// low-memory mode leaves out, the limits of each kind and the battle background layer sets.
#include "CacheFixture.h"

namespace cachetest {
namespace {

const std::string kRoot = VelkCache::kRoot;
// Built from kRoot, so it must stay below it: globals of one file are initialised in the order
// they are written.
const std::string kHero = kRoot + "characters/HERO/";

class FrameSequenceTest : public CacheFixture {};

// Low-memory mode is on without being set, so it is the state the fixture starts in. Every third
// frame of WALK is left out, 3, 6, 9 and 12, which leaves ten of the fourteen.
TEST_F(FrameSequenceTest, LowMemoryModeThinsWalkingButNotIdleFrames) {
    WriteFrames(kHero + "DOWN/WALK/", 14);
    WriteFrames(kHero + "DOWN/IDLE/", 14);
    WriteFrames(kHero + "LEFT/RUN/", 2);
    Index();
    EXPECT_EQ(Numbers(*VelkCache::GetCharacterSprites("HERO", "DOWN", "WALK")),
              (std::vector<int>{1, 2, 4, 5, 7, 8, 10, 11, 13, 14}));
    EXPECT_EQ(Numbers(*VelkCache::GetCharacterSprites("HERO", "DOWN", "IDLE")), Range(1, 14));
    // Frame 3 is skipped and frame 4 is missing, which ends the list.
    EXPECT_EQ(Numbers(*VelkCache::GetCharacterSprites("HERO", "LEFT", "RUN")), (std::vector<int>{1, 2}));

    // Cached lists do not follow the mode. Without the clear the request below would return the
    // thinned list again.
    VelkCache::ClearAll();
    VelkCacheContext::lowMemoryMode = [] { return false; };
    EXPECT_EQ(Numbers(*VelkCache::GetCharacterSprites("HERO", "DOWN", "WALK")), Range(1, 14));
}

TEST_F(FrameSequenceTest, FirstCharacterRequestLoadsTheWholeSet) {
    WriteFrames(kHero + "UP/WALK/", 3);
    WriteFrames(kHero + "RIGHT/IDLE/", 2);
    WriteFrames(kHero + "LEFT/SKATE/", 1);
    Index();
    VelkCacheContext::playerBodyName = [] { return std::string("HERO"); };
    // One request for UP/WALK fills the whole set, as the RIGHT and LEFT lists checked below were
    // never asked for. WALK has three files but gives two frames, because the third is thinned
    // out.
    const auto walk = VelkCache::GetCharacterSprites("hero", "UP", "WALK");
    EXPECT_EQ(Numbers(*walk), (std::vector<int>{1, 2}));
    // The set is stored under the name as passed, in lower case, although the files lie under
    // HERO.
    const VelkCache::CharacterSet& set = *VelkCache::characters.at("hero");
    EXPECT_EQ(set.size(), 4u);
    // A direction has an entry for each of its sixteen animations whether or not there are files,
    // so a set can be looked up with at() without testing for gaps.
    EXPECT_EQ(set.at("LEFT")->size(), 16u);
    EXPECT_EQ(set.at("RIGHT")->at("IDLE")->size(), 2u);
    EXPECT_EQ(set.at("LEFT")->at("SKATE")->size(), 1u);
    // The upper-cased name is the player's body, so this set is the one the clears keep.
    EXPECT_EQ(VelkCache::cachedPlayer, VelkCache::characters.at("hero"));

    // Names outside the arrays give a new empty list on every call.
    const auto lower = VelkCache::GetCharacterSprites("hero", "down", "WALK");
    EXPECT_TRUE(lower->empty());
    EXPECT_NE(VelkCache::GetCharacterSprites("hero", "down", "WALK"), lower);
}

// The frames of a set are decoded side by side; what they give must still be each sequence in order, cut
// at its own first damaged frame.
TEST_F(FrameSequenceTest, ADamagedFrameEndsItsOwnSequenceOnly) {
    // With thinning off the numbers run without gaps, so a gap in a result could only come from
    // the decoding.
    VelkCacheContext::lowMemoryMode = [] { return false; };
    WriteFrames(kHero + "DOWN/WALK/", 40);
    // Written after the good frames so that it replaces number 7. Frames 8 to 40 are intact, yet
    // they must not appear behind the damaged one.
    WriteFile(kHero + "DOWN/WALK/7.png", "not a picture");
    WriteFrames(kHero + "UP/RUN/", 30);
    WriteFrames(kHero + "LEFT/IDLE/", 1);
    Index();
    engine::LogCapture log;
    EXPECT_EQ(Numbers(*VelkCache::GetCharacterSprites("HERO", "DOWN", "WALK")), Range(1, 6));
    // The request above loaded the whole set, so this counts for all its sequences: one damaged
    // file gives one error, whatever the number of frames behind it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("DOWN/WALK/7"));
    EXPECT_EQ(Numbers(*VelkCache::GetCharacterSprites("HERO", "UP", "RUN")), Range(1, 30));
    EXPECT_EQ(Numbers(*VelkCache::GetCharacterSprites("HERO", "LEFT", "IDLE")), Range(1, 1));
}

TEST_F(FrameSequenceTest, MinimalRequestLoadsOneAnimationAndIsNotThePlayer) {
    WriteFrames(kHero + "DOWN/WALK/", 5);
    WriteFrames(kHero + "UP/WALK/", 5);
    Index();
    // The name does match the player's body here, so cachedPlayer staying null below is due to the
    // minimal request and not to a different name.
    VelkCacheContext::playerBodyName = [] { return std::string("HERO"); };
    const auto walk = VelkCache::GetCharacterSpritesMinimal("HERO", "DOWN", "WALK");
    EXPECT_EQ(Numbers(*walk), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(VelkCache::GetCharacterSpritesMinimal("HERO", "DOWN", "WALK"), walk);
    EXPECT_EQ(VelkCache::cachedPlayer, nullptr);
    // The full request finds the name cached and loads nothing more.
    EXPECT_EQ(VelkCache::GetCharacterSprites("HERO", "DOWN", "WALK"), walk);
    // UP/WALK has five files, but the minimal request already put HERO in the cache with one
    // animation. The full request takes that entry as it is and gives an empty list for the rest.
    EXPECT_TRUE(VelkCache::GetCharacterSprites("HERO", "UP", "WALK")->empty());
}

TEST_F(FrameSequenceTest, ANameThatLeavesTheCharactersFolderIsRefusedWithOneLineEach) {
    WriteFrames(kHero + "DOWN/IDLE/", 2);
    Index();
    engine::LogCapture log;
    // Eight requests with three different names give three warnings: a refused name is reported
    // once, not again for another direction or animation. "HERO/../../x" is refused although it
    // starts with a character that exists.
    for (const char* direction : {"DOWN", "UP", "LEFT"}) {
        EXPECT_TRUE(VelkCache::GetCharacterSprites("../../../etc/passwd", direction, "IDLE")->empty());
        EXPECT_TRUE(VelkCache::GetCharacterSprites("HERO/../../x", direction, "WALK")->empty());
    }
    EXPECT_TRUE(VelkCache::GetCharacterSpritesMinimal("/etc\n\x01", "DOWN", "IDLE")->empty());
    EXPECT_TRUE(VelkCache::GetCharacterSpritesMinimal("/etc\n\x01", "DOWN", "WALK")->empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains("refused the character name \"../../../etc/passwd\""));
    // Control characters are written as hexadecimal escapes, so a line feed in a name cannot break
    // the log line in two.
    EXPECT_TRUE(log.Contains("refused the character name \"/etc\\x0A\\x01\""));
    // The refusals leave proper names untouched: HERO still loads afterwards.
    EXPECT_EQ(Numbers(*VelkCache::GetCharacterSprites("HERO", "DOWN", "IDLE")), Range(1, 2));
}

// Idle loses frames 4 and 8 but keeps 12, so its rule is not simply every fourth frame. Attack
// loses 3 and 6. Hit is not thinned, only cut from 35 files to 30.
TEST_F(FrameSequenceTest, MonsterSetsSkipIdleAndAttackFramesInLowMemoryMode) {
    WriteFrames("Monsters/GNOB/idle/", 12);
    WriteFrames("Monsters/GNOB/attack/", 7);
    WriteFrames("Monsters/GNOB/hit/", 35);
    WriteFrames("Monsters/DIGGA/idle/", 3);
    Index();
    const auto gnob = VelkCache::GetMonsterFrames("GNOB");
    EXPECT_EQ(Numbers(*gnob->at("IDLE")), (std::vector<int>{1, 2, 3, 5, 6, 7, 9, 10, 11, 12}));
    EXPECT_EQ(Numbers(*gnob->at("ATTACK")), (std::vector<int>{1, 2, 4, 5, 7}));
    EXPECT_EQ(Numbers(*gnob->at("HIT")), Range(1, 30));
    EXPECT_EQ(VelkCache::GetMonsterFrames("GNOB"), gnob);
    // DIGGA has no attack or hit files, yet its set holds all three keys, with empty lists where
    // nothing was found.
    const auto digga = VelkCache::GetMonsterFrames("DIGGA");
    EXPECT_EQ(digga->size(), 3u);
    EXPECT_TRUE(digga->at("HIT")->empty());
}

TEST_F(FrameSequenceTest, SceneryListsReadTheirFoldersUpToTheirLimits) {
    // This path has no closing slash: bubble frames are numbered directly behind the name instead
    // of lying in a folder of their own.
    WriteFrames(kRoot + "bubbles-animated/BATTLE", 4);
    WriteFrames(kRoot + "gfx/SPARK/", 60);
    WriteFrames(kRoot + "grasses/7/", 12);
    WriteFrames(kRoot + "running-dust/LEFT/", 3);
    WriteFrames(kRoot + "liquids/LAVA/", 25);
    Index();
    // Most folders hold more files than the reader takes, so the lists show the limits: 3 of 4
    // bubbles, 50 of 60 effects, 10 of 12 grasses and 20 of 25 liquids. The dust has three frames
    // and all of them are returned.
    EXPECT_EQ(Numbers(*VelkCache::GetBubbleSprites("BATTLE")), Range(1, 3));
    const auto spark = VelkCache::GetGFXSprites("SPARK");
    EXPECT_EQ(Numbers(*spark), Range(1, 50));
    EXPECT_EQ(spark->front()->GetTexture()->Filter(), engine::FilterMode::Point);
    EXPECT_EQ(Numbers(*VelkCache::GetGrassFrames(7)), Range(1, 10));
    EXPECT_EQ(Numbers(*VelkCache::GetRunningDustSprites("LEFT")), Range(1, 3));
    const auto lava = VelkCache::GetLiquidSprites("LAVA");
    EXPECT_EQ(Numbers(*lava), Range(1, 20));
    EXPECT_EQ(lava->front()->Pivot(), (engine::Vector2{0.0f, 0.0f}));
}

TEST_F(FrameSequenceTest, ListWithoutFrameOneIsCachedEmptyUntilAClear) {
    // Writes frames 2 to 4. Reading starts at 1 and stops at the first absent number, so these
    // three files give nothing.
    WriteFrames(kRoot + "liquids/WATER/", 4, 2);
    Index();
    const auto water = VelkCache::GetLiquidSprites("WATER");
    EXPECT_TRUE(water->empty());
    // Completes the folder and indexes it again, but the empty list was cached like any other and
    // is returned unchanged. Only clearing the liquids makes the next request read the files.
    WriteFrames(kRoot + "liquids/WATER/", 1);
    Index();
    EXPECT_EQ(VelkCache::GetLiquidSprites("WATER"), water);
    EXPECT_TRUE(water->empty());
    VelkCache::ClearLiquidsCache();
    EXPECT_EQ(Numbers(*VelkCache::GetLiquidSprites("WATER")), Range(1, 4));
}

TEST_F(FrameSequenceTest, BackgroundNeedsItsThreeLayersAndAbstractItsExtras) {
    for (const char* layer : {"GROUND", "SKY", "COVER", "LINES", "RAY1", "RAY2"}) {
        WritePicture(kRoot + "backgrounds/Abstract/" + layer, 4, 4);
    }
    // Leaves out COVER, one of the three layers a background cannot do without.
    for (const char* layer : {"GROUND", "SKY"}) {
        WritePicture(kRoot + "backgrounds/cave/" + layer, 4, 4);
    }
    Index();

    const auto set = VelkCache::GetBackgroundSprites("Abstract");
    ASSERT_NE(set, nullptr);
    // Three main layers plus lines, ray1 and ray2. The keys are lower case although the files are
    // upper case.
    EXPECT_EQ(set->size(), 6u);
    EXPECT_EQ(set->at("ground")->Pivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(set->at("sky")->Pivot(), (engine::Vector2{0.5f, 1.0f}));
    EXPECT_EQ(set->at("cover")->Pivot(), (engine::Vector2{0.5f, 0.0f}));
    EXPECT_EQ(set->at("ray2")->Pivot(), (engine::Vector2{0.0f, 1.0f}));
    EXPECT_TRUE(VelkCache::backgrounds.contains("Abstract"));

    engine::LogCapture log;
    // A missing main layer gives null and one error, and nothing is cached under the name, unlike
    // the missing extra layer further down.
    EXPECT_EQ(VelkCache::GetBackgroundSprites("cave"), nullptr);
    EXPECT_FALSE(VelkCache::backgrounds.contains("cave"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

    // A missing extra layer fails the request after the main layers were cached under that very name
    // (resources ignore letter case, so "abstract" reads the same files).
    RemoveFile(kRoot + "backgrounds/Abstract/RAY1.png");
    RemoveFile(kRoot + "backgrounds/Abstract/RAY2.png");
    Index();
    // Spelled in lower case on purpose: the complete set is still cached as "Abstract", and that
    // entry would hide the removed files.
    EXPECT_EQ(VelkCache::GetBackgroundSprites("abstract"), nullptr);
    const auto partial = VelkCache::GetBackgroundSprites("abstract");
    ASSERT_NE(partial, nullptr);
    // The four are ground, sky, cover and lines. The last was added before the missing ray ended
    // the first request.
    EXPECT_EQ(partial->size(), 4u);
    EXPECT_TRUE(partial->contains("lines"));
}

} // namespace
} // namespace cachetest
