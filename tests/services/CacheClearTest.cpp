// What the clears keep: the player's own character frames and the permanently kept effect frames, and
// with them exactly the textures they hold; everything else is freed once nothing references it.
#include "CacheFixture.h"

#include <memory>
#include <set>

namespace cachetest {
namespace {

// The tests load content through the cache's getters, clear the cache and check what is left. Each
// texture is remembered as a weak reference, so the count falls as soon as the cache and its
// callers let go of it. Remember() walks the cache's own maps, so it has to run while the entries
// are still there, before a clear. Whether the player's frames survive depends on the
// playerBodyName hook at the time of the clear.
constexpr const char* kPlayer = "AVATARS/MALE-DEFAULT";

class CacheClearTest : public CacheFixture {
protected:
    // The base set-up empties the cache and indexes a folder that has no files yet, so the
    // resources are indexed again once everything is written.
    void SetUp() override {
        CacheFixture::SetUp();
        const std::string root = VelkCache::kRoot;
        for (const char* body : {kPlayer, "PETS/LUHAVA"}) {
            WriteFrames(root + "characters/" + body + "/DOWN/WALK/", 4);
            WriteFrames(root + "characters/" + body + "/UP/IDLE/", 2);
        }
        // 26 frames are more than the 20 that are kept, which leaves six for a clear to free.
        WriteFrames("FRAMEANIMATIONS/ANIMATIONS/SUMMON/", 26);
        WriteFrames("Monsters/GNOB/idle/", 6);
        WriteFrames("Monsters/GNOB/attack/", 5);
        WriteFrames("Monsters/GNOB/hit/", 2);
        for (const char* layer : {"GROUND", "SKY", "COVER"}) {
            WritePicture(root + "backgrounds/forest/" + layer, 8, 8);
        }
        WritePicture(root + "pictures/sunset", 8, 8);
        WritePicture(root + "faces/RON", 8, 8);
        Index();
    }

    // Every texture the cache holds now, to be counted later.
    void Remember() {
        // Stored as a weak reference: a strong one would keep every texture alive and
        // LiveTextures() could never go down.
        const auto add = [this](const VelkCache::SpriteRef& sprite) { seen_.push_back(sprite->GetTexture()); };
        const auto addList = [&add](const VelkCache::SpriteListRef& list) {
            for (const auto& sprite : *list) {
                add(sprite);
            }
        };
        for (const auto& [name, set] : VelkCache::characters) {
            for (const auto& [direction, byAnimation] : *set) {
                for (const auto& [animation, list] : *byAnimation) {
                    addList(list);
                }
            }
        }
        for (const auto& [name, list] : VelkCache::frameAnimations) {
            addList(list);
        }
        for (const auto& [name, set] : VelkCache::monsters) {
            for (const auto& [key, list] : *set) {
                addList(list);
            }
        }
        for (const auto& [name, set] : VelkCache::backgrounds) {
            for (const auto& [key, sprite] : *set) {
                add(sprite);
            }
        }
        for (const auto& [name, sprite] : VelkCache::pictures) {
            add(sprite);
        }
        for (const auto& [name, sprite] : VelkCache::faces) {
            add(sprite);
        }
    }
    // Distinct textures still alive among those remembered.
    int LiveTextures() const {
        // Calling Remember() twice stores a texture that stayed cached twice; the set counts it
        // once by its address.
        std::set<const engine::Texture*> live;
        for (const auto& texture : seen_) {
            if (const auto alive = texture.lock()) {
                live.insert(alive.get());
            }
        }
        return static_cast<int>(live.size());
    }

    std::vector<std::weak_ptr<engine::Texture>> seen_;
};

TEST_F(CacheClearTest, ClearAllKeepsOnlyThePlayersFramesAndTheKeptOpeningFrames) {
    VelkCacheContext::playerBodyName = [] { return std::string(kPlayer); };
    VelkCache::GetCharacterSprites(kPlayer, "DOWN", "WALK");
    VelkCache::PreloadFrameAnimations();
    Remember();
    const int baseline = LiveTextures();
    // Player: DOWN/WALK 1, 2, 4 (low memory) and UP/IDLE 1, 2; summon: the first 20 frames.
    EXPECT_EQ(baseline, 3 + 2 + 20);

    // The returned lists and sprites are dropped at once, so from here on the cache alone decides
    // how long their textures live.
    VelkCache::GetCharacterSprites("PETS/LUHAVA", "DOWN", "WALK");
    VelkCache::GetFrameAnimationSprites("ANIMATIONS/SUMMON", 0, 0.5f, 0.0f);
    VelkCache::GetMonsterFrames("GNOB");
    VelkCache::GetBackgroundSprites("forest");
    VelkCache::GetPictureSprite("sunset");
    VelkCache::GetFaceSprite("RON");
    Remember();
    // The additions are 5 pet frames, summon frames 21 to 26, 11 monster frames, 3 background
    // layers, a picture and a face: 27 on top of 25, so 52.
    EXPECT_EQ(LiveTextures(), baseline + 5 + 6 + (5 + 4 + 2) + 3 + 1 + 1);

    int overlayRefreshes = 0;
    VelkCacheContext::refreshDeveloperOverlay = [&overlayRefreshes] { ++overlayRefreshes; };
    VelkCache::ClearAll();
    EXPECT_EQ(overlayRefreshes, 1);
    EXPECT_EQ(LiveTextures(), baseline);
    ASSERT_EQ(VelkCache::characters.size(), 1u);
    // Comparing the references shows that the player's set itself was kept, not loaded again.
    EXPECT_EQ(VelkCache::characters.at(kPlayer), VelkCache::cachedPlayer);
    EXPECT_TRUE(VelkCache::frameAnimations.empty());
    EXPECT_TRUE(VelkCache::monsters.empty());
    EXPECT_TRUE(VelkCache::backgrounds.empty());
    EXPECT_EQ(VelkCache::permanentPartialFrameAnimationFrames.at("ANIMATIONS/SUMMON").size(), 20u);

    // The summon animation comes back from the kept frames; only frames 21 onward are decoded again.
    const auto summon = VelkCache::GetFrameAnimationSprites("ANIMATIONS/SUMMON", 0, 0.5f, 0.0f);
    EXPECT_EQ(Numbers(*summon), Range(1, 26));
    for (int n = 1; n <= 20; ++n) {
        // The list counts from 0 and the kept frames are keyed by frame number from 1, so frame 1
        // is at index 0.
        EXPECT_EQ((*summon)[n - 1], VelkCache::permanentPartialFrameAnimationFrames.at("ANIMATIONS/SUMMON").at(n));
    }
}

TEST_F(CacheClearTest, PlayerFramesAreDroppedWithoutALiveSaveBody) {
    VelkCacheContext::playerBodyName = [] { return std::string(kPlayer); };
    VelkCache::GetCharacterSprites(kPlayer, "DOWN", "WALK");
    ASSERT_NE(VelkCache::cachedPlayer, nullptr);
    // With an empty body name nothing marks the set as the player's, so the clear drops it
    // although it was cached as cachedPlayer before.
    VelkCacheContext::playerBodyName = [] { return std::string(); };
    VelkCache::ClearAll();
    EXPECT_TRUE(VelkCache::characters.empty());
    // A second clear, now on an empty cache, must not bring the player's set back either.
    VelkCache::ClearCharactersCache();
    EXPECT_TRUE(VelkCache::characters.empty());
}

TEST_F(CacheClearTest, ClearingKeepsListsThatScreensStillHold) {
    // These two references stand in for screens: a clear removes the cache's entries, while the
    // lists live on through their holders.
    const auto walk = VelkCache::GetCharacterSprites("PETS/LUHAVA", "DOWN", "WALK");
    const auto monster = VelkCache::GetMonsterFrames("GNOB");
    VelkCache::ClearCharactersCache();
    VelkCache::ClearAll();
    EXPECT_EQ(Numbers(*walk), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(monster->at("HIT")->size(), 2u);
    // A new request builds new lists.
    EXPECT_NE(VelkCache::GetCharacterSprites("PETS/LUHAVA", "DOWN", "WALK"), walk);
}

} // namespace
} // namespace cachetest
