// The older explore screen run headless with a finger held on its floor: the species row, walking that
// plays the floor and scrolls the scenery, encounters only while walking, and pausing on release.
#include "core/model/Party.h"
#include "core/model/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/LegacyTemplates.h"
#include "legacy/explore/ExploreBar.h"
#include "legacy/explore/ExploreScreenController.h"
#include "legacy/screens/BackpackScreenController.h"
#include "legacy/state/Core.h"
#include "tests/legacy/LegacyStateFixture.h"
#include "tests/legacy/LegacyTaps.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class LegacyExploreTest : public LegacyStateFixture {
protected:
    void SetUp() override {
        LegacyStateFixture::SetUp();
        LegacyTemplates::Register();
        // An empty scene is enough: an encounter is recognised by the active scene's name and the
        // enemy party, without building a battle.
        engine::SceneManager::RegisterScene("BattleScreen", [] {});
    }
    // Puts the global time scale back even when a test stops at a failed assertion before doing so
    // itself.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        LegacyStateFixture::TearDown();
    }

    ExploreScreenController& StartExplore(std::vector<std::string> species) {
        // The species list has to be filled before the scene loads, since the screen builds its
        // slots from it; the frame after lets the screen start before a test reads it.
        Core::monstersInCurrentPoint = std::move(species);
        LoadScene(ExploreScreenController::kScene);
        RunFrames(1);
        return *engine::GameObject::Find("ExploreScreen")->GetComponent<ExploreScreenController>();
    }
    // Worked out afresh on each call from the camera and the floor's current position, so presses
    // land on the floor without a fixed pixel. Both objects must exist, so the scene has to be
    // loaded first.
    engine::Vector2 FloorPoint() const {
        const auto* camera = engine::GameObject::Find("Camera")->GetComponent<engine::Camera>();
        const engine::Vector3 at =
            camera->WorldToScreenPoint(engine::GameObject::Find("Floor")->transform().position());
        return {at.x, at.y};
    }
    // The press is scheduled for the next frame and two frames are run, so it has been handled
    // when this returns. The finger stays down through later frames until Lift.
    void Hold() {
        input().PointerDown(frame() + 1, FloorPoint());
        RunFrames(2);
    }
    void Lift() {
        input().PointerUp(frame() + 1, FloorPoint());
        RunFrames(2);
    }
    // Copies the positions in the order of the bar's list, so two calls can be compared element by
    // element to tell whether the scenery moved.
    static std::vector<float> SceneryX(const ExploreBar& bar) {
        std::vector<float> xs;
        for (const auto& object : bar.objects) {
            xs.push_back(object->transform().localPosition().x);
        }
        return xs;
    }
};

TEST_F(LegacyExploreTest, SlotsRunFromTheLastSpeciesAndGreyTheUnseen) {
    Core::seenVelkling = {"FRANCELSTUD"};
    ExploreScreenController& explore = StartExplore({"BALLENA", "MONEXUS", "FRANCELSTUD"});
    const auto& slots = explore.slotsObject->transform();
    ASSERT_EQ(slots.childCount(), 3);
    // Child 0 is the last species given, FRANCELSTUD, the only one seen; each further slot stands
    // 90 to the left, which puts BALLENA, given first, at -180.
    const struct {
        int child;
        float x;
        bool seen;
    } cases[] = {{0, 0.0f, true}, {1, -90.0f, false}, {2, -180.0f, false}};
    for (const auto& c : cases) {
        const engine::Transform& slot = *slots.GetChild(c.child);
        EXPECT_FLOAT_EQ(slot.localPosition().x, c.x) << c.child;
        const auto* face = slot.Find("Monster")->gameObject().GetComponent<engine::SpriteRenderer>();
        // An unseen species carries all three signs together: the question mark, the silhouette
        // and the grey of 0.65. A seen one has none of them.
        EXPECT_EQ(slot.Find("Question") != nullptr, !c.seen) << c.child;
        EXPECT_EQ(face->silhouette(), !c.seen) << c.child;
        EXPECT_FLOAT_EQ(face->color().r, c.seen ? 1.0f : 0.65f) << c.child;
    }
    // The registry's species have their first idle frame; the one it lacks shows only the question mark.
    EXPECT_NE(slots.GetChild(0)->Find("Monster")->gameObject().GetComponent<engine::SpriteRenderer>()->sprite(),
              nullptr);
    EXPECT_EQ(slots.GetChild(2)->Find("Monster")->gameObject().GetComponent<engine::SpriteRenderer>()->sprite(),
              nullptr);
}

TEST_F(LegacyExploreTest, HoldingTheFloorMeetsALevelThreeMonsterAfterOneEightToFourSeconds) {
    StartExplore({"BALLENA", "FRANCELSTUD"});
    // Six seconds is longer than the longest wait for an encounter, so a countdown that also ran
    // while standing still would show here.
    RunFrames(6 * 60);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), ExploreScreenController::kScene)
        << "standing still meets nobody";
    Hold();
    // With the two frames of Hold this makes 104 frames, about 1.73 s, just under the shortest
    // wait of 1.8 s.
    RunFrames(static_cast<int>(1.7f * 60));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), ExploreScreenController::kScene);
    // Brings the walk to 248 frames, about 4.13 s, just past the longest wait of 4 s, so the
    // encounter must have come whatever wait was drawn.
    RunFrames(static_cast<int>(2.4f * 60));
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "BattleScreen");
    ASSERT_TRUE(Core::battleEnemyParty);
    ASSERT_EQ(Core::battleEnemyParty->units.size(), 1u);
    EXPECT_EQ(Core::battleEnemyParty->units[0]->name, "FRANCELSTUD") << "the only species the registry knows";
    EXPECT_EQ(Core::battleEnemyParty->units[0]->level, 3);
}

TEST_F(LegacyExploreTest, SpeciesTheRegistryLacksBringNoEncounters) {
    StartExplore({"BALLENA", "MOLOTAIL"});
    Hold();
    // Five seconds of walking passes the longest wait, so staying on this screen means that no
    // encounter was made and not that it is still to come.
    RunFrames(5 * 60);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), ExploreScreenController::kScene);
}

TEST_F(LegacyExploreTest, ReleasingPausesFloorCountdownAndScenery) {
    ExploreScreenController& explore = StartExplore({"FRANCELSTUD"});
    const auto& bar = *engine::GameObject::Find("Bar")->GetComponent<ExploreBar>();
    // A countdown this long keeps an encounter from replacing the scene while the floor is being
    // watched.
    explore.nextEncounter = 100.0f;
    Hold();
    RunFrames(20);
    ASSERT_TRUE(explore.floor->moving);
    Lift();
    // Taken after Lift has run its own frames, as the floor may still move until the release has
    // been handled.
    const int index = explore.floor->index;
    const float countdown = explore.nextEncounter;
    const std::vector<float> scenery = SceneryX(bar);
    // Proves that the countdown ran while walking; otherwise finding it unchanged after the pause
    // would say nothing.
    EXPECT_LT(countdown, 100.0f);
    RunFrames(60);
    EXPECT_FALSE(explore.floor->moving);
    EXPECT_EQ(explore.floor->index, index);
    EXPECT_FLOAT_EQ(explore.nextEncounter, countdown);
    EXPECT_EQ(SceneryX(bar), scenery);
    Hold();
    RunFrames(10);
    EXPECT_LT(explore.nextEncounter, countdown) << "walking resumes";
    // Walking moves the scenery to the left, so its x falls below the value kept from the pause.
    EXPECT_LT(SceneryX(bar).front(), scenery.front());
}

// A tap is let go before the first step: the screen says the floor is held to walk, until the player walks.
TEST_F(LegacyExploreTest, ATapOnTheFloorShowsTheHoldHintAndWalkingHidesIt) {
    ExploreScreenController& explore = StartExplore({"FRANCELSTUD"});
    explore.nextEncounter = 100.0f;
    const engine::GameObject* hint = explore.floor->hint.get();
    ASSERT_NE(hint, nullptr);
    // The hint exists from the start but is switched off, so the checks below follow one object
    // being shown and hidden and not created anew.
    EXPECT_FALSE(hint->activeInHierarchy());
    input().Tap(frame() + 1, FloorPoint());
    RunFrames(3);
    ASSERT_TRUE(hint->activeInHierarchy()) << "a tap shows the hint";
    EXPECT_EQ(hint->GetComponentInChildren<engine::WidgetLabel>()->text(), "HOLD THE FLOOR TO WALK");
    Hold();
    RunFrames(10);
    EXPECT_FALSE(hint->activeInHierarchy()) << "the first step hides it";
    Lift();
    // Lift by itself does not bring the hint back: only a press released before the first step
    // does, as the tap above was.
    EXPECT_FALSE(hint->activeInHierarchy()) << "letting go after walking shows nothing";
}

TEST_F(LegacyExploreTest, TheBackpackButtonOpensTheBackpackAndItsExitResumesExploring) {
    ExploreScreenController& explore = StartExplore({"FRANCELSTUD"});
    input().Tap(frame() + 1, ScreenCentreOf(*explore.backpackButton));
    RunFrames(2);
    ASSERT_TRUE(explore.backpackMenu) << "the backpack opens";
    auto* backpack = explore.backpackMenu->GetComponent<BackpackScreenController>();
    ASSERT_NE(backpack, nullptr);
    engine::GameObject* opened = explore.backpackMenu.get();
    // The second press goes straight to the screen's handler, without a finger. The pointer kept
    // from the first opening shows that the same backpack stays and no new one takes its place.
    explore.spriteButtonPressed(*explore.backpackButton->GetComponent<SpriteButton>());
    EXPECT_EQ(explore.backpackMenu.get(), opened) << "one backpack at a time";
    // Drawn by the screen's camera, so its exit is where the player taps it.
    input().Tap(frame() + 1, ScreenCentreOf(backpack->exitButton->gameObject()));
    RunFrames(2);
    EXPECT_FALSE(explore.backpackMenu) << "its exit closes it";
    // Set again only after the backpack has closed, so a value below 100 can come only from the
    // walking that follows.
    explore.nextEncounter = 100.0f;
    Hold();
    RunFrames(10);
    EXPECT_LT(explore.nextEncounter, 100.0f) << "exploring resumes";
}

TEST_F(LegacyExploreTest, ALongFrameAdvancesTheFloorByOneFrameOnly) {
    ExploreScreenController& explore = StartExplore({"FRANCELSTUD"});
    explore.nextEncounter = 100.0f;
    Hold();
    ASSERT_TRUE(explore.floor->moving);
    // Starting from zero makes the remainder exact: a floor frame takes 0.085 s, so 0.2 s leaves
    // 0.115 s after one advance. That would be enough for another, yet only one is made per frame,
    // and the rest is kept.
    explore.floor->timer = 0;
    const int index = explore.floor->index;
    engine::Time::SetTimeScale(12.0f); // one 1/60 s frame becomes 0.2 s
    RunFrames(1);
    engine::Time::SetTimeScale(1.0f);
    // The floor has four frames, so index 3 is followed by 0.
    EXPECT_EQ(explore.floor->index, (index + 1) % 4);
    EXPECT_NEAR(explore.floor->timer, 0.115f, 1e-4f);
}

} // namespace

namespace {

class LegacyMonsterFramesContentTest : public LegacyStateFixture {};

// Exploring and the egg wheel draw from every species of the older registry: each needs its frames.
TEST_F(LegacyMonsterFramesContentTest, EverySpeciesOfTheOlderRegistryHasItsFrames) {
    // Comparing with an empty list, and not just its size, makes a failure print the names of the
    // species without frames.
    EXPECT_EQ(Core::listOfMissingMonsters(), std::vector<std::string>{});
}

} // namespace
