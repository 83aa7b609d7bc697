#include "EffectFixture.h"
#include "effects/frames/FrameAnimation.h"
#include "effects/scripts/EffectScript.h"

#include <gtest/gtest.h>

namespace {

class SkillAnimationTest : public EffectFixture {};

TEST_F(SkillAnimationTest, HitImpactSpawnsOnTheFirstStepAndEndsPastFiveSeconds) {
    SkillAnimation& effect = CanvasEffect();
    const engine::Ref<engine::GameObject> object = &effect.gameObject();
    effect.Execute(504, false);
    EXPECT_EQ(effect.scheduledSprites.size(), 1u);
    EXPECT_TRUE(effect.objectsToDestroy.empty());
    RunFrames(1);
    ASSERT_EQ(effect.objectsToDestroy.size(), 1u);
    EXPECT_TRUE(effect.scheduledSprites.empty());
    RunFrames(298);
    EXPECT_TRUE(object);
    RunFrames(3);
    EXPECT_FALSE(object);
}

} // namespace
