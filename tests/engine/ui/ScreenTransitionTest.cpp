// Screen transitions over a white screen: the fade darkens it evenly, the pixelate covers it in blocks, the
// wind sweeps streaks across it from the left; each calls back once when the screen is covered and then
// clears it again.
#include "engine/ui/ScreenTransition.h"

#include "UiScene.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Drives each transition kind over a white screen at fixed points in time and reads back its cover
// fraction, its running kind and single pixels. Each test starts a transition with a callback that
// counts, steps to part of the way, then to full cover, then past the end, where the screen must
// be white again. Frames stand for time at sixty to the second, so durations and frame counts have
// to be changed together.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
// Pixels are packed with red in the high byte and alpha in the low one, so opaque black keeps 0xFF
// at the end.
constexpr std::uint32_t kBlack = 0x000000FF;

// A white canvas image over the whole 320 x 180 screen.
void WhiteScreen() {
    Canvas& canvas = Canvas::Create("Canvas");
    Image& image = UiScene::AddImage("White", canvas.transform(), {0, 0}, {0, 0});
    // With the anchors at opposite corners of the canvas, the zero size above means no difference
    // from the parent, so the image fills the screen.
    image.rectTransform()->SetAnchors({0, 0}, {1, 1});
}

TEST(ScreenTransitionTest, FadeCoversEvenlyCallsBackOnceAndClears) {
    UiScene scene(320, 180);
    WhiteScreen();
    scene.Frames(1);
    int covered = 0;
    ScreenTransition::Fade(0.5f, [&covered] { ++covered; });
    scene.Frames(15);
    // 15 frames are 0.25 s, half of the fade. One frame adds about 0.033, so the tolerance catches
    // a fade that is a frame early or late.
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
    // The grid has 16 columns and 9 rows, 144 points. A point in a shade between would count as
    // neither black nor white and leave the sum short.
    EXPECT_EQ(black + white, 16 * 9) << "every point either covered or not";
    scene.Frames(23);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(scene.Pixel(5, 5), kBlack);
    EXPECT_EQ(scene.Pixel(160, 90), kBlack);
    scene.Frames(6 + 37);
    EXPECT_EQ(ScreenTransition::Running(), ScreenTransition::Kind::None);
    EXPECT_EQ(scene.Pixel(160, 90), kWhite);
}

TEST(ScreenTransitionTest, WindSweepsStreaksInFromTheLeftAndOutToTheRight) {
    UiScene scene(320, 180);
    WhiteScreen();
    scene.Frames(1);
    int covered = 0;
    ScreenTransition::Wind(0.7f, 0.3f, [&covered] { ++covered; });
    scene.Frames(21); // 0.35 s: half way
    EXPECT_EQ(ScreenTransition::Running(), ScreenTransition::Kind::Wind);
    EXPECT_GT(ScreenTransition::Cover(), 0.2f);
    EXPECT_LT(ScreenTransition::Cover(), 0.8f);
    int leftBlack = 0;
    int rightBlack = 0;
    int rowsDiffer = 0;
    for (int y = 6; y < 180; y += 12) {
        leftBlack += scene.Pixel(5, y) == kBlack;
        rightBlack += scene.Pixel(315, y) == kBlack;
        // Row 6 is the reference and never differs from itself, so a count above zero needs
        // another row whose streak stands elsewhere.
        rowsDiffer += scene.Pixel(120, y) != scene.Pixel(120, 6);
    }
    EXPECT_GT(leftBlack, rightBlack) << "the streaks come in from the left";
    EXPECT_GT(rowsDiffer, 0) << "streaks set off one after another";
    EXPECT_EQ(covered, 0);
    scene.Frames(21);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(scene.Pixel(5, 5), kBlack);
    EXPECT_EQ(scene.Pixel(315, 175), kBlack);
    scene.Frames(6 + 21);
    EXPECT_EQ(scene.Pixel(5, 90), kWhite) << "clearing from the left";
    scene.Frames(22);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(ScreenTransition::Running(), ScreenTransition::Kind::None);
    EXPECT_EQ(scene.Pixel(160, 90), kWhite);
}

} // namespace
} // namespace engine::test
