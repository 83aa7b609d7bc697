/*
 * Plays the end credits on simulated frames at 60 a second and checks pages, music and save at
 * chosen moments, up to the change to the title scene. The fixture gives each test a fresh current
 * save and registers the scenes, which must happen before a test loads one. The long test moves by
 * absolute times, the tablet test by plain frame counts.
 */
#include "core/save/VelkSaveData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "frontend/credits/VelkCredits.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LightContentLoad.h"

namespace {

class CreditsTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        UseLightContentLoad();
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        VelkCredits::Register();
        engine::SceneManager::RegisterScene("VelkTitle", [] { engine::GameObject::Create("Title"); });
    }
    void TearDown() override {
        VelkSaveData::current = nullptr;
        HeadlessFixture::TearDown();
    }
    // Takes a time since the scene's start, not a length, so calls must come in rising order. With
    // frames_ at 1, RunSeconds(6.5) runs 390 - 1 = 389 frames, and RunSeconds(28) then runs 1680 -
    // 390 = 1290.
    void RunSeconds(double seconds) {
        const int target = static_cast<int>(seconds * 60 + 0.5);
        RunFrames(target - frames_);
        frames_ = target;
    }
    // Looked up anew at each call, so it works only while the credits scene is loaded.
    VelkCredits& Credits() { return *engine::GameObject::Find("VelkCredits")->GetComponent<VelkCredits>(); }
    bool Shown(int page) { return Credits().credits[page]->gameObject().activeSelf(); }

    int frames_ = 0;
};

// Runs the whole 182.5-s scene at 60 fps (about 11,000 frames), so it takes a few seconds.
TEST_F(CreditsTest, TheCreditsRunToTheTitleAndLeaveTheStoryFinishedAndSaved) {
    VelkSaveData::current->mapID = 40;
    VelkSaveData::current->SetGlobalSwitch(5, true);
    LoadScene(VelkCredits::kScene);
    frames_ = 1;
    RunSeconds(6.5);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(Credits().finalDisplay->sprite(), Credits().finalSprites[0]);
    RunSeconds(28);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1) && Shown(2));
    // Just before the tracks change over, the first one is still playing but already faded to
    // silence.
    RunSeconds(146.48);
    EXPECT_TRUE(Credits().firstTrack->isPlaying());
    EXPECT_NEAR(Credits().firstTrack->volume(), 0.0f, 1e-3f);
    RunSeconds(147.1);
    EXPECT_FALSE(Credits().firstTrack->isPlaying());
    EXPECT_TRUE(Credits().secondTrack->isPlaying());
    EXPECT_TRUE(Shown(11));
    EXPECT_FALSE(Shown(10));
    EXPECT_FLOAT_EQ(Credits().slideshow->localPosition().y, 6700);
    RunSeconds(181.9);
    EXPECT_FALSE(VelkSaveData::current->GetGlobalSwitch(208));
    RunSeconds(182.1);
    for (int id = 208; id <= 211; ++id) {
        EXPECT_TRUE(VelkSaveData::current->GetGlobalSwitch(id)) << id;
    }
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkCredits::kScene);
    RunSeconds(182.6);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "VelkTitle");

    // Read back from storage, so these values show what was written and not just what the current
    // save held.
    const auto stored = VelkSaveData::RetrieveSavedData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->mapID, 1);
    EXPECT_EQ(stored->playerX, 14);
    EXPECT_EQ(stored->playerY, 4);
    EXPECT_TRUE(stored->GetGlobalSwitch(211));
}

TEST_F(CreditsTest, AFemalePlayerSeesTheSecondPictureAndTabletsScrollFarther) {
    VelkSaveData::current->SetGlobalSwitch(5, false);
    LoadScene(VelkCredits::kSceneIPad);
    RunFrames(2);
    EXPECT_EQ(Credits().finalDisplay->sprite(), Credits().finalSprites[1]);
    EXPECT_TRUE(Credits().tablet);
    RunFrames(60 * 147 + 2);
    EXPECT_FLOAT_EQ(Credits().slideshow->localPosition().y, 7200);
}

} // namespace
