// Turned frames are kept only while they fit the budget's share for one frame: a long bar turned off the
// level would be a frame of mostly clear pixels the size of the screen.
#include "engine/render/TurnedFrames.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine::test {
namespace {

TEST(TurnedFramesTest, KeepsOnlyTurnedFramesWithinTheShareOfOneFrame) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const int width = 1100;
    const int height = 20;
    const Texture bar("bar", width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 200),
                      FilterMode::Point);
    TurnedFrames frames;
    auto submit = [&](double angle, SDL_RendererFlip flip) {
        return frames.Submit(renderer, {&bar, false, {255, 255, 255, 255}, {0, 0, width, height},
                                        {-400, 110, width, height}, angle, {width / 2.0f, height / 2.0f}, flip});
    };
    struct Case {
        double angle;
        SDL_RendererFlip flip;
        bool kept; // 1100 x 20 turned: 22 KB a row level, 2.5 MB across at 45 degrees
    };
    const Case cases[] = {{0, SDL_FLIP_HORIZONTAL, true}, {180, SDL_FLIP_NONE, true},  {3, SDL_FLIP_NONE, true},
                          {45, SDL_FLIP_NONE, false},      {90, SDL_FLIP_NONE, true},   {300, SDL_FLIP_VERTICAL, false}};
    std::size_t kept = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(submit(c.angle, c.flip), c.kept);
        kept += c.kept ? 1 : 0;
        EXPECT_EQ(frames.size(), kept);
    }
    frames.Clear();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

} // namespace
} // namespace engine::test
