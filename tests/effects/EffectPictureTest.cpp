#include "effects/EffectTemplates.h"
#include "effects/player/SkillAnimation.h"
#include "engine/core/Application.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "services/cache/VelkCache.h"
#include "tests/support/SoftwareScreen.h"

#include <gtest/gtest.h>

namespace {

// Steps `frames` frames, drawing only the last.
void Advance(engine::test::SoftwareScreen& screen, int frames) {
    for (int i = 1; i < frames; ++i) {
        engine::Application::Step();
    }
    screen.Frame();
}

// The thunder of id 37 drawn by the software renderer over a dark stage: the white flash spawns at
// 0.35 s and is opaque by 0.4 s, on top of everything, across the whole screen.
TEST(EffectPictureTest, ThunderFlashesTheWholeScreenWhiteOnTop) {
    engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
    engine::test::SoftwareScreen screen(1334, 750);
    screen.AddPixelCamera();
    EffectTemplates::Register();
    engine::Canvas& canvas = engine::Canvas::Create("Stage");
    engine::UiBuilder::Panel("Night", canvas.transform(), {0, 0}, {1334, 750}, engine::Color::FromBytes(20, 20, 40));
    engine::GameObject* object =
        engine::Templates::Instantiate(SkillAnimation::kTemplate, &canvas.transform(), {330, 110, 0});
    auto* effect = object->GetComponent<SkillAnimation>();
    effect->useCanvas = true;
    effect->Execute(37, true);

    Advance(screen, 15); // 0.25 s: the first bolt only
    EXPECT_EQ(screen.Pixel(100, 700), 0x141428FFu);
    Advance(screen, 9); // 0.4 s
    for (const auto& [x, y] : {std::pair{100, 700}, {667, 375}, {1300, 20}}) {
        const std::uint32_t pixel = screen.Pixel(x, y);
        EXPECT_GE(pixel >> 24, 0xF0u) << x << "," << y;
        EXPECT_GE((pixel >> 8) & 0xFF, 0xF0u) << x << "," << y;
    }
    Advance(screen, 60); // 1.4 s: fading out
    EXPECT_LT(screen.Pixel(100, 700) >> 24, 0xC0u);
    VelkCache::ClearFrameAnimationCache();
}

} // namespace
