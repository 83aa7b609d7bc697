// The audio player read back from the recording device: map music across a battle's special music,
// intro tracks that go on as their loops, repeated requests, fades, resets and the effect channels.
#include "MusicFixture.h"
#include "engine/core/GameObject.h"

namespace musictest {
namespace {

using engine::AudioCallKind;

class MusicPlayerTest : public MusicFixture {};

TEST_F(MusicPlayerTest, MapMusicContinuesAcrossABattlesSpecialMusicAndBack) {
    player().FadeInMapBGM("X-ROUTE-1", 1.5f);
    RunFrames(60);
    // The battle pauses the map track and plays its own.
    player().PauseMapBGM();
    player().PlaySpecialBGM("X-BATTLE-WILD");
    RunFrames(120);
    // Back on the map: special music fades out, the map track fades in where it stopped.
    player().FadeOutSpecialBGM(1.5f);
    player().ResumeMapBGMFadeIn(1.5f);
    RunFrames(90);

    const auto plays = Calls(AudioCallKind::Play, "X-ROUTE-1");
    ASSERT_EQ(plays.size(), 1u);
    const auto pauses = Calls(AudioCallKind::Pause, "X-ROUTE-1");
    const auto resumes = Calls(AudioCallKind::Resume, "X-ROUTE-1");
    ASSERT_EQ(pauses.size(), 1u);
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_EQ(resumes[0].voice, plays[0].voice);
    EXPECT_NEAR(pauses[0].position, 1.0, kTolerance);
    EXPECT_NEAR(resumes[0].position, 1.0, kTolerance);
    EXPECT_NEAR(player().mapAudioSource->time(), 2.5, kTolerance);
    EXPECT_FLOAT_EQ(player().mapAudioSource->volume(), 0.8f);
    const auto battle = Calls(AudioCallKind::Volume, "X-BATTLE-WILD");
    ASSERT_FALSE(battle.empty());
    EXPECT_FLOAT_EQ(battle.back().volume, 0.0f);
    EXPECT_TRUE(player().specialAudioSource->isPlaying());

    // The map asks for its track again when it reloads: the playing track is not restarted.
    player().FadeInMapBGM("X-ROUTE-1", 1.5f);
    RunFrames(10);
    EXPECT_EQ(Calls(AudioCallKind::Play, "X-ROUTE-1").size(), 1u);
}

TEST_F(MusicPlayerTest, IntroTrackContinuesAsItsLoopOnTheSameMusic) {
    player().PlayMapBGM("E-THEME-DENEVE-2-INTRO");
    RunFrames(59);
    EXPECT_TRUE(Calls(AudioCallKind::Play, "E-THEME-DENEVE-2").empty());
    EXPECT_TRUE(player().mapAudioSource->loop());
    RunFrames(2);
    const auto loop = Calls(AudioCallKind::Play, "E-THEME-DENEVE-2");
    ASSERT_EQ(loop.size(), 1u);
    const auto intro = Calls(AudioCallKind::Play, "E-THEME-DENEVE-2-INTRO");
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_NEAR(loop[0].time - intro[0].time, 1.0, 1.0 / 60 + kTolerance);
    EXPECT_EQ(player().mapBGMBeingPlayed, "E-THEME-DENEVE-2");
    EXPECT_TRUE(player().mapAudioSource->loop());
    EXPECT_EQ(player().loopedSongSequence, nullptr);

    // The special music does the same on its own source.
    player().PlaySpecialBGM("E-THEME-DENEVE-2-INTRO");
    RunFrames(61);
    ASSERT_EQ(Calls(AudioCallKind::Play, "E-THEME-DENEVE-2").size(), 2u);
    EXPECT_TRUE(player().specialAudioSource->clip()->name().ends_with("/E-THEME-DENEVE-2"));
}

TEST_F(MusicPlayerTest, PendingLoopSwitchEndsWithItsSourceOrAnyNewTrack) {
    // Stopping the map music drops its pending switch.
    player().PlayMapBGM("E-THEME-DENEVE-2-INTRO");
    player().StopMapBGM();
    RunFrames(90);
    EXPECT_TRUE(Calls(AudioCallKind::Play, "E-THEME-DENEVE-2").empty());
    EXPECT_FALSE(player().mapAudioSource->isPlaying());

    // Stopping the other source does not.
    player().PlayMapBGM("E-THEME-DENEVE-2-INTRO");
    player().StopSpecialBGM();
    RunFrames(61);
    EXPECT_EQ(Calls(AudioCallKind::Play, "E-THEME-DENEVE-2").size(), 1u);

    // A new special track cancels a map intro's running switch, so the intro repeats afterwards.
    player().StopMapBGM();
    player().PlayMapBGM("E-THEME-DENEVE-2-INTRO");
    RunFrames(30);
    player().PlaySpecialBGM("X-BATTLE-WILD");
    RunFrames(60);
    EXPECT_EQ(Calls(AudioCallKind::Play, "E-THEME-DENEVE-2").size(), 1u);
    EXPECT_EQ(player().mapBGMBeingPlayed, "E-THEME-DENEVE-2-INTRO");
}

TEST_F(MusicPlayerTest, RepeatedRequestsNamesAndMissingClips) {
    player().PlayMapBGM("X-ROUTE-1");
    RunFrames(30);
    // Names compare trimmed and upper-cased; the clip itself is found whatever its case.
    player().PlayMapBGM("x-route-1");
    EXPECT_EQ(Calls(AudioCallKind::Play, "X-ROUTE-1").size(), 1u);
    EXPECT_NEAR(player().mapAudioSource->time(), 0.5, kTolerance);
    // A missing clip leaves the music as it was.
    player().PlayMapBGM("X-NOWHERE");
    EXPECT_EQ(player().mapBGMBeingPlayed, "X-ROUTE-1");
    EXPECT_TRUE(player().mapAudioSource->isPlaying());

    // Special music restarts a track that is already playing.
    player().PlaySpecialBGM("X-BATTLE-WILD");
    RunFrames(30);
    player().PlaySpecialBGM("X-BATTLE-WILD");
    EXPECT_EQ(Calls(AudioCallKind::Play, "X-BATTLE-WILD").size(), 2u);
    EXPECT_NEAR(player().specialAudioSource->time(), 0.0, kTolerance);

    player().PlaySpecialBGM(" none ");
    EXPECT_FALSE(player().specialAudioSource->isPlaying());
    player().PlayMapBGM("None");
    EXPECT_FALSE(player().mapAudioSource->isPlaying());
    EXPECT_EQ(player().mapBGMBeingPlayed, "");
}

TEST_F(MusicPlayerTest, FadesAndResetLetTheSameMapTrackPlayAgain) {
    player().PlayMapBGM("X-ROUTE-1");
    RunFrames(30);
    // A fade-out forgets the track: asking again restarts it at the music volume.
    player().FadeOutMapBGM(0.25f);
    RunFrames(30);
    EXPECT_FLOAT_EQ(player().mapAudioSource->volume(), 0.0f);
    EXPECT_TRUE(player().mapAudioSource->isPlaying());
    player().PlayMapBGM("X-ROUTE-1");
    EXPECT_EQ(Calls(AudioCallKind::Play, "X-ROUTE-1").size(), 2u);
    EXPECT_FLOAT_EQ(player().mapAudioSource->volume(), 0.8f);

    // FadeInMapBGMNew with the playing track dips it to silence and brings it back without a restart.
    RunFrames(30);
    player().FadeInMapBGMNew("X-ROUTE-1", 1.0f);
    EXPECT_FLOAT_EQ(player().mapAudioSource->volume(), 0.0f);
    RunFrames(30);
    EXPECT_GT(player().mapAudioSource->volume(), 0.0f);
    EXPECT_LT(player().mapAudioSource->volume(), 0.8f);
    RunFrames(31);
    EXPECT_FLOAT_EQ(player().mapAudioSource->volume(), 0.8f);
    EXPECT_EQ(Calls(AudioCallKind::Play, "X-ROUTE-1").size(), 2u);

    // After a reset the map asks for its track again and hears it.
    player().Reset();
    EXPECT_FALSE(player().mapAudioSource->isPlaying());
    EXPECT_EQ(player().mapAudioSource->clip(), nullptr);
    player().PlayMapBGM("X-ROUTE-1");
    EXPECT_EQ(Calls(AudioCallKind::Play, "X-ROUTE-1").size(), 3u);
    EXPECT_TRUE(player().mapAudioSource->isPlaying());
}

TEST_F(MusicPlayerTest, EffectChannelsCutOrOverlapTheirOneShots) {
    struct Case {
        int channel;
        int voicesAfterTwoEffects;
    };
    // Channels 1 and 2 cut what they played; 0, 3 and 4 let the effects overlap.
    for (const Case c : {Case{0, 2}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 2}}) {
        SCOPED_TRACE(c.channel);
        engine::AudioSource* first = player().PlaySoundEffect("Select", c.channel);
        engine::AudioSource* second = player().PlaySoundEffect("Back", c.channel);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, second);
        EXPECT_EQ(second->voiceCount(), c.voicesAfterTwoEffects);
        EXPECT_FLOAT_EQ(second->volume(), 0.6f);
        EXPECT_FALSE(second->loop());
    }
    // Three channels at once, once the effects above have ended: each plays its own, none stops another.
    RunFrames(31);
    recorder().ClearCalls();
    player().PlaySoundEffect("Select", 0);
    player().PlaySoundEffect("Back", 2);
    player().PlaySoundEffect("Select", 3);
    player().PlaySoundEffect("Select", 0);
    EXPECT_EQ(recorder().CallsOf(AudioCallKind::Play).size(), 4u);
    RunFrames(1);
    EXPECT_EQ(player().primarySoundEffectsSource->voiceCount(), 2);
    EXPECT_EQ(player().fourthSoundEffectsSource->voiceCount(), 1);
    EXPECT_TRUE(player().thirdSoundEffectsSource->isPlaying());

    EXPECT_EQ(player().PlaySoundEffect("Select", 5), nullptr);
    EXPECT_EQ(player().PlaySoundEffect("Select", -1), nullptr);
    EXPECT_EQ(player().PlaySoundEffect("Missing", 0), nullptr);
}

TEST_F(MusicPlayerTest, VolumesComeFromTheLiveSaveOrAreHalfWithoutOne) {
    levels_.reset();
    player().PlayMapBGM("X-ROUTE-1");
    EXPECT_FLOAT_EQ(player().mapAudioSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(player().PlaySoundEffect("Select", 1)->volume(), 0.5f);
    levels_ = MusicVolumes::Levels{0.2f, 0.3f};
    player().MusicVolumeChanged();
    EXPECT_FLOAT_EQ(player().mapAudioSource->volume(), 0.2f);
    player().Toggle();
    EXPECT_FLOAT_EQ(player().mapAudioSource->volume(), 0.0f);
    EXPECT_FLOAT_EQ(player().secondarySoundEffectsSource->volume(), 0.0f);
    player().Toggle();
    EXPECT_FLOAT_EQ(player().mapAudioSource->volume(), 0.5f);
}

TEST_F(MusicPlayerTest, GenerateReplacesTheLivePlayer) {
    engine::GameObject* first = &player().gameObject();
    const int made = MusicPlayer::generations;
    EXPECT_EQ(first->name(), "MusicPlayer " + std::to_string(made));
    player().PlayMapBGM("X-ROUTE-1");
    MusicPlayer::Generate();
    EXPECT_EQ(MusicPlayer::generations, made + 1);
    EXPECT_NE(&player().gameObject(), first);
    EXPECT_EQ(player().gameObject().name(), "MusicPlayer " + std::to_string(made + 1));
    EXPECT_EQ(player().mapBGMBeingPlayed, "");
    RunFrames(1);
    EXPECT_EQ(recorder().CallsOf(AudioCallKind::Stop).size(), 1u);
    EXPECT_EQ(engine::GameObject::Find("MusicPlayer " + std::to_string(made)), nullptr);
}

} // namespace
} // namespace musictest
