// The small scenes around a battle: the wild transition the map plays before it, and the stand-alone
// evolution scene.
#include "battle/VelcWildTransition.h"
#include "battle/VelkEvolution2.h"
#include "battle/VelkFlash.h"
#include "engine/core/Templates.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

namespace {

using BattleScenesTest = BattleFixture;

// The checks follow one run of the transition on a running clock, at 0.5 s, 1.9 s, 4.9 s and 5.1 s
// after it is created. Adding a wait anywhere shifts every later check.
TEST_F(BattleScenesTest, WildTransitionCoversTheScreenThenRemovesItself) {
    engine::GameObject* root = engine::Templates::Instantiate(std::string(VelcWildTransition::kTemplate) + "-IPAD");
    ASSERT_NE(root, nullptr);
    auto* transition = root->GetComponent<VelcWildTransition>();
    // The transition destroys its own object, so its end is read through this handle, which then
    // turns false; the plain root pointer would dangle.
    engine::Ref<engine::GameObject> handle(root);
    EXPECT_FALSE(transition->full->activeSelf());
    RunSeconds(0.5f);
    EXPECT_TRUE(transition->full->activeSelf());
    EXPECT_FALSE(transition->top->activeSelf());
    RunSeconds(1.4f);
    EXPECT_EQ(transition->solidLayer->color(), engine::Color::Black());
    EXPECT_NEAR(transition->container->transform().localScale().x, 55, 0.01f);
    RunSeconds(3.0f);
    EXPECT_TRUE(handle);
    RunSeconds(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(BattleScenesTest, StandAloneEvolutionEndsOnItsCongratulationAndChangesNothing) {
    VelkSaveData::current->playerParty.units = {MakeUnit("GNOB", 5)};
    LoadScene(VelkEvolution2::kScene);
    auto* scene = engine::GameObject::Find("Evolution2Canvas")->GetComponent<VelkEvolution2>();
    RunSeconds(7.2f);
    ASSERT_TRUE(scene->lines->gameObject().activeSelf());
    int lines = 0;
    for (engine::Transform* child : scene->lineTemplate->transform().parent()->children()) {
        // The flag adds 1 for an active child and 0 for an inactive one, so hidden siblings do not
        // count toward the ten.
        lines += child->gameObject().activeSelf();
    }
    EXPECT_GE(lines, 10);
    RunSeconds(18);
    EXPECT_TRUE(scene->congratsBox->gameObject().activeSelf());
    EXPECT_FALSE(scene->lines->gameObject().activeSelf());
    // By now 25.2 s have passed. The scene works apart from the save: the party still holds its
    // unit under the old name and BARVER is not marked as seen.
    EXPECT_EQ(VelkSaveData::current->playerParty.units.front()->name, "GNOB");
    EXPECT_FALSE(VelkSaveData::current->HasSeenZarnling("BARVER"));
}

TEST_F(BattleScenesTest, FlashCoversTheWidgetsInItsColour) {
    engine::GameObject* object = engine::GameObject::Create("Flash");
    auto* widget = object->AddComponent<engine::WidgetSprite>();
    auto* flash = object->AddComponent<VelkFlash>();
    // The checks come straight after the call with no frame run between, so Execute has to set
    // depth, sprite, colour and scale at once.
    flash->Execute({1, 0, 0, 1});
    EXPECT_EQ(widget->depth(), 200);
    EXPECT_NE(widget->sprite(), nullptr);
    EXPECT_EQ(widget->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(object->transform().localScale().x, 10);
}

} // namespace
