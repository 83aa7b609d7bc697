// The test scene: sprite renderers at several sorting orders, drawn headless at both screen shapes.
#include "RenderFixture.h"
#include "engine/render/PngHeader.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

// The screen size a test runs at, in pixels. Both shapes in use have even sides, so the half sizes
// are whole pixels: 667 and 375 for 1334x750, 512 and 384 for 1024x768.
struct ScreenShape {
    int width;
    int height;
};

class SpriteSceneTest : public ::testing::TestWithParam<ScreenShape> {};

// Made in the order Front, Back, Middle, Near, Far so that creation order cannot pass for sorting.
void BuildSortingScene(RenderFixture& scene) {
    scene.AddPixelCamera();
    scene.AddSprite("Front", TestPicture("peak-blue"), {-10, -5, 0}, 10);
    scene.AddSprite("Back", TestPicture("block-red"), {0, 0, 0}, 0);
    scene.AddSprite("Middle", TestPicture("disc-green"), {20, 10, 0}, 5);
    // Near and Far share a sorting order and a place on screen, so only z tells them apart: the
    // farther one, at z 5, has to be drawn first.
    scene.AddSprite("Near", TestPicture("block-red"), {300, 0, 0}, 20);
    scene.AddSprite("Far", TestPicture("disc-green"), {300, 0, 5}, 20);
}

TEST_P(SpriteSceneTest, SortingOrderThenDepthDecideTheDrawOrderAndPositions) {
    const ScreenShape shape = GetParam();
    RenderFixture scene(shape.width, shape.height);
    BuildSortingScene(scene);
    const DrawList& frame = scene.Frame();

    // Sorting orders 0, 5 and 10 come first, then the two at 20 by depth. A mismatch ends the test
    // here, before the records are read by index.
    ASSERT_EQ(frame.Labels(), (std::vector<std::string>{"Back", "Middle", "Front", "Far", "Near"}));
    const float cx = shape.width / 2.0f;
    const float cy = shape.height / 2.0f;
    // World y grows upwards, screen rows downwards; the pivot is each picture's centre.
    EXPECT_EQ(frame.Records()[0].screen, (Rect{cx - 32, cy - 32, 64, 64}));
    // At 1334x750 the world point (20, 10) lands at 687, 365, so the 64x64 picture starts at 655,
    // 333.
    EXPECT_EQ(frame.Records()[1].screen, (Rect{cx + 20 - 32, cy - 10 - 32, 64, 64}));
    EXPECT_EQ(frame.Records()[2].screen, (Rect{cx - 10 - 32, cy + 5 - 24, 64, 48}));
    EXPECT_EQ(frame.Records()[2].texture, "peak-blue");
    EXPECT_EQ(frame.Records()[4].screen, (Rect{cx + 300 - 32, cy - 32, 64, 64}));
}

TEST_P(SpriteSceneTest, ScreenshotShowsLaterSpritesOverEarlierOnes) {
    const ScreenShape shape = GetParam();
    RenderFixture scene(shape.width, shape.height);
    BuildSortingScene(scene);
    scene.Frame();
    const int cx = shape.width / 2;
    const int cy = shape.height / 2;

    // The size is part of the name so that the runs for the two shapes do not write over each
    // other's file.
    const auto file = std::filesystem::path(::testing::TempDir()) /
                      ("scene-" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png");
    ASSERT_TRUE(Graphics::CaptureScreenshot(file.string()));
    const auto shot = Texture::FromPng(ReadFileBytes(file.string()), FilterMode::Point, "screenshot");
    // The checks below read through this pointer, so a screenshot that does not decode has to end
    // the test here.
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->Width(), shape.width);
    ASSERT_EQ(shot->Height(), shape.height);

    EXPECT_EQ(shot->PixelAt(10, 10), kBlack);           // camera background
    // The block starts 32 pixels left of and above the centre, so this is 5 pixels inside its
    // corner. The disc's rectangle starts only at cx - 12 and the peak's at cy - 19, so neither
    // reaches here.
    EXPECT_EQ(shot->PixelAt(cx - 27, cy - 27), kRed);   // the back block alone
    // This is the disc's centre. It also lies in the rectangle of the later peak, at its column 62
    // and row 9, so the peak's picture has to be clear there for the green to show.
    EXPECT_EQ(shot->PixelAt(cx + 20, cy - 10), kGreen); // disc over the block
    EXPECT_EQ(shot->PixelAt(cx - 10, cy + 10), kBlue);  // peak over block and disc
    EXPECT_EQ(shot->PixelAt(cx + 300, cy), kRed);       // the near block over the far disc
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, SpriteSceneTest,
                         ::testing::Values(ScreenShape{1334, 750}, ScreenShape{1024, 768}), [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and each has to be unique; "1334x750" meets both.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(SpriteRendererTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    RenderFixture scene(1334, 750);
    scene.AddPixelCamera();
    scene.AddSprite("Shown", TestPicture("block-red"), {0, 0, 0}, 0);
    scene.AddSprite("Disabled", TestPicture("block-red"), {0, 0, 0}, 0).SetEnabled(false);
    scene.AddSprite("Inactive", TestPicture("block-red"), {0, 0, 0}, 0).gameObject().SetActive(false);
    // Switching a renderer off and on again must leave it drawn exactly once: a lost one or a
    // doubled one would both change the list of labels below.
    auto& later = scene.AddSprite("Reenabled", TestPicture("block-red"), {0, 0, 0}, 0);
    later.SetEnabled(false);
    later.SetEnabled(true);
    EXPECT_EQ(scene.Frame().Labels(), (std::vector<std::string>{"Shown", "Reenabled"}));
}

TEST(SpriteRendererTest, CopiesOfANodeDrawOnceEachAndDestroyedOnesNotAtAll) {
    RenderFixture scene(1334, 750);
    scene.AddPixelCamera();
    auto& original = scene.AddSprite("Original", TestPicture("block-red"), {0, 0, 0}, 0);
    GameObject* copy = GameObject::Instantiate(original.gameObject());
    // Labels come from the object names, so the copy needs its own name to be told from the
    // original.
    copy->SetName("Copy");
    copy->transform().SetLocalPosition({100, 0, 0});
    EXPECT_EQ(scene.Frame().Labels(), (std::vector<std::string>{"Original", "Copy"}));
    EXPECT_EQ(Graphics::LastFrame().WithLabel("Copy").at(0)->screen.x, 667 + 100 - 32);
    // The reference to the original must not be used after this; the next frame may hold only the
    // copy.
    GameObject::Destroy(&original.gameObject());
    EXPECT_EQ(scene.Frame().Labels(), (std::vector<std::string>{"Copy"}));
}

TEST(SpriteRendererTest, SubRectanglesFlipsRotationAndSilhouetteShowAsRecorded) {
    RenderFixture scene(1334, 750);
    scene.AddPixelCamera();
    const auto sheet = TestPicture("sheet"); // left half yellow, right half magenta
    auto& left = scene.AddSprite("Left", sheet, {-400, 200, 0}, 0);
    // AddSprite gave the object the whole sheet; this puts a 32x32 half in its place, still
    // centred on the anchor.
    left.SetSprite(Sprite::Create(sheet, Rect{0, 0, 32, 32}, {0.5f, 0.5f}));
    auto& right = scene.AddSprite("Right", sheet, {-300, 200, 0}, 0);
    right.SetSprite(Sprite::Create(sheet, Rect{32, 0, 32, 32}, {0.5f, 0.5f}));
    // Pivot at the left edge: a flip mirrors the picture about it, so it reaches left of the anchor.
    auto& flipped = scene.AddSprite("Flipped", sheet, {0, 200, 0}, 0, {0.0f, 0.5f});
    flipped.SetFlipX(true);
    auto& turned = scene.AddSprite("Turned", sheet, {200, 0, 0}, 0);
    turned.transform().SetLocalRotationZ(90.0f);
    auto& ghost = scene.AddSprite("Ghost", TestPicture("block-red"), {-200, -200, 0}, 0);
    // A silhouette keeps the picture's shape but takes its colour from the tint. The red block
    // therefore shows white under the untouched tint, and blue for the next one.
    ghost.SetSilhouette(true);
    auto& blueGhost = scene.AddSprite("BlueGhost", TestPicture("block-red"), {0, -200, 0}, 0);
    blueGhost.SetSilhouette(true);
    blueGhost.SetColor({0, 0, 1, 1});

    const DrawList& frame = scene.Frame();
    const DrawRecord& flip = *frame.WithLabel("Flipped").at(0);
    EXPECT_TRUE(flip.flipX);
    // Unflipped, the picture would cover x 667 to 731. Mirrored about the pivot on its left edge
    // it covers 603 to 667 instead.
    EXPECT_EQ(flip.screen, (Rect{667 - 64, 175 - 16, 64, 32}));
    // World angles turn to the left with y upwards, while the recorded ones count the other way
    // because screen rows grow downwards, so 90 becomes -90.
    EXPECT_FLOAT_EQ(frame.WithLabel("Turned").at(0)->rotation, -90.0f);
    EXPECT_TRUE(frame.WithLabel("Ghost").at(0)->silhouette);
    EXPECT_EQ(frame.WithLabel("BlueGhost").at(0)->tint, (Color{0, 0, 1, 1}));

    EXPECT_EQ(scene.Pixel(667 - 400, 175), kYellow);
    EXPECT_EQ(scene.Pixel(667 - 300, 175), kMagenta);
    EXPECT_EQ(scene.Pixel(667 - 5, 175), kYellow); // the left half, mirrored to the anchor's side
    EXPECT_EQ(scene.Pixel(667 - 60, 175), kMagenta);
    // The turned picture is 32 wide and 64 high about 867, 375, so points 20 pixels below and
    // above the centre each fall well inside one half.
    EXPECT_EQ(scene.Pixel(867, 375 + 20), kYellow); // a quarter turn to the left puts the left half below
    EXPECT_EQ(scene.Pixel(867, 375 - 20), kMagenta);
    EXPECT_EQ(scene.Pixel(667 - 200, 575), kWhite);
    EXPECT_EQ(scene.Pixel(667, 575), 0x0000FFFFu);
}

TEST(SpriteRendererTest, NegativeScaleMirrorsLikeAFlipAndTheTwoCancel) {
    RenderFixture scene(1334, 750);
    scene.AddPixelCamera();
    const auto sheet = TestPicture("sheet");
    auto& mirrored = scene.AddSprite("Mirrored", sheet, {0, 0, 0}, 0, {0.0f, 0.5f});
    // The size of the scale stretches the width from 64 to 128, and its sign mirrors the picture
    // about the pivot, so it reaches from 539 to 667.
    mirrored.transform().SetLocalScale({-2, 1, 1});
    auto& both = scene.AddSprite("Both", sheet, {0, 100, 0}, 0, {0.0f, 0.5f});
    both.transform().SetLocalScale({-1, 1, 1});
    both.SetFlipX(true);

    const DrawList& frame = scene.Frame();
    EXPECT_EQ(frame.WithLabel("Mirrored").at(0)->screen, (Rect{667 - 128, 375 - 16, 128, 32}));
    // The mirroring is recorded as a flip, so the rectangle's width stays positive.
    EXPECT_TRUE(frame.WithLabel("Mirrored").at(0)->flipX);
    // Two mirrorings undo each other: the picture lies to the right of its anchor again, as if
    // neither had been set.
    EXPECT_EQ(frame.WithLabel("Both").at(0)->screen, (Rect{667, 275 - 16, 64, 32}));
    EXPECT_FALSE(frame.WithLabel("Both").at(0)->flipX);
}

} // namespace
} // namespace engine::test
