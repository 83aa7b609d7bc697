// Screen transitions over a white screen: the fade darkens it evenly, the pixelate covers it in blocks;
// each calls back once when the screen is covered and then clears it again.
#include "engine/ui/ScreenTransition.h"

#include "UiScene.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0x000000FF;

// A white canvas image over the whole 320 x 180 screen.
void WhiteScreen() {
    Canvas& canvas = Canvas::Create("Canvas");
    Image& image = UiScene::AddImage("White", canvas.transform(), {0, 0}, {0, 0});
    image.rectTransform()->SetAnchors({0, 0}, {1, 1});
}

TEST(ScreenTransitionTest, FadeCoversEvenlyCallsBackOnceAndClears) {
    UiScene scene(320, 180);
    WhiteScreen();
    scene.Frames(1);
    int covered = 0;
    ScreenTransition::Fade(0.5f, [&covered] { ++covered; });
    scene.Frames(15);
    EXPECT_NEAR(ScreenTransition::Cover(), 0.5f, 0.02f);
    EXPECT_EQ(scene.Pixel(10, 10), scene.Pixel(300, 170)) << "one shade all over";
    EXPECT_NE(scene.Pixel(10, 10), kWhite);
    EXPECT_EQ(covered, 0);
    scene.Frames(15);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(scene.Pixel(160, 90), kBlack);
    scene.Frames(6 + 31);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(ScreenTransition::Running(), ScreenTransition::Kind::None);
    EXPECT_EQ(scene.Pixel(160, 90), kWhite);
}

TEST(ScreenTransitionTest, PixelateCoversInBlocksThenZooms) {
    UiScene scene(320, 180);
    WhiteScreen();
    scene.Frames(1);
    int covered = 0;
    ScreenTransition::Pixelate(0.6f, [&covered] { ++covered; });
    scene.Frames(13); // 0.217 s: under half of the blocks
    int black = 0;
    int white = 0;
    for (int x = 10; x < 320; x += 20) {
        for (int y = 10; y < 180; y += 20) {
            black += scene.Pixel(x, y) == kBlack;
            white += scene.Pixel(x, y) == kWhite;
        }
    }
    EXPECT_GT(black, 0);
    EXPECT_GT(white, black) << "blocks, not a shade";
    EXPECT_EQ(black + white, 16 * 9) << "every point either covered or not";
    scene.Frames(23);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(scene.Pixel(5, 5), kBlack);
    EXPECT_EQ(scene.Pixel(160, 90), kBlack);
    scene.Frames(6 + 37);
    EXPECT_EQ(ScreenTransition::Running(), ScreenTransition::Kind::None);
    EXPECT_EQ(scene.Pixel(160, 90), kWhite);
}

} // namespace
} // namespace engine::test
