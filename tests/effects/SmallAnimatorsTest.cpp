#include "TestFrames.h"
#include "effects/animators/AnimatedImage.h"
#include "effects/animators/AnimatorX.h"
#include "effects/animators/ByteSprite.h"
#include "effects/animators/QuickAnimator.h"
#include "effects/animators/VolcanoSplash.h"
#include "effects/animators/WaterSprite.h"
#include "effects/decorations/ElasticUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/WidgetSprite.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HeadlessFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class SmallAnimatorsTest : public HeadlessFixture {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        HeadlessFixture::TearDown();
    }

    engine::GameObject* WidgetObject() {
        engine::GameObject* object = engine::GameObject::Create("Animated");
        object->AddComponent<engine::WidgetSprite>();
        return object;
    }

    // The frame the widget shows after each of `frames` engine frames (the first entry before any).
    std::vector<int> Shown(engine::WidgetSprite& widget, int frames) {
        RunFrames(1); // Start draws the first frame
        std::vector<int> shown{FrameNumber(widget.sprite())};
        for (int i = 1; i < frames; ++i) {
            RunFrames(1);
            shown.push_back(FrameNumber(widget.sprite()));
        }
        return shown;
    }

    // The first `count` frames as they change, one entry per change.
    static std::vector<int> Changes(const std::vector<int>& shown, std::size_t count) {
        std::vector<int> changes;
        for (int frame : shown) {
            if (changes.size() < count && (changes.empty() || changes.back() != frame)) {
                changes.push_back(frame);
            }
        }
        return changes;
    }
};

TEST_F(SmallAnimatorsTest, QuickAnimatorLoopsTurnsCatchesUpAndEnds) {
    // Back and forth over 4 frames, 0.05 s each: every end frame once.
    engine::GameObject* object = WidgetObject();
    auto* swing = object->AddComponent<QuickAnimator>();
    swing->useFramesAsList = true;
    swing->framesAsList = TestFrames(4);
    swing->reversible = true;
    swing->speed = 0.05f;
    auto* widget = object->GetComponent<engine::WidgetSprite>();
    EXPECT_EQ(Changes(Shown(*widget, 25), 9), (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 2, 3}));

    // A frame time of 0.12 s moves two frames in one engine frame.
    swing->index = 0;
    swing->reversing = false;
    swing->timer = 0;
    engine::Time::SetTimeScale(0.12f * 60.0f);
    RunFrames(1);
    EXPECT_EQ(swing->index, 2);
    engine::Time::SetTimeScale(1.0f);

    // One-shot: removed on the step after the fifth frame, 0.2 s in at 0.04 s.
    engine::GameObject* shot = WidgetObject();
    auto* once = shot->AddComponent<QuickAnimator>();
    once->frames = *TestFrames(5);
    once->destroyOnEnd = true;
    const engine::Ref<engine::GameObject> shotRef = shot;
    RunFrames(11);
    EXPECT_TRUE(shotRef);
    RunFrames(2); // 0.2 s
    EXPECT_FALSE(shotRef);

    // Scaled sizes are cut to whole units: 33 x 41 at 2.5 gives 82 x 102.
    engine::GameObject* big = WidgetObject();
    auto* scaled = big->AddComponent<QuickAnimator>();
    scaled->frames = *TestFrames(2, 33, 41);
    scaled->scaling = {true, 2.5f};
    RunFrames(1);
    EXPECT_EQ(big->GetComponent<engine::WidgetSprite>()->width(), 82);
    EXPECT_EQ(big->GetComponent<engine::WidgetSprite>()->height(), 102);

    // A single frame played back and forth stays put; an empty list and a zero speed never hang.
    engine::GameObject* lone = WidgetObject();
    auto* single = lone->AddComponent<QuickAnimator>();
    single->frames = *TestFrames(1);
    single->reversible = true;
    engine::GameObject* bare = WidgetObject();
    auto* empty = bare->AddComponent<QuickAnimator>();
    empty->speed = 0;
    RunFrames(30);
    EXPECT_EQ(single->index, 0);
    EXPECT_EQ(FrameNumber(lone->GetComponent<engine::WidgetSprite>()->sprite()), 1);
    EXPECT_EQ(empty->index, 0);
}

TEST_F(SmallAnimatorsTest, CanvasQuickAnimatorKeepsFramesAtTheirSize) {
    engine::Canvas& canvas = engine::Canvas::Create("Canvas");
    engine::GameObject* object = engine::GameObject::Create("Picture", &canvas.transform());
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    auto* animator = object->AddComponent<QuickAnimator>();
    animator->frames = *TestFrames(3, 12, 7);
    RunFrames(4);
    EXPECT_EQ(FrameNumber(image->sprite()), 2);
    EXPECT_EQ(image->rectTransform()->size().x, 12.0f);
    EXPECT_EQ(image->rectTransform()->size().y, 7.0f);
}

TEST_F(SmallAnimatorsTest, TemplateAnimatorsKeepTheirTimings) {
    // AnimatedImage: 8 frames at 0.06 s in 0.48 s, then frame 0 held for the 1 s pause.
    engine::Canvas& canvas = engine::Canvas::Create("Canvas");
    engine::GameObject* imageObject = engine::GameObject::Create("Looping", &canvas.transform());
    imageObject->AddComponent<engine::RectTransform>();
    auto* image = imageObject->AddComponent<engine::Image>();
    auto* looping = imageObject->AddComponent<AnimatedImage>();
    looping->frames = *TestFrames(8);
    looping->speed = 0.06f;
    looping->pauseDuration = 1.0f;

    // WaterSprite: 0, 1, 2, 1, 0, ... every 0.3 s.
    engine::GameObject* water = WidgetObject();
    water->AddComponent<WaterSprite>()->sprites = *TestFrames(3);

    // VolcanoSplash: frames 1 to 5 at 0.085 s, invisible for the 1 s gap, frame 1 again 1.085 s later.
    engine::GameObject* volcano = WidgetObject();
    volcano->AddComponent<VolcanoSplash>()->sprites = *TestFrames(6);

    std::vector<int> images, waters, volcanoes;
    std::vector<float> volcanoAlpha;
    RunFrames(1);
    for (int i = 0; i < 180; ++i) {
        RunFrames(1);
        images.push_back(FrameNumber(image->sprite()));
        waters.push_back(FrameNumber(water->GetComponent<engine::WidgetSprite>()->sprite()));
        auto* splash = volcano->GetComponent<engine::WidgetSprite>();
        volcanoes.push_back(splash->color().a > 0 ? FrameNumber(splash->sprite()) : 0);
    }
    // Frame numbers are 1-based here.
    EXPECT_EQ(Changes(images, 10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
    EXPECT_EQ(std::find(images.begin(), images.end(), 8) - images.begin() + 1, 25) << "the eighth at 0.42 s";
    // Frame 1 comes back at 0.48 s and holds through the 1 s pause.
    const auto backToOne = std::find(images.begin() + 25, images.end(), 1) - images.begin();
    EXPECT_EQ(images[backToOne + 59], 1);
    EXPECT_EQ(Changes(waters, 11), (std::vector<int>{1, 2, 3, 2, 1, 2, 3, 2, 1, 2, 3}));
    EXPECT_EQ(Changes(volcanoes, 10), (std::vector<int>{0, 2, 3, 4, 5, 6, 0, 2, 3, 4}));
    const auto gapStart = std::find(volcanoes.begin() + 5, volcanoes.end(), 0) - volcanoes.begin();
    const auto nextBurst = std::find(volcanoes.begin() + gapStart, volcanoes.end(), 2) - volcanoes.begin();
    EXPECT_NEAR((nextBurst - gapStart) / 60.0, 1.085, 2.5 / 60.0);
}

TEST_F(SmallAnimatorsTest, AnimatorXPlaysListsBackAndForth) {
    engine::GameObject* object = WidgetObject();
    auto* animator = object->AddComponent<AnimatorX>();
    animator->sprites = *TestFrames(3, 10, 14);
    animator->delay = 0.1f;
    animator->reversible = true;
    auto* widget = object->GetComponent<engine::WidgetSprite>();
    EXPECT_EQ(Changes(Shown(*widget, 60), 10), (std::vector<int>{1, 2, 3, 2, 1, 2, 3, 2, 1, 2}));
    EXPECT_EQ(widget->width(), 10);
    EXPECT_EQ(widget->height(), 14);
}

TEST_F(SmallAnimatorsTest, ByteSpriteDecodesOnlyAWholePng) {
    const std::vector<std::uint8_t> png =
        engine::test::ReadFileBytes(std::string(VELK_GENERATED_ASSETS_DIR) + "/Velk/PROJECT/resources/test/sheet.png");
    ASSERT_FALSE(png.empty());
    std::vector<std::uint8_t> damaged = png;
    // A header that claims 65535 x 65535 pixels must not become a texture of that size.
    damaged[16] = damaged[17] = 0, damaged[18] = damaged[19] = 0xFF;
    damaged[20] = damaged[21] = 0, damaged[22] = damaged[23] = 0xFF;
    const auto build = [](const std::vector<std::uint8_t>& bytes) {
        engine::GameObject* object = engine::GameObject::Create("Picture");
        object->SetActive(false);
        object->AddComponent<engine::WidgetSprite>();
        object->AddComponent<ByteSprite>()->bytesFile = std::make_shared<const std::string>(bytes.begin(), bytes.end());
        object->SetActive(true); // awoken now, with its bytes set
        return object->GetComponent<engine::WidgetSprite>();
    };
    engine::WidgetSprite* good = build(png);
    ASSERT_NE(good->sprite(), nullptr);
    EXPECT_EQ(good->width(), 64);
    EXPECT_EQ(good->height(), 32);
    EXPECT_EQ(good->sprite()->Pivot().x, 0.5f);
    EXPECT_EQ(build(damaged)->sprite(), nullptr);
}

TEST_F(SmallAnimatorsTest, ElasticPopsReachTheirScalesOnTime) {
    engine::GameObject* object = engine::GameObject::Create("Box");
    auto* elastic = object->AddComponent<ElasticUI>();
    engine::Transform& box = object->transform();
    box.SetLocalScale({0, 0, 0});
    elastic->PopOut(0.2f);
    RunFrames(12); // 0.2 s
    EXPECT_EQ(box.localScale().x, 0.0f);
    RunFrames(18); // 0.5 s
    EXPECT_NEAR(box.localScale().x, 1.1f, 1e-4);
    RunFrames(9); // 0.65 s
    EXPECT_NEAR(box.localScale().x, 1.0f, 1e-4);

    // A pop-in during a pop-out stops it and shrinks from where it stands.
    elastic->PopOut(0, 0.8f);
    RunFrames(18); // 0.3 s
    EXPECT_NEAR(box.localScale().x, 0.9f, 1e-4);
    elastic->PopIn(0);
    RunFrames(6); // 0.1 s
    EXPECT_NEAR(box.localScale().x, 1.2f, 1e-4);
    RunFrames(9);
    EXPECT_NEAR(box.localScale().x, 0.0f, 1e-4);
    RunFrames(30);
    EXPECT_NEAR(box.localScale().x, 0.0f, 1e-4) << "the stopped pop-out does not come back";
}

} // namespace
