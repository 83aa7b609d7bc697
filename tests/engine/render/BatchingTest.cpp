// Culling, atlas pages and batches: what reaches the renderer, how pictures share pages, and that pages
// go when the last picture in them does.
#include "RenderFixture.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureAtlas.h"
#include "tests/support/RenderScenes.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine::test {
namespace {

// The software target drawn through the batching path a window uses (SDL_RenderGeometry over pages).
class BatchingSoftwareRenderer : public SoftwareRenderer {
public:
    BatchingSoftwareRenderer(int width, int height) : SoftwareRenderer(width, height) { SetBatching(true); }
};

std::shared_ptr<Texture> Square(const std::string& name, std::uint32_t rgba) {
    return scene_detail::Painted(name, 16, 16, [=](int x, int y) { return x == 0 ? 0x000000FFu : rgba; });
}

TEST(BatchingTest, ASpriteOffScreenOrOutsideTheClipIsRecordedButNotSubmitted) {
    RenderFixture scene(400, 300);
    NullRenderer null(400, 300);
    Graphics::SetRenderer(&null);
    scene.AddPixelCamera();
    scene.AddSprite("Inside", TestPicture("block-red"), {0, 0, 0}, 0);
    scene.AddSprite("FarLeft", TestPicture("block-red"), {-500, 0, 0}, 0);
    // Turned, its corner reaches into the screen although its unturned quad does not.
    scene.AddSprite("Turned", TestPicture("block-red"), {-236, 0, 0}, 0).transform().SetLocalRotationZ(45.0f);
    scene.Frame();
    EXPECT_EQ(Graphics::LastFrame().Labels(), (std::vector<std::string>{"Inside", "FarLeft", "Turned"}));
    EXPECT_EQ(null.Stats().draws, 2);
    EXPECT_EQ(null.Stats().culled, 1);
    Graphics::SetRenderer(&scene.renderer());
}

TEST(BatchingTest, PicturesOfOneFolderShareAPageAndDrawAsOneBatch) {
    RenderFixture scene(400, 300);
    BatchingSoftwareRenderer batching(400, 300);
    Graphics::SetRenderer(&batching);
    scene.AddPixelCamera();
    const auto a = Square("fx/spark/1", 0xD03030FF);
    const auto b = Square("fx/spark/2", 0x30B040FF);
    const auto other = Square("fx/smoke/1", 0x3050E0FF);
    for (int i = 0; i < 6; ++i) {
        scene.AddSprite("Spark", i % 2 ? a : b, {static_cast<float>(i * 20 - 100), 0, 0}, 0);
    }
    scene.AddSprite("Smoke", other, {0, 60, 0}, 1);
    scene.Frame();
    EXPECT_EQ(batching.Stats().batches, 2);
    EXPECT_EQ(batching.Stats().textureSwitches, 1);
    EXPECT_EQ(TextureAtlas::PageCount(), 2);
    // Packing moves no pixel: the quads show the pictures' own colours, the dark column on the left.
    const std::vector<std::uint8_t> pixels = batching.ReadPixels();
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * 400 + x) * 4;
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    };
    EXPECT_EQ(pixel(200 - 100 - 8 + 4, 150), 0x30B040FFu);
    EXPECT_EQ(pixel(200 - 80 - 8 + 4, 150), 0xD03030FFu);
    EXPECT_EQ(pixel(200 - 80 - 8, 150), 0x000000FFu);
    Graphics::SetRenderer(&scene.renderer());
}

TEST(BatchingTest, PagesAndTheirRendererTexturesGoWithTheLastPictureInThem) {
    const int pagesBefore = TextureAtlas::PageCount();
    const int liveBefore = RendererTexture::LiveCount();
    {
        RenderFixture scene(400, 300);
        BatchingSoftwareRenderer batching(400, 300);
        Graphics::SetRenderer(&batching);
        scene.AddPixelCamera();
        std::vector<SpriteRenderer*> sprites;
        for (int i = 0; i < 8; ++i) {
            sprites.push_back(
                &scene.AddSprite("Frame", Square("cache/walk/" + std::to_string(i), 0x30B040FF), {0, 0, 0}, 0));
        }
        scene.Frame();
        EXPECT_EQ(TextureAtlas::PageCount(), pagesBefore + 1);
        const int liveWhileDrawn = RendererTexture::LiveCount();
        EXPECT_GT(liveWhileDrawn, liveBefore);
        // A cache clear lets go of the sprites: the page and its copy are freed with the last one.
        for (SpriteRenderer* sprite : sprites) {
            sprite->SetSprite(nullptr);
        }
        scene.Frame();
        EXPECT_EQ(TextureAtlas::PageCount(), pagesBefore);
        EXPECT_LT(RendererTexture::LiveCount(), liveWhileDrawn);
        Graphics::SetRenderer(&scene.renderer());
    }
    EXPECT_EQ(RendererTexture::LiveCount(), liveBefore);
}

} // namespace
} // namespace engine::test
