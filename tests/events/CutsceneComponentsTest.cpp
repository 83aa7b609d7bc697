/*
 * Builds cut-scene objects from their templates in a headless world, runs a set number of frames
 * and checks what they leave behind in positions, alphas and object lifetimes. Most checks turn on
 * timing: a frame count places the test before, during or after a movement or fade. Several tests
 * remove a scene halfway, because its tweens and the objects it borrowed must not outlive it. The
 * rocket punch also keeps static state, a sprite cache and its last instance, which its test fills
 * at the start and clears at the end.
 */
#include "engine/core/Templates.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/cutscenes/FlashbackDisplay.h"
#include "events/cutscenes/PresentDayScene.h"
#include "events/cutscenes/RocketPunchScene.h"
#include "events/cutscenes/UlzarsDream.h"
#include "tests/events/EventsFixture.h"

namespace {

class CutsceneComponentsTest : public EventsFixture {
protected:
    template <class T> T& Make(const char* path, engine::Transform* parent = nullptr) {
        return *engine::Templates::Instantiate(path, parent)->GetComponent<T>();
    }
    // Reads the sprite's current colour, so it gives the alpha in the middle of a fade too. The
    // object must be alive and carry a WidgetSprite.
    static float Alpha(const engine::Ref<engine::GameObject>& object) {
        return object->GetComponent<engine::WidgetSprite>()->color().a;
    }
};

// Pictures are numbered from 1, so with five of them 0 and 6 are the nearest bad numbers on either
// side; both are ignored and leave two slides.
TEST_F(CutsceneComponentsTest, DreamPicturesStackFadeOutOnceAndIgnoreBadNumbers) {
    UlzarsDream& dream = Make<UlzarsDream>(UlzarsDream::kTemplate);
    RunFrames(1);
    ASSERT_EQ(dream.pictures.size(), 5u);
    dream.ShowPicture(1);
    RunFrames(60);
    dream.ShowPicture(2);
    dream.ShowPicture(0);
    dream.ShowPicture(6);
    RunFrames(130);
    ASSERT_EQ(dream.slides.size(), 2u);
    // These are copies of the references, so the test can still ask about the objects once the
    // dream has emptied its own list. A reference turns false when its object is gone.
    const auto first = dream.slides[0];
    const auto second = dream.slides[1];
    EXPECT_FLOAT_EQ(Alpha(first), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(second), 1.0f);
    dream.FadeOutDream();
    RunFrames(60);
    dream.ShowPicture(3);
    // The first two slides are already a second into their fade. Fading them again from here must
    // not hold them up: 130 frames after the first call they have to be gone.
    dream.FadeOutDream(); // touches only picture 3
    RunFrames(70);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(dream.slides.empty());

    dream.ShowPicture(4);
    dream.FadeOutDream();
    RunFrames(30);
    // Destroyed 30 frames into the fade, while the picture is still on its way out; the picture
    // must go with its dream and not stay in the scene.
    engine::GameObject::Destroy(&dream.gameObject());
    RunFrames(2);
    EXPECT_FALSE(engine::GameObject::Find("Dream 4"));
}

// The cut-in slides from y 800 to 0 and the container moves down by the same 800, from 7 to -793,
// as if the two were joined. Afterwards both return to where they began.
TEST_F(CutsceneComponentsTest, TheRocketPunchPullsTheShakeContainerDownAndGivesItBack) {
    engine::GameObject* shake = engine::GameObject::Create("Shake");
    shake->transform().SetLocalPosition({5, 7, 0});
    engine::GameObject* host = engine::GameObject::Create("Interface");
    RocketPunchScene::preloadSprites();
    ASSERT_EQ(RocketPunchScene::sprites.size(), 6u);
    engine::GameObject* object =
        engine::Templates::Instantiate(RocketPunchScene::kTemplate, &host->transform(), {0, 800, 0});
    auto* cutIn = object->GetComponent<RocketPunchScene>();
    // Set before the first frame runs, so the scene has the container when its movement begins.
    cutIn->shakeContainer = engine::Ref<engine::Transform>(&shake->transform());
    RunFrames(1 + 3 * 60);
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, 0);
    EXPECT_FLOAT_EQ(shake->transform().localPosition().y, 7 - 800);
    RunFrames(4 * 60);
    EXPECT_TRUE(engine::GameObject::Find("Interface/RocketPunchScene/Minion"));
    EXPECT_TRUE(engine::GameObject::Find("Interface/RocketPunchScene/Star"));
    RunFrames(2 * 60);
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, 800);
    EXPECT_FLOAT_EQ(shake->transform().localPosition().y, 7);
    EXPECT_EQ(RocketPunchScene::lastInstance.get(), object);

    // Removed while the map is pulled down: the map comes back.
    engine::GameObject* second = engine::Templates::Instantiate(RocketPunchScene::kTemplate, &host->transform());
    second->GetComponent<RocketPunchScene>()->shakeContainer = engine::Ref<engine::Transform>(&shake->transform());
    RunFrames(1 + 2 * 60 + 10);
    // Shows that the pull is well under way; without this the checks below would also pass for a
    // container that never moved.
    EXPECT_LT(shake->transform().localPosition().y, 7 - 100);
    // Clearing does more than empty the cache: it also ends the live scene, and the container has
    // to be back at its exact start, x included, within 30 frames.
    RocketPunchScene::clearSprites();
    RunFrames(30);
    EXPECT_FLOAT_EQ(shake->transform().localPosition().y, 7);
    EXPECT_FLOAT_EQ(shake->transform().localPosition().x, 5);
    EXPECT_TRUE(RocketPunchScene::sprites.empty());
    EXPECT_FALSE(RocketPunchScene::lastInstance);
    RocketPunchScene::clearSprites(); // nothing alive: only the cache
}

// Entries are numbered from 0 here, unlike the dream's pictures. An index outside the list also
// turns off the entry shown before, instead of leaving it on.
TEST_F(CutsceneComponentsTest, AFlashbackShowsOneEntryAndAnIndexOutsideShowsNone) {
    FlashbackDisplay& display = Make<FlashbackDisplay>(FlashbackDisplay::kTemplate);
    display.Show(2);
    EXPECT_TRUE(display.flashbacks[2]->activeSelf());
    display.Show(0);
    EXPECT_FALSE(display.flashbacks[2]->activeSelf());
    EXPECT_TRUE(display.flashbacks[0]->activeSelf());
    display.Show(9);
    for (const auto& entry : display.flashbacks) {
        EXPECT_FALSE(entry->activeSelf());
    }
}

// German and Chinese have a picture of their own. Other names, whether a real language or not,
// fall back to the one without a suffix.
TEST(PresentDayPicture, ByLanguage) {
    EXPECT_EQ(PresentDayScene::PresentDayPicture("GERMAN"), "PresentDay_GERMAN");
    EXPECT_EQ(PresentDayScene::PresentDayPicture("CHINESE"), "PresentDay_CHINESE");
    EXPECT_EQ(PresentDayScene::PresentDayPicture("ENGLISH"), "PresentDay");
    EXPECT_EQ(PresentDayScene::PresentDayPicture("KOREAN"), "PresentDay");
    EXPECT_EQ(PresentDayScene::PresentDayPicture("KLINGON"), "PresentDay");
}

} // namespace
