/*
 * Checks small scene decorations in a headless engine by running a few frames and reading the
 * transforms back: climbing arrows, wrapping background tiles, placements by camera or offset, and
 * shadows that follow a monster or pulse. Each test builds its own objects, sets the component's
 * fields, and only then runs the frame in which the component acts on them.
 */
#include "effects/decorations/ArrowLine.h"
#include "effects/decorations/MonsterShadowGrow.h"
#include "effects/decorations/ParallaxBackground.h"
#include "effects/decorations/PositionFix.h"
#include "effects/decorations/ShadowFollow.h"
#include "effects/decorations/SpriteAnchor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>

namespace {

class DecorationsTest : public HeadlessFixture {};

TEST_F(DecorationsTest, ArrowsClimbAndTheTopOneGoesBelowTheLast) {
    engine::GameObject* line = engine::GameObject::Create("Arrows");
    auto* arrows = line->AddComponent<ArrowLine>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* arrow = engine::GameObject::Create("Arrow", &line->transform());
        // The arrows start at 60, 19 and -22, so the first one passes 60 with its first step.
        arrow->transform().SetLocalPosition({5, 60.0f - 41 * i, 0});
        arrows->arrows.emplace_back(&arrow->transform());
    }
    const engine::Ref<engine::Transform> top = arrows->arrows[0];
    RunFrames(1);
    // The top arrow passed 60: now last, 123 below the old last arrow (which climbed 1 this frame).
    EXPECT_EQ(arrows->arrows.back(), top);
    // The last arrow climbed from -22 to -21, so the top one lands at -144; 123 is three times the
    // spacing of 41.
    EXPECT_EQ(top->localPosition().y, (60.0f - 82 + 1) - 123);
    EXPECT_EQ(top->localPosition().x, 5.0f);
    EXPECT_EQ(arrows->arrows[0]->localPosition().y, 60.0f - 41 + 1);
}

TEST_F(DecorationsTest, ParallaxTilesWrapRoundOnePictureAway) {
    const std::vector<std::uint8_t> png =
        engine::test::ReadFileBytes(std::string(VELK_GENERATED_ASSETS_DIR) + "/Velk/PROJECT/resources/test/sheet.png");
    engine::GameObject* object = engine::GameObject::Create("Background");
    auto* parallax = object->AddComponent<ParallaxBackground>();
    parallax->backgroundBytesFile = std::make_shared<const std::string>(png.begin(), png.end());
    parallax->backgroundName = "test/sheet";
    RunFrames(1);
    // 64 x 32: tiles at (0, 0), (0, 32), (64, 0), (64, 32), moved once by (2.5, 2.5); the ones past
    // the picture's size wrap to the far side.
    const engine::Vector3 expected[] = {{2.5f, 2.5f, 0}, {2.5f, -32, 0}, {-64, 2.5f, 0}, {-64, -32, 0}};
    // A tile that passes the edge restarts exactly one picture size back and the overshoot is
    // dropped: 32 + 2.5 = 34.5 becomes -32, not -29.5.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parallax->chunks[static_cast<std::size_t>(i)]->transform().localPosition(), expected[i]) << i;
    }
    EXPECT_EQ(ParallaxBackground::cache.at("test/sheet"), parallax->spriteTexture);

    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* none = bare->AddComponent<ParallaxBackground>();
    RunFrames(1);
    // Without picture data the component switches itself off and creates no tiles.
    EXPECT_FALSE(none->enabled());
    EXPECT_EQ(bare->transform().childCount(), 0);
}

TEST_F(DecorationsTest, OneTimePlacements) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    cameraObject->transform().SetPosition({3, 2, 0});
    const auto anchored = [](SpriteAnchorAlignment alignment) {
        engine::GameObject* object = engine::GameObject::Create("Anchored");
        // The object is kept inactive while the component is added, so the alignment is in place
        // before activation makes the anchor do its work.
        object->SetActive(false);
        object->AddComponent<SpriteAnchor>()->alignment = alignment;
        object->SetActive(true);
        return object->transform().localPosition();
    };
    // The view reaches 5 units from the camera at (3, 2), which gives 3 + 5 = 8 and 2 + 5 = 7. An
    // alignment value outside the enum leaves the object at the origin.
    EXPECT_EQ(anchored(SpriteAnchorAlignment::TopRight), (engine::Vector3{8, 7, 0}));
    EXPECT_EQ(anchored(SpriteAnchorAlignment::Bottom), (engine::Vector3{0, -5, 0}));
    EXPECT_EQ(anchored(SpriteAnchorAlignment::BottomLeft), (engine::Vector3{-2, -5, 0}));
    EXPECT_EQ(anchored(static_cast<SpriteAnchorAlignment>(42)), (engine::Vector3{0, 0, 0}));

    engine::GameObject* fixed = engine::GameObject::Create("Fixed");
    fixed->transform().SetLocalPosition({1, 1, 4});
    fixed->AddComponent<PositionFix>()->normalOffset = {10, -20};

    engine::GameObject* monster = engine::GameObject::Create("Monster");
    monster->transform().SetLocalPosition({30, 80, 0});
    engine::GameObject* shadow = engine::GameObject::Create("Shadow");
    shadow->transform().SetLocalPosition({0, -60, 2});
    auto* follow = shadow->AddComponent<ShadowFollow>();
    follow->monster = &monster->transform();
    RunFrames(1);
    // The offset is added to the starting place, 1 + 10 and 1 - 20, and z keeps its 4.
    EXPECT_EQ(fixed->transform().localPosition(), (engine::Vector3{11, -19, 4}));
    monster->transform().SetLocalPosition({-40, 120, 0});
    RunFrames(1);
    // Unlike the placements above, the shadow goes on following after its first frame: it takes
    // over the monster's new x and keeps its own z of 2.
    EXPECT_EQ(shadow->transform().localPosition(), (engine::Vector3{-40, 80, 2}));
    follow->isPlayer = true;
    follow->offsetX = 5;
    // Called directly, without a frame, so the new settings show at once: x is -40 + 5 = -35,
    // while y and z no longer come from the earlier placement.
    follow->DoPosition();
    EXPECT_EQ(shadow->transform().localPosition(), (engine::Vector3{-35, -230, 0}));
}

TEST_F(DecorationsTest, ShadowBreathesInAndOut) {
    engine::GameObject* shadow = engine::GameObject::Create("Shadow");
    shadow->AddComponent<MonsterShadowGrow>();
    RunFrames(1);
    // Two breaths of 0.44 s: up to 1.1 and back to 1, and again.
    for (int breath = 0; breath < 2; ++breath) {
        // Reset for each breath, so the second one has to reach 1.1 by itself. The 26 frames cover
        // about one breath, which is why the scale must be back near 1 when the loop ends.
        float largest = 0;
        for (int i = 0; i < 26; ++i) {
            RunFrames(1);
            largest = std::max(largest, shadow->transform().localScale().x);
        }
        EXPECT_NEAR(largest, 1.1f, 0.005f) << breath;
        EXPECT_NEAR(shadow->transform().localScale().x, 1.0f, 0.01f) << breath;
    }
}

} // namespace
