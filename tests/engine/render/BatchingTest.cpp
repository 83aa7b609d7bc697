// Culling, atlas pages and batches: what reaches the renderer, how pictures share pages, and that pages
// go when the last picture in them does.
#include "RenderFixture.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureAtlas.h"
#include "tests/support/BatchingSoftwareRenderer.h"
#include "tests/support/RenderScenes.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine::test {
namespace {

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

// A quad of `texture` (none: a plain rectangle of `tint`) at (x, y) in its own size.
DrawCommand Quad(const Texture* texture, float x, float y, Color tint = Color::White()) {
    DrawCommand command;
    command.texture = texture;
    command.source = {0.0f, 0.0f, texture ? static_cast<float>(texture->Width()) : 0.0f,
                      texture ? static_cast<float>(texture->Height()) : 0.0f};
    command.screen = {x, y, texture ? command.source.width : 20.0f, texture ? command.source.height : 20.0f};
    command.tint = tint;
    return command;
}

std::uint32_t PixelOf(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Pictures of several folders drawn together share a page, and plain rectangles between them are drawn
// from the page's white pixels: the whole run is one batch, and no pixel moves or changes colour.
TEST(BatchingTest, PicturesOfSeveralFoldersAndPlainRectanglesDrawAsOneBatch) {
    RenderFixture scene(400, 300);
    BatchingSoftwareRenderer batching(400, 300);
    const auto spark = Square("fx/spark/1", 0xD03030FF);
    const auto smoke = Square("fx/smoke/1", 0x3050E0FF);
    const auto icon = Square("ui/icons/3", 0x30B040FF);
    batching.BeginFrame(Color::Black());
    batching.Draw(Quad(nullptr, 0, 0, Color::FromHex("F0D020").value())); // before any picture
    batching.Draw(Quad(spark.get(), 40, 0));
    batching.Draw(Quad(nullptr, 80, 0, Color::FromHex("C020C0").value()));
    batching.Draw(Quad(smoke.get(), 120, 0));
    batching.Draw(Quad(icon.get(), 160, 0));
    batching.EndFrame();
    EXPECT_EQ(batching.Stats().batches, 1);
    EXPECT_EQ(batching.Stats().textureSwitches, 0);
    EXPECT_EQ(TextureAtlas::PageCount(), 1);
    const std::vector<std::uint8_t> pixels = batching.ReadPixels();
    EXPECT_EQ(PixelOf(pixels, 400, 10, 10), 0xF0D020FFu);
    EXPECT_EQ(PixelOf(pixels, 400, 19, 19), 0xF0D020FFu);
    EXPECT_EQ(PixelOf(pixels, 400, 20, 10), 0x000000FFu);
    EXPECT_EQ(PixelOf(pixels, 400, 90, 10), 0xC020C0FFu);
    // Packing moves no pixel: each quad shows its picture's colour, the dark column on the left.
    EXPECT_EQ(PixelOf(pixels, 400, 40, 5), 0x000000FFu);
    EXPECT_EQ(PixelOf(pixels, 400, 41, 5), 0xD03030FFu);
    EXPECT_EQ(PixelOf(pixels, 400, 55, 15), 0xD03030FFu);
    EXPECT_EQ(PixelOf(pixels, 400, 121, 5), 0x3050E0FFu);
    EXPECT_EQ(PixelOf(pixels, 400, 161, 5), 0x30B040FFu);
    EXPECT_EQ(PixelOf(pixels, 400, 176, 5), 0x000000FFu);
}

// What breaks a run: a picture with a texture of its own (too large for a page), a change of clip, and
// a plain rectangle after such a picture, which has no white pixels to draw it from.
TEST(BatchingTest, OwnTexturesAndClipsEndABatch) {
    RenderFixture scene(400, 300);
    BatchingSoftwareRenderer batching(400, 300);
    const auto spark = Square("fx/spark/1", 0xD03030FF);
    const auto large = scene_detail::Painted("bg/sky", 300, 40, [](int, int) { return 0x3050E0FFu; });
    batching.BeginFrame(Color::Black());
    batching.Draw(Quad(spark.get(), 0, 0));
    batching.Draw(Quad(large.get(), 0, 100));  // 2: its own texture
    batching.Draw(Quad(nullptr, 0, 200));      // 3: after it, the rectangle starts a batch
    batching.Draw(Quad(spark.get(), 40, 200)); //    which the next page picture takes up
    batching.PushClip({0.0f, 0.0f, 100.0f, 100.0f});
    batching.Draw(Quad(spark.get(), 60, 0)); // 4: under a clip
    batching.PopClip();
    batching.Draw(Quad(spark.get(), 80, 0)); // 5
    batching.EndFrame();
    EXPECT_EQ(batching.Stats().batches, 5);
    EXPECT_EQ(batching.Stats().textureSwitches, 2);
    EXPECT_EQ(PixelOf(batching.ReadPixels(), 400, 10, 210), 0xFFFFFFFFu);
}

// A frame sequence stays on the page of its first frames, also when other pictures have since filled
// that page far enough to open another: its frames still draw as one batch.
TEST(BatchingTest, LaterFramesOfASequenceJoinThePageOfTheirFirstFrames) {
    RenderFixture scene(400, 300);
    BatchingSoftwareRenderer batching(400, 300);
    const int pagesBefore = TextureAtlas::PageCount();
    std::vector<std::shared_ptr<Texture>> frames;
    for (int i = 1; i <= 3; ++i) {
        frames.push_back(Square("walk/" + std::to_string(i), 0x30B040FF));
    }
    std::vector<std::shared_ptr<Texture>> large;
    for (int i = 0; i < 10; ++i) {
        large.push_back(scene_detail::Painted("scenery/" + std::to_string(i), TextureAtlas::kMaxPackedSide,
                                              TextureAtlas::kMaxPackedSide, [](int, int) { return 0x3050E0FFu; }));
    }
    batching.BeginFrame(Color::Black());
    batching.Draw(Quad(frames[0].get(), 0, 0));
    // Nine of these fill the first page's room for pictures of their size; the tenth opens a second page.
    for (const auto& picture : large) {
        batching.Draw(Quad(picture.get(), 0, 0));
    }
    batching.EndFrame();
    EXPECT_EQ(TextureAtlas::PageCount(), pagesBefore + 2);

    batching.BeginFrame(Color::Black());
    for (const auto& frame : frames) {
        batching.Draw(Quad(frame.get(), 0, 0));
    }
    batching.EndFrame();
    EXPECT_EQ(batching.Stats().batches, 1);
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
