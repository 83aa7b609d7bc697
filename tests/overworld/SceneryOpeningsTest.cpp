// The staged openings of maps 228 to 234 on the real map scene, followed through their timelines.
#include "engine/core/Time.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/cutscenes/IntroNarration.h"
#include "overworld/scenery/MapOpenings.h"
#include "tests/overworld/MapWorld.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Opens a map from a fresh save, steps the scene at sixty frames a second to chosen moments of its
// opening, and compares the fade layer, the zoom container and the backdrop with what the timeline
// should have reached. Open must come first, since it loads the scene and zeroes the frame count
// that RunUntil measures from. The checks sit just before and just after a change, so a shift in
// an opening's timing shows up as a failed bound.
class SceneryOpeningsTest : public MapWorld {
protected:
    // The time scale outlives a test, so it goes back to 1 here even when an assertion ended a
    // sped-up test early.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        MapWorld::TearDown();
    }
    // Seconds since the map's load, which ran in the last frame of StartOn.
    void RunUntil(float seconds) {
        // The target is an absolute frame count, so rounding errors don't add up over several
        // calls. After RunUntil(0.35f) has reached frame 21, RunUntil(1.45f) aims at frame 87 and
        // runs 66 more. Times must therefore rise within a test.
        const int target = static_cast<int>(std::lround(seconds * 60));
        RunFrames(target - framesSinceLoad_);
        framesSinceLoad_ = target;
    }
    // The save has to be current before the scene loads, because the map opens from it. Switch 210
    // chooses between the two openings of map 228.
    void Open(int mapID, bool switch210 = false) {
        auto save = std::make_shared<VelkSaveData>();
        save->mapID = mapID;
        save->playerX = 10;
        save->playerY = 4;
        save->SetGlobalSwitch(210, switch210);
        // Keeps the ending that follows the final battle on map 228 from starting over the opening.
        save->SetGlobalSwitch(208, true);
        VelkSaveData::current = save;
        LoadScene(VelkMap::kSceneName);
        RunFrames(1);
        framesSinceLoad_ = 0;
    }
    // The alpha of the full-screen fade layer; -1 without one.
    float Fade() const {
        // An alpha is never negative, so a result of -1 tells a removed layer from one that is
        // merely transparent.
        const auto* layer = VelkMap::instance->fadeObject.get();
        return layer ? layer->GetComponent<engine::WidgetSprite>()->color().a : -1;
    }
    // Needs a live fade layer, so call it only while Fade() is not -1.
    engine::Color FadeColour() const {
        return VelkMap::instance->fadeObject->GetComponent<engine::WidgetSprite>()->color();
    }
    engine::Transform& zoom() { return map().zoomContainer->transform(); }
    static engine::Transform* Backdrop(const char* picture) {
        // Searches by full path on each call and gives null once the backdrop is gone, so tests
        // assert the result before reading through it.
        engine::GameObject* found =
            engine::GameObject::Find(std::string("MapContainer/FinalBattleBackdrop/") + picture);
        return found ? &found->transform() : nullptr;
    }

    int framesSinceLoad_ = 0;
};

TEST_F(SceneryOpeningsTest, FinalBattleFirstTimeOpensBlackAndPullsBackOverTwelveSeconds) {
    Open(228);
    EXPECT_FLOAT_EQ(Fade(), 1);
    EXPECT_EQ(FadeColour().r, 0);
    EXPECT_EQ(zoom().localScale().x, 11);
    EXPECT_EQ(zoom().localPosition().y, 1200);
    EXPECT_FALSE(map().cameraLocked);
    EXPECT_FALSE(map().mapTopSprite->enabled());
    EXPECT_FALSE(map().bottomSprite->GetComponent<engine::WidgetSprite>()->enabled());
    EXPECT_TRUE(engine::GameObject::Find("MapContainer/ZoomContainer/ShakeContainer/FinalBattleTower"));
    EXPECT_EQ(map().sequencesToDestroyOnMapTransition.size(), 5u);
    ASSERT_TRUE(Backdrop("BG") && Backdrop("MOUNTAINS"));

    RunUntil(0.35f);
    EXPECT_EQ(player()->animation, "DEFEAT");
    EXPECT_LT(Fade(), 1);
    RunUntil(1.45f);
    EXPECT_EQ(Backdrop("MOUNTAINS")->localPosition().y, 50);
    RunUntil(5.5f);
    EXPECT_EQ(Fade(), -1);
    EXPECT_GT(zoom().localScale().x, 0.5f);
    // Frame 744, just after the pull-back's end: the zoom has gone from 11 to 0.5 and its height
    // from 1200 to 0.
    RunUntil(12.4f);
    EXPECT_FLOAT_EQ(zoom().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(zoom().localPosition().y, 0);
    EXPECT_EQ(Backdrop("MOUNTAINS")->localPosition(), (engine::Vector3{0, -170, 0}));
    EXPECT_FLOAT_EQ(Backdrop("MOUNTAINS")->localScale().x, 0.5f);
    EXPECT_EQ(Backdrop("BG")->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(Backdrop("BG")->localScale().y, 0.5f);

    // Leaving takes the tower, the backdrop and their lightning loops away.
    map().TransferToMap(3, 10, 5, "DOWN");
    RunFrames(2);
    EXPECT_FALSE(engine::GameObject::Find("MapContainer/FinalBattleBackdrop"));
    EXPECT_FALSE(engine::GameObject::Find("MapContainer/ZoomContainer/ShakeContainer/FinalBattleTower"));
    EXPECT_TRUE(map().sequencesToDestroyOnMapTransition.empty());
    EXPECT_TRUE(map().mapTopSprite->enabled());
}

// With switch 210 set, the zoom is down to 0.5 by 3.4 s instead of about twelve. The backdrop
// settles a little later, and the layer is still opaque at 6 s, when the first-time opening has
// already removed it.
TEST_F(SceneryOpeningsTest, FinalBattleRematchPullsBackInThreeSecondsAndStaysBlack) {
    Open(228, true);
    RunUntil(3.4f);
    EXPECT_FLOAT_EQ(zoom().localScale().x, 0.5f);
    RunUntil(4.1f);
    EXPECT_FLOAT_EQ(Backdrop("BG")->localScale().x, 0.5f);
    RunUntil(6);
    EXPECT_FLOAT_EQ(Fade(), 1);
}

TEST_F(SceneryOpeningsTest, MemoryMapsZoomInFromFourTimesWhileTheWhiteFades) {
    Open(230);
    // One frame into the half-second fade.
    EXPECT_GT(Fade(), 0.9f);
    EXPECT_EQ(FadeColour().g, 1);
    EXPECT_GT(zoom().localScale().x, 3.5f);
    // Frame 24 falls inside both the fade and the zoom, so the scale must lie strictly between its
    // ends, 4 and 1.
    RunUntil(0.4f);
    EXPECT_GT(zoom().localScale().x, 1);
    EXPECT_LT(zoom().localScale().x, 4);
    RunUntil(0.6f);
    EXPECT_EQ(Fade(), -1);
    RunUntil(0.85f);
    EXPECT_FLOAT_EQ(zoom().localScale().x, 1);
    EXPECT_FALSE(map().cameraLocked);
}

TEST_F(SceneryOpeningsTest, WakingFieldStaysWhiteThreeAndAHalfSecondsThenFadesInOverSix) {
    Open(233);
    EXPECT_FLOAT_EQ(Fade(), 1);
    EXPECT_FLOAT_EQ(zoom().localScale().x, 1);
    EXPECT_EQ(player()->animation, "DEFEAT");
    RunUntil(3.45f);
    EXPECT_FLOAT_EQ(Fade(), 1);
    // The hold ends at 3.5 s, between the checks at frames 207 and 222. Six seconds of fade then
    // end at 9.5 s, so the layer must be gone at 9.6 s.
    RunUntil(3.7f);
    EXPECT_LT(Fade(), 1);
    RunUntil(9.6f);
    EXPECT_EQ(Fade(), -1);
}

TEST_F(SceneryOpeningsTest, IntroNarrationHidesTheMapShowsTheSkipAndEndsAtItsTime) {
    Open(234);
    ASSERT_TRUE(map().introNarration);
    EXPECT_FALSE(map().zoomContainer->activeSelf());
    EXPECT_TRUE(map().forceTopMenuDisabled);
    EXPECT_FALSE(map().mapTopSprite->enabled());
    ASSERT_TRUE(map().skipNarrationOverlay);
    RunUntil(5.45f);
    EXPECT_FALSE(map().skipNarrationOverlay->activeSelf());
    RunUntil(5.6f);
    EXPECT_TRUE(map().skipNarrationOverlay->activeSelf());
    // It shows its picture, not a blank box.
    const auto* skipPicture = map().skipNarrationOverlay->GetComponent<engine::WidgetSprite>();
    ASSERT_NE(skipPicture, nullptr);
    EXPECT_TRUE(skipPicture->sprite());
    ASSERT_TRUE(map().narrationEndSequence);
    // Taken before the end, so both checks below ask the same sequence whatever the map holds by
    // then.
    const auto end = map().narrationEndSequence;

    // Twenty times faster to just before and just after the end.
    engine::Time::SetTimeScale(20);
    // At this speed a frame covers 20/60, a third of a second, hence three frames per second of
    // narration; 5.6 s have already run. The cast rounds down, leaving between 0.4 s and about
    // 0.73 s to go, which the next three frames, one full second, are sure to pass. RunUntil can't
    // be used here because it counts sixty frames to a second.
    RunFrames(static_cast<int>((MapOpenings::kNarrationEndsAt - 0.4f - 5.6f) * 3));
    EXPECT_TRUE(end->IsActive());
    RunFrames(3);
    EXPECT_FALSE(end->IsActive());
}

} // namespace
