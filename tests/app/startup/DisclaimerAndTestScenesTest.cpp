// The disclaimer's way to the title, and the developer test scenes' behaviours.
#include "engine/core/SceneManager.h"
#include "engine/widgets/WidgetSprite.h"
#include "frontend/devscenes/TestBehaviours.h"
#include "frontend/devscenes/TestScenes.h"
#include "frontend/disclaimer/VelkDisclaimer.h"
#include "tests/app/startup/FrontendFixture.h"

namespace {

using DisclaimerTest = FrontendFixture;

// Looks the screen up by object name on every call and dereferences the result unchecked, so the
// disclaimer scene must already be loaded. The reference is of no use once the title has replaced
// that scene.
VelkDisclaimer& Screen() {
    return *engine::GameObject::Find("DisclaimerCanvas")->GetComponent<VelkDisclaimer>();
}

TEST_F(DisclaimerTest, TextAndButtonPopInAndOkLeadsToTheTitleAfter1Point3Seconds) {
    LoadScene(VelkDisclaimer::kScene);
    VelkDisclaimer& disclaimer = Screen();
    EXPECT_TRUE(VelkSaveData::initialized);
    // The button starts at scale zero, which shows that the full size read after 1.5 seconds comes
    // from the pop-in.
    EXPECT_FLOAT_EQ(disclaimer.okButton->transform().localScale().x, 0.0f);
    RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(disclaimer.textImage->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(disclaimer.okButton->transform().localScale().x, 1.0f);
    Tap(disclaimer.okButton);
    EXPECT_TRUE(disclaimer.closing);
    // A second press while it closes does nothing.
    disclaimer.OkPressed();
    RunSeconds(1.2f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkDisclaimer::kScene);
    RunSeconds(0.2f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkTitle::kScene);
}

// Calls the second page's handler directly, without a tap on its button. A single frame is enough
// for the scene change, unlike the first page's timed closing.
TEST_F(DisclaimerTest, SecondPageLeadsToTheTitleAtOnce) {
    LoadScene(VelkDisclaimer::kScene);
    Screen().Ok2Pressed();
    RunFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkTitle::kScene);
}

#ifdef VELK_DEVELOPER_BUILD

using TestScenesTest = FrontendFixture;

TEST_F(TestScenesTest, AClickSwapsSceneOneAndTwo) {
    LoadScene(TestScenes::kSceneOne);
    RunFrames(1);
    // Taps are scheduled for an absolute frame number, hence the next frame here. The two frames
    // that follow cover the tap and the scene change it asks for.
    input().Tap(frame() + 1, {100, 100});
    RunFrames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), TestScenes::kSceneTwo);
    input().Tap(frame() + 1, {100, 100});
    RunFrames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), TestScenes::kSceneOne);
}

TEST_F(TestScenesTest, PlantsAboveThePlayerGoBehindAndLevelOnesInFront) {
    LoadScene(TestScenes::kSceneOne);
    RunFrames(2);
    // The depths are compared as an ordered list, so the expected values also depend on the order
    // in which the tag search returns the plants.
    std::vector<int> depths;
    for (engine::GameObject* plant : engine::GameObject::FindGameObjectsWithTag(Contriller::kPlantTag)) {
        depths.push_back(plant->GetComponent<engine::WidgetSprite>()->depth());
    }
    // Plants at y 40, -40 and 0 around the player at 0.
    EXPECT_EQ(depths, (std::vector<int>{Contriller::kBehind, Contriller::kInFront, Contriller::kInFront}));
}

TEST_F(TestScenesTest, LineUpHasFifteenAnimatedMonstersAndTheSpinnerTurns) {
    LoadScene(TestScenes::kSceneTwo);
    RunFrames(2);
    const QUARROBEHAVIOR* lineUp = engine::GameObject::Find("Field/QUARROBEHAVIOR")->GetComponent<QUARROBEHAVIOR>();
    int used = 0;
    // Slots may be empty, so only the filled ones are counted, not the size of the list.
    for (const auto& monster : lineUp->monsters) {
        used += monster ? 1 : 0;
    }
    EXPECT_EQ(used, 15);
    EXPECT_FALSE(Shown(lineUp->background));

    LoadScene(TestScenes::kSceneOne);
    RunFrames(3);
    // The angle belongs to the exact number of frames run after loading; changing that count
    // changes the expected value.
    EXPECT_FLOAT_EQ(engine::GameObject::Find("Field/LoadingThing")->transform().localRotationZ(), -15.0f);
}

#endif

} // namespace
