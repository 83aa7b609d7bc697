// A cleared cache frees the atlas pages its pictures were packed into: once the screens that drew them are
// gone and ClearAll has let go of the sprites, the renderer holds as many textures as before they loaded.
#include "CacheFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureAtlas.h"
#include "tests/support/BatchingSoftwareRenderer.h"
#include "tests/support/SoftwareScreen.h"

#include <vector>

namespace cachetest {
namespace {

class CacheClearPagesTest : public CacheFixture {};

TEST_F(CacheClearPagesTest, ClearAllFreesThePagesOfWhatWasDrawn) {
    const std::string root = VelkCache::kRoot;
    WriteFrames(root + "characters/PETS/LUHAVA/DOWN/WALK/", 4);
    WriteFrames("Monsters/GNOB/idle/", 6);
    WriteFrames("Monsters/GNOB/attack/", 5);
    WriteFrames("Monsters/GNOB/hit/", 2);
    WritePicture(root + "pictures/sunset", 40, 30);
    WritePicture(root + "faces/RON", 24, 24);
    Index();

    engine::test::SoftwareScreen screen(320, 240);
    engine::test::BatchingSoftwareRenderer window(320, 240);
    engine::Graphics::SetRenderer(&window);
    screen.AddPixelCamera();
    screen.Frame();
    const int liveBefore = engine::RendererTexture::LiveCount();
    const int pagesBefore = engine::TextureAtlas::PageCount();

    std::vector<VelkCache::SpriteRef> drawn = {VelkCache::GetPictureSprite("sunset"), VelkCache::GetFaceSprite("RON")};
    for (const auto& sprite : *VelkCache::GetCharacterSprites("PETS/LUHAVA", "DOWN", "WALK")) {
        drawn.push_back(sprite);
    }
    for (const auto& [animation, frames] : *VelkCache::GetMonsterFrames("GNOB")) {
        drawn.insert(drawn.end(), frames->begin(), frames->end());
    }
    std::vector<engine::GameObject*> shown;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        ASSERT_TRUE(drawn[i]) << i;
        engine::GameObject* object = engine::GameObject::Create("Shown");
        object->transform().SetLocalPosition({static_cast<float>(i * 6) - 100.0f, 0.0f, 0.0f});
        object->AddComponent<engine::SpriteRenderer>()->SetSprite(drawn[i]);
        shown.push_back(object);
    }
    drawn.clear();
    screen.Frame();
    EXPECT_GT(engine::TextureAtlas::PageCount(), pagesBefore);
    EXPECT_GT(engine::RendererTexture::LiveCount(), liveBefore);

    // The screen closes; the cache still holds the sprites, and with them their pages.
    for (engine::GameObject* object : shown) {
        engine::GameObject::Destroy(object);
    }
    screen.Frame();
    EXPECT_GT(engine::RendererTexture::LiveCount(), liveBefore);

    VelkCache::ClearAll();
    EXPECT_EQ(engine::TextureAtlas::PageCount(), pagesBefore);
    EXPECT_EQ(engine::RendererTexture::LiveCount(), liveBefore);
    engine::Graphics::SetRenderer(&screen.renderer());
}

} // namespace
} // namespace cachetest
