// What the software renderer's kept frames let go: frames (scaled and turned) of a picture that has gone,
// at the end of the next frame, and the earlier stages of a picture revealed a little more each frame.
#include "engine/render/ScaledFrames.h"
#include "engine/render/Texture.h"
#include "engine/render/TurnedFrames.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine::test {
namespace {

std::shared_ptr<Texture> Square(const char* name) {
    return std::make_shared<Texture>(name, 40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 180), FilterMode::Point);
}

TEST(KeptFramesTest, FramesOfAPictureThatHasGoneAreLetGoAtTheEndOfTheFrame) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    std::shared_ptr<Texture> leaving = Square("leaving");
    const std::shared_ptr<Texture> staying = Square("staying");
    TurnedFrames turned;
    ScaledFrames scaled;
    const SDL_Rect source{0, 0, 40, 40};
    const SDL_Rect shown{0, 0, 80, 80};
    // A scaled frame is made by the second frame in a row that draws it; a turned one at its size at once.
    for (int frame = 0; frame < 2; ++frame) {
        for (const Texture* picture : {leaving.get(), staying.get()}) {
            scaled.Find(*picture, picture->Serial(), source, 80, 80, ScaledFrames::Stretch::Nearest, shown);
            EXPECT_TRUE(turned.Submit(
                renderer,
                {picture, false, {255, 255, 255, 255}, source, {100, 100, 40, 40}, 30, {20, 20}, SDL_FLIP_NONE}));
        }
        scaled.EndFrame();
        turned.EndFrame();
    }
    EXPECT_EQ(scaled.size(), 2u);
    EXPECT_EQ(turned.size(), 2u);

    leaving.reset();
    scaled.EndFrame();
    turned.EndFrame();
    EXPECT_EQ(scaled.size(), 1u);
    EXPECT_EQ(turned.size(), 1u);
    // The one left is the staying picture's: drawn again, it is found rather than made.
    EXPECT_NE(scaled.Find(*staying, staying->Serial(), source, 80, 80, ScaledFrames::Stretch::Nearest, shown).picture,
              nullptr);
    EXPECT_EQ(scaled.size(), 1u);

    turned.Clear();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST(KeptFramesTest, APictureRevealedRowByRowKeepsOnlyItsLatestStageWhilePartsDrawnTogetherStay) {
    const std::shared_ptr<Texture> picture = Square("revealed");
    ScaledFrames scaled;
    const auto draw = [&](const SDL_Rect& source) {
        const SDL_Rect shown{0, 0, source.w * 2, source.h * 2};
        return scaled.Find(*picture, picture->Serial(), source, shown.w, shown.h, ScaledFrames::Stretch::Nearest,
                           shown);
    };
    // Each stage is drawn for two frames, so that it is made, and is a row taller than the one before.
    for (int rows = 10; rows <= 30; ++rows) {
        for (int frame = 0; frame < 2; ++frame) {
            draw({0, 0, 40, rows});
            scaled.EndFrame();
        }
    }
    EXPECT_EQ(scaled.size(), 1u);

    // Two parts of the picture drawn in every frame (as the pictures of an atlas page are) both stay: the
    // reveal's last stage goes when they are made.
    const SDL_Rect top{0, 0, 40, 20};
    const SDL_Rect bottom{0, 20, 40, 20};
    for (int frame = 0; frame < 3; ++frame) {
        const bool made = frame > 0;
        EXPECT_EQ(draw(top).picture != nullptr, made);
        EXPECT_EQ(draw(bottom).picture != nullptr, made);
        scaled.EndFrame();
    }
    EXPECT_EQ(scaled.size(), 2u);
}

} // namespace
} // namespace engine::test
