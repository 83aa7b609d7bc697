// Tweens of canvas elements played by the frame loop.
#include "engine/ui/UiTweens.h"

#include "UiScene.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Starts four tweens of equal length on two elements, looks at them half way and again after their
// end, then checks the drawn frame. A last tween is left unfinished while its target is destroyed,
// to show that it stops too.
TEST(UiTweensTest, AnchoredPositionSizeColourAndGroupAlphaReachTheirEnds) {
    UiScene scene(1334, 750);
    Canvas& canvas = Canvas::Create("Canvas");
    Image& header = UiScene::AddImage("Header", canvas.transform(), {-1000, -65}, {100, 40});
    RectTransform& rect = *header.rectTransform();
    Image& dark = UiScene::AddImage("Dark", canvas.transform(), {0, 0}, {50, 50});
    auto* group = dark.gameObject().AddComponent<CanvasGroup>();

    UiTweens::AnchorPos(rect, {60.4f, -80}, 0.5f, true);
    UiTweens::SizeDelta(rect, {300, 60}, 0.5f);
    ColorTweens::Alpha(header, 0.25f, 0.5f);
    UiTweens::GroupAlpha(*group, 0.0f, 0.5f);
    scene.Frames(15);
    EXPECT_EQ(rect.anchoredPosition().x, std::round(rect.anchoredPosition().x)); // snapped on the way
    EXPECT_GT(group->alpha(), 0.0f);
    scene.Frames(20);
    // The target was 60.4, but the snapping asked for in the call rounds the end value as well.
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{60, -80}));
    EXPECT_EQ(rect.sizeDelta(), (Vector2{300, 60}));
    EXPECT_FLOAT_EQ(header.color().a, 0.25f);
    EXPECT_EQ(group->alpha(), 0.0f);
    const DrawList& frame = scene.Frame();
    EXPECT_TRUE(frame.WithLabel("Dark").empty());
    // The rectangle is centred on its position, and canvas y points up while screen y points down:
    // left is 667 + 60 - 150 = 577, top is 375 + 80 - 30 = 425.
    EXPECT_EQ(frame.WithLabel("Header").at(0)->screen, (Rect{667 + 60 - 150, 375 + 80 - 30, 300, 60}));

    UiTweens::AnchorPos(rect, {0, 0}, 1.0f);
    // Made while the target is alive, so that the tween can still be asked about once the
    // rectangle is gone.
    const TweenId byTarget(rect);
    EXPECT_TRUE(Tweens::IsPlaying(byTarget));
    GameObject::Destroy(&header.gameObject());
    scene.Frames(3); // the tween stops with its target
    EXPECT_FALSE(Tweens::IsPlaying(byTarget));
}

} // namespace
} // namespace engine::test
