// Colour and alpha tweens of a sprite renderer reach their end values and show in the draw list.
#include "engine/render/ColorTweens.h"

#include "RenderFixture.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Tweens are started on sprites and then advanced by nothing but the fixture's frames, after which
// the renderer's colour and the tint recorded in the last frame are read. The second test takes
// the target away one frame into its tween and keeps drawing.
TEST(ColorTweensTest, AlphaAndColourTweensReachTheirEndValues) {
    RenderFixture scene(1334, 750);
    scene.AddPixelCamera();
    auto& fading = scene.AddSprite("Fading", TestPicture("block-red"), {0, 0, 0}, 0);
    auto& tinted = scene.AddSprite("Tinted", TestPicture("block-red"), {100, 0, 0}, 0);
    tinted.SetColor({1, 1, 1, 0.5f});
    ColorTweens::Alpha(fading, 0.0f, 0.5f);
    ColorTweens::To(tinted, Color{0, 0, 1, 1}, 0.25f);
    // The frames must add up to the longer tween's 0.5, so each has to advance time by at least
    // 0.0125.
    for (int frame = 0; frame < 40; ++frame) {
        scene.Frame();
    }
    EXPECT_EQ(fading.color(), (Color{1, 1, 1, 0}));
    EXPECT_EQ(tinted.color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(Graphics::LastFrame().WithLabel("Fading").at(0)->tint.a, 0.0f);
}

TEST(ColorTweensTest, ATweenOfADestroyedRendererStopsQuietly) {
    RenderFixture scene(1334, 750);
    scene.AddPixelCamera();
    auto& doomed = scene.AddSprite("Doomed", TestPicture("block-red"), {0, 0, 0}, 0);
    ColorTweens::Alpha(doomed, 0.0f, 1.0f);
    scene.Frame();
    GameObject::Destroy(&doomed.gameObject());
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_TRUE(scene.Frame().Labels().empty());
    }
}

} // namespace
} // namespace engine::test
