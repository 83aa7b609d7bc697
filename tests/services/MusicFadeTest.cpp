// Music interrupted halfway: fades still running when the next track starts, intros paused or faded
// before their loop is due, battles close together, and the special music's fade, stop, pause and resume.
#include "MusicFixture.h"
#include "engine/tween/Tweens.h"

namespace musictest {
namespace {

using engine::AudioCallKind;

class MusicFadeTest : public MusicFixture {
protected:
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // A battle as the map runs one: the map track paused under the battle's own track.
    void StartBattle() {
        player().PauseMapBGM();
        player().PlaySpecialBGM("X-BATTLE-WILD");
    }
    // Back on the map: the battle's track fades out while the map track fades back in.
    void EndBattle() {
        player().FadeOutSpecialBGM(1.5f);
        player().ResumeMapBGMFadeIn(1.5f);
    }
};

TEST_F(MusicFadeTest, AFadeOutStillRunningDoesNotSilenceTheNextMapTrack) {
    // A map change: the old track fades out, the new map's track fades in a second later.
    player().PlayMapBGM("X-ROUTE-1");
    player().FadeOutMapBGM(3.0f);
    RunSeconds(1.0);
    player().FadeInMapBGM("X-CITY-1", 1.5f);
    RunSeconds(3.0);
    EXPECT_TRUE(player().mapAudioSource->clip()->name().ends_with("/X-CITY-1"));
    EXPECT_TRUE(player().mapAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(player().mapAudioSource->volume(), 0.8f);

    // The same with a plain start and with the fade-in that starts from silence.
    for (const bool fromSilence : {false, true}) {
        SCOPED_TRACE(fromSilence);
        player().FadeOutMapBGM(3.0f);
        RunSeconds(0.5);
        if (fromSilence) {
            player().FadeInMapBGMNew("X-ROUTE-1", 1.0f);
        } else {
            player().PlayMapBGM("X-ROUTE-1");
        }
        RunSeconds(3.0);
        EXPECT_FLOAT_EQ(player().mapAudioSource->volume(), 0.8f);
    }

    // A reset ends the fade too: the next track is heard.
    player().FadeOutMapBGM(3.0f);
    RunSeconds(0.5);
    player().Reset();
    player().PlayMapBGM("X-CITY-1");
    RunSeconds(3.0);
    EXPECT_FLOAT_EQ(player().mapAudioSource->volume(), 0.8f);
}

TEST_F(MusicFadeTest, APausedIntroResumesIntoItsLoopAndAFadedOneStaysSilent) {
    // Paused half-way through its 1 s intro for a battle: the loop follows half a second after resuming.
    player().PlayMapBGM("E-THEME-DENEVE-2-INTRO");
    RunSeconds(0.5);
    StartBattle();
    RunSeconds(2.0);
    EXPECT_TRUE(Calls(AudioCallKind::Play, "E-THEME-DENEVE-2").empty()) << "the loop started while paused";
    EXPECT_TRUE(player().mapAudioSource->isPaused());
    EndBattle();
    RunSeconds(0.4);
    EXPECT_TRUE(Calls(AudioCallKind::Play, "E-THEME-DENEVE-2").empty());
    RunSeconds(0.2);
    EXPECT_EQ(Calls(AudioCallKind::Play, "E-THEME-DENEVE-2").size(), 1u);
    EXPECT_EQ(player().mapBGMBeingPlayed, "E-THEME-DENEVE-2");

    // Faded out before its loop is due: nothing starts at full volume afterwards.
    player().PlayMapBGM("E-THEME-DENEVE-2-INTRO");
    player().FadeOutMapBGM(0.5f);
    RunSeconds(2.0);
    EXPECT_EQ(Calls(AudioCallKind::Play, "E-THEME-DENEVE-2").size(), 1u);
    EXPECT_FLOAT_EQ(player().mapAudioSource->volume(), 0.0f);

    // The special music the same way: paused and resumed it goes on into its loop; faded it stays silent.
    player().PlaySpecialBGM("E-THEME-DENEVE-2-INTRO");
    RunSeconds(0.25);
    player().PauseSpecialBGM();
    RunSeconds(2.0);
    EXPECT_EQ(Calls(AudioCallKind::Play, "E-THEME-DENEVE-2").size(), 1u);
    player().ResumeSpecialBGM();
    RunSeconds(0.8);
    EXPECT_EQ(Calls(AudioCallKind::Play, "E-THEME-DENEVE-2").size(), 2u);
    EXPECT_TRUE(player().specialAudioSource->clip()->name().ends_with("/E-THEME-DENEVE-2"));

    player().PlaySpecialBGM("E-THEME-DENEVE-2-INTRO");
    player().FadeOutSpecialBGM(0.5f);
    RunSeconds(2.0);
    EXPECT_EQ(Calls(AudioCallKind::Play, "E-THEME-DENEVE-2").size(), 2u);
    EXPECT_FLOAT_EQ(player().specialAudioSource->volume(), 0.0f);
}

TEST_F(MusicFadeTest, TheSecondOfTwoBattlesCloseTogetherIsHeard) {
    player().FadeInMapBGM("X-ROUTE-1", 1.5f);
    RunSeconds(1.0);
    StartBattle();
    RunSeconds(2.0);
    EndBattle();
    // The next battle starts while both fades of the first one still run.
    RunSeconds(0.5);
    StartBattle();
    RunSeconds(2.0);
    EXPECT_TRUE(player().specialAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(player().specialAudioSource->volume(), 0.8f);
    EXPECT_TRUE(player().mapAudioSource->isPaused());
    EndBattle();
    RunSeconds(2.0);
    EXPECT_FLOAT_EQ(player().mapAudioSource->volume(), 0.8f);
    EXPECT_FLOAT_EQ(player().specialAudioSource->volume(), 0.0f);
    EXPECT_EQ(Calls(AudioCallKind::Play, "X-ROUTE-1").size(), 1u);
}

TEST_F(MusicFadeTest, SpecialMusicFadesInStopsAndPausesOnItsOwnSource) {
    player().PlayMapBGM("X-ROUTE-1");
    player().FadeInSpecialBGM("X-BATTLE-WILD", 1.0f);
    EXPECT_FLOAT_EQ(player().specialAudioSource->volume(), 0.0f);
    RunSeconds(0.5);
    EXPECT_GT(player().specialAudioSource->volume(), 0.0f);
    EXPECT_LT(player().specialAudioSource->volume(), 0.8f);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(player().specialAudioSource->volume(), 0.8f);

    // Pause and resume keep the position; the map track is not touched.
    player().PauseSpecialBGM();
    RunSeconds(1.0);
    EXPECT_TRUE(player().specialAudioSource->isPaused());
    const double pausedAt = player().specialAudioSource->time();
    player().ResumeSpecialBGM();
    RunSeconds(0.5);
    EXPECT_NEAR(player().specialAudioSource->time(), pausedAt + 0.5, kTolerance);
    EXPECT_TRUE(player().mapAudioSource->isPlaying());

    // A forced stop ends a fade-out on the way: the next fade-in is not pulled down by it.
    player().FadeOutSpecialBGM(2.0f);
    RunSeconds(0.5);
    player().ForceStopSpecialBGM();
    EXPECT_FALSE(player().specialAudioSource->isPlaying());
    EXPECT_FALSE(engine::Tweens::IsPlaying("FADE_OUT_SPECIAL_BGM"));
    player().FadeInSpecialBGM("X-BATTLE-WILD", 0.5f);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(player().specialAudioSource->volume(), 0.8f);
    EXPECT_EQ(Calls(AudioCallKind::Play, "X-ROUTE-1").size(), 1u);
}

} // namespace
} // namespace musictest
