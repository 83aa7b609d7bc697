#include "effects/monster/MonsterAnimation.h"

#include "TestFrames.h"
#include "effects/tables/MonsterAnimationSpeeds.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>

namespace {

class MonsterAnimationTest : public HeadlessFixture {
protected:
    // A picture with 4 idle, 3 attack and 2 hit frames (numbered 1.., 11.., 21..), timed for `species`
    // from the speed table as the older screens set it up.
    MonsterAnimation& Monster(const std::string& species) {
        engine::GameObject* object = engine::GameObject::Create(species);
        renderer_ = object->AddComponent<engine::SpriteRenderer>();
        auto* monster = object->AddComponent<MonsterAnimation>();
        monster->idleSprites = TestFrames(4);
        monster->attackSprites = Renumbered(TestFrames(13), 10);
        monster->hitSprites = Renumbered(TestFrames(22), 20);
        const auto speeds = MonsterAnimationSpeeds::Get(species);
        monster->idleDelay = (*speeds)[0];
        monster->attackDelay = (*speeds)[1];
        monster->hitDelay = (*speeds)[2];
        RunFrames(1); // Start finds the renderer
        return *monster;
    }
    static std::shared_ptr<MonsterAnimation::SpriteList> Renumbered(std::shared_ptr<MonsterAnimation::SpriteList> all,
                                                                    int from) {
        return std::make_shared<MonsterAnimation::SpriteList>(all->begin() + from, all->end());
    }
    int Shown() const { return FrameNumber(renderer_->sprite()); }
    float Alpha() const { return renderer_->color().a; }

    // The shown frame after each of `frames` engine frames.
    std::vector<int> Frames(int frames) {
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            shown.push_back(Shown());
        }
        return shown;
    }

    engine::SpriteRenderer* renderer_ = nullptr;
};

TEST_F(MonsterAnimationTest, IdleLoopsAtTheSpeciesSpeedAndAttackAndHitReturnToIdle) {
    MonsterAnimationSpeeds::Load();
    // 0.04 s per idle frame: three engine frames each at 60 frames per second.
    MonsterAnimation& known = Monster("algamaid");
    EXPECT_EQ(known.idleDelay, 0.04f);
    known.PerformIdleAnimation();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(Frames(15), (std::vector<int>{1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 1, 1, 1, 2}));

    MonsterAnimation& unknown = Monster("NO_SUCH_SPECIES");
    EXPECT_EQ(unknown.idleDelay, 0.045f);
    EXPECT_EQ(unknown.hitDelay, 0.55f);
    unknown.PerformAttackAnimation();
    EXPECT_EQ(Shown(), 11);
    EXPECT_EQ(Frames(9), (std::vector<int>{11, 11, 12, 12, 12, 13, 13, 13, 1}));
    EXPECT_EQ(unknown.status, MonsterAnimation::Status::Idle);

    // A hit: each hit frame stays 0.55 s while the picture blinks for 1 s, then idles, opaque.
    unknown.PerformHitAnimation();
    EXPECT_EQ(Shown(), 21);
    std::vector<float> alphas;
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        alphas.push_back(Alpha());
    }
    EXPECT_EQ(Shown(), 22);
    EXPECT_EQ(alphas[2], 0.0f) << "hidden after 0.05 s";
    EXPECT_EQ(alphas[5], 1.0f);
    RunFrames(6);
    EXPECT_EQ(unknown.hurtTimer, 0.0f);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(unknown.status, MonsterAnimation::Status::Idle);
}

TEST_F(MonsterAnimationTest, DyingFadesOverTwentyFramesUntilAHitLockBringsItBack) {
    MonsterAnimation& monster = Monster("NO_SUCH_SPECIES");
    monster.PerformDeathAnimation();
    EXPECT_EQ(Shown(), 21);
    RunFrames(19);
    EXPECT_GT(Alpha(), 0.0f);
    RunFrames(1);
    EXPECT_LE(Alpha(), 1e-5f);
    EXPECT_EQ(Shown(), 21);

    // A pending lock fires into the fade: opaque, the first hit frame held for 0.2 s + 0.55 s.
    monster.DelayedLockOnHit(0.1f, 0.2f);
    RunFrames(7);
    EXPECT_EQ(monster.status, MonsterAnimation::Status::Hit);
    EXPECT_EQ(Alpha(), 1.0f);
    const std::vector<int> held = Frames(46);
    EXPECT_EQ(held[43], 21);
    EXPECT_EQ(held[45], 22);

    // Delays of 0 or less never fire.
    monster.DelayedLockOnHit(0, 1);
    monster.DelayedSeismic(-1, 1);
    monster.DelaySpinning(0, 1);
    RunFrames(10);
    EXPECT_EQ(monster.seismicTimer, 0.0f);
    EXPECT_EQ(monster.spinningTimer, 0.0f);
    EXPECT_EQ(monster.transform().localPosition().x, 0.0f);
}

TEST_F(MonsterAnimationTest, ShakeAndSpinReturnThePictureToWhereTheyFoundIt) {
    MonsterAnimation& monster = Monster("NO_SUCH_SPECIES");
    monster.transform().SetLocalPosition({100, 0, 0});
    monster.DelayedSeismic(0.05f, 0.2f);
    std::vector<float> offsets;
    for (int i = 0; i < 16; ++i) {
        RunFrames(1);
        offsets.push_back(monster.transform().localPosition().x - 100);
    }
    // Starts in the third frame, swings 45, 90, 45, 0, -45, -90, ... and ends back at the start.
    EXPECT_EQ(std::vector<float>(offsets.begin() + 2, offsets.begin() + 10),
              (std::vector<float>{45, 90, 45, 0, -45, -90, -45, 0}));
    EXPECT_EQ(offsets.back(), 0.0f);

    monster.PerformSpinning(0.1f);
    RunFrames(3);
    EXPECT_NEAR(monster.transform().localScale().x, 1.24f, 1e-4);
    EXPECT_EQ(monster.transform().localScale().y, 1.0f);
    RunFrames(4);
    EXPECT_EQ(monster.transform().localScale().x, 1.0f);

    // With the opacity locked a faded picture stays faded through idle, attack and hit.
    monster.lockOpacity = true;
    renderer_->SetColor({1, 1, 1, 0.25f});
    monster.PerformAttackAnimation();
    EXPECT_EQ(Alpha(), 0.25f);
    monster.LockOnHit(0.1f);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(MonsterAnimationTest, EmptyListsShowNothingAndFallBackToIdle) {
    MonsterAnimation& monster = Monster("NO_SUCH_SPECIES");
    monster.attackSprites = std::make_shared<MonsterAnimation::SpriteList>();
    monster.PerformAttackAnimation();
    EXPECT_EQ(renderer_->sprite(), nullptr);
    RunFrames(3);
    EXPECT_EQ(monster.status, MonsterAnimation::Status::Idle);
    EXPECT_EQ(Shown(), 1);
    monster.hitSprites = std::make_shared<MonsterAnimation::SpriteList>();
    monster.PerformDeathAnimation();
    EXPECT_EQ(renderer_->sprite(), nullptr);
    RunFrames(3);
    EXPECT_LT(Alpha(), 1.0f);
}

} // namespace
