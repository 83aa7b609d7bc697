// Pictures go with the screens that show them: the cache keeps one for as long as something draws it, lets
// it go a frame after nothing does, and keeps one preloaded for a screen still to come for the frame it was
// put in. Frames run headless on the software screen, the pictures are real PNG files.
#include "CacheFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/SoftwareScreen.h"

#include <array>
#include <optional>

namespace cachetest {
namespace {

class CachePictureReleaseTest : public CacheFixture {
protected:
    void SetUp() override {
        CacheFixture::SetUp();
        const std::string root = std::string(VelkCache::kRoot) + "pictures/";
        WritePicture(root + "sunset", 40, 30);
        WritePicture(root + "dawn", 8, 8);
        Index();
        screen_.emplace(320, 240);
        screen_->AddPixelCamera();
    }

    static bool Cached(const std::string& name) { return VelkCache::pictures.contains(name); }

    void TearDown() override {
        screen_.reset();
        CacheFixture::TearDown();
    }

    std::optional<engine::test::SoftwareScreen> screen_;
};

TEST_F(CachePictureReleaseTest, AShownPictureStaysAndGoesAFrameAfterItsScreen) {
    engine::GameObject* screen = engine::GameObject::Create("Backdrop");
    screen->AddComponent<engine::SpriteRenderer>()->SetSprite(VelkCache::GetPictureSprite("sunset"));
    const engine::Sprite* shown = VelkCache::pictures["sunset"].get();
    screen_->Frames(5);
    ASSERT_TRUE(Cached("sunset"));
    EXPECT_EQ(VelkCache::GetPictureSprite("sunset").get(), shown);

    engine::GameObject::Destroy(screen);
    screen_->Frames(3);
    EXPECT_FALSE(Cached("sunset"));
    // Asked for again, it is read anew and kept as before.
    const VelkCache::SpriteRef again = VelkCache::GetPictureSprite("sunset");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetTexture()->PixelAt(20, 15), 0x3050E0FFu);
    EXPECT_TRUE(Cached("sunset"));
}

TEST_F(CachePictureReleaseTest, APreloadWaitsAFrameForItsScreen) {
    const std::array<std::string, 1> ahead = {"dawn"};
    VelkCache::PreloadPictures(ahead);
    screen_->Frame();
    ASSERT_TRUE(Cached("dawn"));
    const VelkCache::SpriteRef taken = VelkCache::GetPictureSprite("dawn");
    screen_->Frames(3);
    EXPECT_TRUE(Cached("dawn"));

    // Left untaken, a preload goes like any picture nothing shows.
    VelkCache::PreloadPictures(std::array<std::string, 1>{"sunset"});
    screen_->Frames(3);
    EXPECT_FALSE(Cached("sunset"));
    EXPECT_TRUE(Cached("dawn"));
}

} // namespace
} // namespace cachetest
