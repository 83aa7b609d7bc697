// The title's creature (six first idles, one second idle, a growl on the first tap), the gyroscope parallax
// of the landscape and the post-game backdrop with its rocks, fires and own parallax.
#include "engine/input/Gyroscope.h"
#include "engine/tween/Tweens.h"
#include "frontend/title/ChasmTitlescreen.h"
#include "tests/app/startup/FrontendFixture.h"

#include <set>

namespace {

using TitleAnimationTest = FrontendFixture;

// Which animation the creature shows: its frame picture is one of the three lists.
const char* AnimationShown(const VelkTitle& title) {
    const auto& shown = title.fonaDisplay->sprite();
    for (const auto& [name, frames] :
         {std::pair{"idle-1", &title.idleOneFrames}, std::pair{"idle-2", &title.idleTwoFrames},
          std::pair{"growl", &title.growlFrames}}) {
        for (const auto& frame : *frames) {
            if (frame == shown) {
                return name;
            }
        }
    }
    return "none";
}

TEST_F(TitleAnimationTest, CreaturePlaysTheFirstIdleSixTimesThenTheSecondOnceAndGrowlsOnTheTap) {
    VelkTitle& title = BootToTitle();
    ASSERT_EQ(title.idleOneFrames.size(), 12u);
    for (const auto* frames : {&title.idleOneFrames, &title.idleTwoFrames, &title.growlFrames}) {
        for (const auto& frame : *frames) {
            ASSERT_TRUE(frame);
        }
    }
    EXPECT_STREQ(AnimationShown(title), "idle-1");
    // Six cycles of 12 frames at 0.055 s, about 4 s, then the second idle.
    std::set<int> cyclesSeen;
    bool sawSecond = false;
    for (int i = 0; i < 60 * 6 && !sawSecond; ++i) {
        RunFrames(1);
        cyclesSeen.insert(title.timesOne);
        sawSecond = std::string(AnimationShown(title)) == "idle-2";
    }
    EXPECT_TRUE(sawSecond);
    EXPECT_EQ(title.timesOne, 6);
    EXPECT_EQ(cyclesSeen, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    // The second idle's end starts the round again.
    RunSeconds(0.9f);
    EXPECT_EQ(title.timesOne, 0);
    EXPECT_STREQ(AnimationShown(title), "idle-1");

    title.ScreenTapped();
    EXPECT_TRUE(title.playingGrowl);
    RunSeconds(0.1f);
    EXPECT_STREQ(AnimationShown(title), "growl");
    RunSeconds(0.75f);
    EXPECT_FALSE(title.playingGrowl);
    EXPECT_EQ(title.timesOne, 1);
    EXPECT_STREQ(AnimationShown(title), "idle-1");
}

TEST_F(TitleAnimationTest, LayersSwayWithTheGyroscopeWithinTheirLimitsOnceTheZoomIsOver) {
    VelkTitle& title = BootToTitle();
    engine::Gyroscope::SetEnabled(true);
    input().TurnGyroscope(frame() + 1, {0.4f, 10.0f, 0.0f});
    RunSeconds(2.0f);
    // Before 3.1 s the layers zoom; nothing is accumulated yet.
    EXPECT_FLOAT_EQ(title.movement, 0.0f);
    RunSeconds(2.0f);
    EXPECT_FLOAT_EQ(title.movement, 15.5f); // the Android limit of the standard backdrop
    EXPECT_FLOAT_EQ(title.yMovement, 8.0f);
    const engine::Vector3 rest = title.layerRest[4].position;
    const engine::Vector3 at = title.cliff->transform().localPosition();
    EXPECT_FLOAT_EQ(at.x, rest.x - 6.0f * 15.5f);
    EXPECT_FLOAT_EQ(at.y, rest.y - 1.5f * 8.0f);
    EXPECT_FLOAT_EQ(title.sky->transform().localPosition().x, title.layerRest[0].position.x - 26.0f * 15.5f);
}

TEST_F(TitleAnimationTest, GyroscopeSettingOffKeepsTheLayersAtRest) {
    std::shared_ptr<VelkSaveData> stored = StoreGame("KAI");
    stored->settingsGyroscope = false;
    stored->PerformDataSave();
    VelkTitle& title = BootToTitle();
    engine::Gyroscope::SetEnabled(true);
    input().TurnGyroscope(frame() + 1, {3.0f, 3.0f, 0.0f});
    RunSeconds(4.0f);
    EXPECT_FLOAT_EQ(title.movement, 0.0f);
    EXPECT_EQ(title.woods->transform().localPosition(), title.layerRest[2].position);
}

TEST_F(TitleAnimationTest, PostGameBackdropReplacesTheLandscapeAndShrinksTheLogo) {
    std::shared_ptr<VelkSaveData> stored = StoreGame("KAI");
    stored->SetGlobalSwitch(VelkTitle::kPostGameSwitch, true);
    stored->PerformDataSave();
    VelkTitle& title = BootToTitle();
    ASSERT_TRUE(title.usingChasmTitle);
    ASSERT_TRUE(title.chasmTitleScreen);
    for (const auto* layer : {&title.sky, &title.mountains, &title.woods, &title.trees, &title.cliff}) {
        EXPECT_FALSE(Shown(*layer));
    }
    EXPECT_FALSE(Shown(title.fonaDisplay));
    EXPECT_FALSE(title.viewportImage->enabled());
    const engine::Vector3 logoAt = title.logo->transform().localPosition();
    RunSeconds(3.2f);
    EXPECT_FLOAT_EQ(title.logo->transform().localScale().x, 0.7f);
    EXPECT_FLOAT_EQ(title.logo->transform().localPosition().y, logoAt.y - 70.0f);
    ChasmTitlescreen& chasm = *title.chasmTitleScreen;
    EXPECT_FLOAT_EQ(chasm.container->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(chasm.solidLayer->color().a, 0.0f);
}

TEST_F(TitleAnimationTest, PostGameBackdropMakesEightFiresASecondAndClampsItsOwnParallax) {
    std::shared_ptr<VelkSaveData> stored = StoreGame("KAI");
    stored->SetGlobalSwitch(VelkTitle::kPostGameSwitch, true);
    stored->settingsGyroscope = false; // the title's setting does not hold the backdrop still
    stored->PerformDataSave();
    VelkTitle& title = BootToTitle();
    ChasmTitlescreen& chasm = *title.chasmTitleScreen;
    const auto fires = [&chasm] {
        return chasm.botFire->transform().childCount() + chasm.topFire->transform().childCount();
    };
    // The first frame already made a batch: 2 below, 6 above (plus the hidden template above).
    EXPECT_EQ(chasm.botFire->transform().childCount(), 2);
    EXPECT_EQ(chasm.topFire->transform().childCount(), 7);
    RunSeconds(1.05f);
    EXPECT_EQ(fires(), 17);
    // Every fire is gone after its flight of at most 6 s; at most 7 batches live at once.
    RunSeconds(10.0f);
    EXPECT_LE(fires(), 1 + 7 * 8);

    engine::Gyroscope::SetEnabled(true);
    chasm.yMovement = -33.2f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(chasm.yMovement, -33.2f);
    chasm.yMovement = -34.0f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(chasm.yMovement, -33.0f);
    input().TurnGyroscope(frame() + 1, {10.0f, 10.0f, 0.0f});
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(chasm.movement, 20.0f);
    EXPECT_FLOAT_EQ(chasm.yMovement, 14.0f);
    EXPECT_FLOAT_EQ(chasm.layers[5]->transform().localPosition().x, chasm.rest[5].x - 13.5f * 20.0f);

    // Leaving the title takes the backdrop's tweens with it.
    EXPECT_TRUE(engine::Tweens::IsPlaying(ChasmTitlescreen::kTween));
    LoadTitle();
    StoreGame("KAI"); // switch 211 off again
    LoadTitle();
    EXPECT_FALSE(engine::Tweens::IsPlaying(ChasmTitlescreen::kTween));
}

TEST_F(TitleAnimationTest, ResetPlaysTheOpeningAgain) {
    VelkTitle& title = BootToTitle();
    RunSeconds(4.0f);
    ASSERT_TRUE(title.zoomFinished);
    title.movement = 5.0f;
    title.reset();
    EXPECT_FALSE(title.zoomFinished);
    EXPECT_FLOAT_EQ(title.movement, 0.0f);
    EXPECT_FALSE(Shown(title.tapButton));
    EXPECT_FALSE(Shown(title.logo));
    EXPECT_TRUE(engine::Tweens::IsPlaying(VelkTitle::kLightTween));
    RunSeconds(3.2f);
    EXPECT_TRUE(title.zoomFinished);
    EXPECT_EQ(title.cliff->transform().localPosition(), title.layerRest[4].position);
}

} // namespace
