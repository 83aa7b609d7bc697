// The generated content pack holds what the cache and the audio player are asked for: a clip for every
// track the map-music table can answer (and the loop of every intro), battle frames for every species,
// walking frames for the default bodies (whole step cycles after the low-memory frame skip) and the summon
// and impact effects.
#include "engine/codec/Utf8.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "services/cache/VelkCache.h"
#include "services/music/AutoBGM.h"
#include "services/util/ServiceHooks.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace {

class MusicAndArtContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR}); }
    void SetUp() override { VelkCache::ClearAll(); }
    void TearDown() override {
        ServiceHooks::storySwitch = savedSwitches_;
        VelkCache::ClearAll();
        VelkCache::permanentPartialFrameAnimationFrames.clear();
    }

    // The pixels a sprite shows, row by row from the top.
    static std::vector<std::uint32_t> Pixels(const engine::Sprite& sprite) {
        const engine::Rect rect = sprite.SourceRect();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < static_cast<int>(rect.height); ++y) {
            for (int x = 0; x < static_cast<int>(rect.width); ++x) {
                pixels.push_back(
                    sprite.GetTexture()->PixelAt(static_cast<int>(rect.x) + x, static_cast<int>(rect.y) + y));
            }
        }
        return pixels;
    }

    static bool HasClip(const std::string& folder, const std::string& name) {
        return engine::Resources::Exists(std::string(VelkCache::kRoot) + folder + "/" + name, {".wav", ".ogg"});
    }

private:
    std::function<bool(int)> savedSwitches_ = ServiceHooks::storySwitch;
};

TEST_F(MusicAndArtContentTest, EveryTrackTheMapMusicTableAnswersHasAClip) {
    AutoBGM::Load();
    // The switches the overrides test, each alone, then none and all.
    const std::vector<int> switches = {1, 67, 69, 97, 111, 118, 155, 190, 216, 282, 283, 284};
    std::vector<std::function<bool(int)>> states = {[](int) { return false; }, [](int) { return true; }};
    for (int on : switches) {
        states.push_back([on](int id) { return id == on; });
    }
    std::set<std::string> tracks;
    for (const auto& state : states) {
        ServiceHooks::storySwitch = state;
        for (int id = 0; id <= 415; ++id) {
            tracks.insert(AutoBGM::Get(id));
        }
    }
    tracks.erase("");
    tracks.erase("NONE");
    EXPECT_TRUE(tracks.contains("X-THEME-OMNICRON"));
    EXPECT_TRUE(tracks.contains("X-THEME-ZARNLORD-INTRO"));
    for (const std::string& track : tracks) {
        SCOPED_TRACE(track);
        EXPECT_TRUE(HasClip("audio/bgm", track));
        if (track.ends_with("-INTRO")) {
            EXPECT_TRUE(HasClip("audio/bgm", track.substr(0, track.size() - 6)));
        }
    }
    EXPECT_TRUE(HasClip("audio/sfx", "OLD-CLICK"));
}

TEST_F(MusicAndArtContentTest, EverySpeciesHasBattleFrames) {
    const auto list = engine::Resources::Text("Velk/PROJECT/resources/metadata/monsters");
    ASSERT_NE(list, nullptr);
    std::istringstream lines(*list);
    int species = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        for (int stage = 0; stage < 3; ++stage) {
            std::string field;
            std::getline(fields, field, ',');
            const std::string name = field.substr(0, field.find('/'));
            if (name == "NULL" || name.empty()) {
                continue;
            }
            ++species;
            for (const char* pose : {"idle", "attack", "hit"}) {
                EXPECT_TRUE(engine::Resources::Exists("Monsters/" + name + "/" + pose + "/1", {".png"}))
                    << name << " " << pose;
            }
        }
    }
    EXPECT_EQ(species, 310);
}

TEST_F(MusicAndArtContentTest, DefaultBodiesWalkAndTheSummonEffectPreloads) {
    for (const char* body : {"AVATARS/MALE-DEFAULT", "PETS/MONEXUS"}) {
        SCOPED_TRACE(body);
        for (const std::string& direction : VelkCache::directions) {
            EXPECT_GE(VelkCache::GetCharacterSprites(body, direction, "WALK")->size(), 3u);
            EXPECT_FALSE(VelkCache::GetCharacterSprites(body, direction, "IDLE")->empty());
        }
    }
    VelkCache::PreloadFrameAnimations();
    EXPECT_EQ(VelkCache::frameAnimations.at("ANIMATIONS/SUMMON")->size(), 20u);
    EXPECT_FALSE(VelkCache::GetFrameAnimationSprites("ANIMATIONS/IMPACT", 0, 0.5f, 0.5f)->empty());
    ASSERT_NE(VelkCache::GetBackgroundSprites("abstract"), nullptr);
    EXPECT_EQ(VelkCache::GetBackgroundSprites("abstract")->size(), 6u);
    EXPECT_EQ(VelkCache::GetBubbleSprites("BATTLE")->size(), 3u);
}

// Low-memory mode (always on) leaves frames out of every moving animation; what it keeps must still be a
// whole step cycle in order: standing, one leg forward, standing, the other leg forward.
TEST_F(MusicAndArtContentTest, WalkAndRunCyclesStayWholeInLowMemoryMode) {
    for (const char* body : {"AVATARS/MALE-DEFAULT", "AVATARS/FEMALE-FIRE", "PETS/MONEXUS", "PETS/LUHAVA"}) {
        for (const std::string& direction : VelkCache::directions) {
            for (const char* animation : {"WALK", "RUN"}) {
                SCOPED_TRACE(std::string(body) + " " + direction + " " + animation);
                const auto frames = VelkCache::GetCharacterSprites(body, direction, animation);
                ASSERT_EQ(frames->size(), 4u);
                const auto standing = Pixels(*frames->at(0));
                const auto firstStep = Pixels(*frames->at(1));
                const auto secondStep = Pixels(*frames->at(3));
                EXPECT_EQ(Pixels(*frames->at(2)), standing);
                EXPECT_NE(firstStep, standing);
                EXPECT_NE(secondStep, standing);
                EXPECT_NE(firstStep, secondStep);
            }
        }
    }
}

} // namespace
