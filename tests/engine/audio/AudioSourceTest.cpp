// Audio sources on the recording device: positions kept across pauses, overlapping one-shots, live
// volume and fades, looping and disabling.
#include "AudioFixture.h"
#include "engine/audio/AudioTweens.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Allows for the rounding that builds up when many frame times are added.
constexpr double kTolerance = 1e-4;

TEST(AudioSourceTest, LoopingClipPausedAndResumedContinuesWhereItStopped) {
    AudioFixture audio;
    AudioSource& music = audio.AddSource("Music");
    music.SetClip(TestTone("loop"));
    music.SetLoop(true);
    music.Play();
    audio.Frames(90);
    EXPECT_NEAR(music.time(), 1.5, kTolerance);

    music.Pause();
    // The pause lasts 60 frames. The recorder's clock must move on by that 1.0 s while the clip
    // position stays at 1.5 s, which is why the calls' time and position are compared separately
    // below.
    audio.Frames(60);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_NEAR(music.time(), 1.5, kTolerance);

    music.UnPause();
    const auto pause = audio.recorder().CallsOf(AudioCallKind::Pause);
    const auto resume = audio.recorder().CallsOf(AudioCallKind::Resume);
    ASSERT_EQ(pause.size(), 1u);
    ASSERT_EQ(resume.size(), 1u);
    EXPECT_NEAR(pause[0].position, 1.5, kTolerance);
    EXPECT_NEAR(resume[0].position, 1.5, kTolerance);
    EXPECT_NEAR(resume[0].time - pause[0].time, 1.0, kTolerance);

    // Half a second past the end of the clip: the loop wraps to 0.5 s.
    audio.Frames(60);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.5, kTolerance);
}

TEST(AudioSourceTest, ThreeOneShotsOnOneSourceOverlap) {
    AudioFixture audio;
    AudioSource& effects = audio.AddSource("Effects");
    // The starts lie two frames apart, so the three voices also end at different frames and can be
    // counted as they drop out.
    for (int i = 0; i < 3; ++i) {
        effects.PlayOneShot(TestTone("blip"));
        audio.Frames(2);
    }
    EXPECT_EQ(effects.voiceCount(), 3);
    EXPECT_TRUE(effects.isPlaying());
    const auto plays = audio.recorder().CallsOf(AudioCallKind::Play);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_NE(plays[0].voice, plays[1].voice);
    EXPECT_NE(plays[1].voice, plays[2].voice);
    // A new one-shot must not cut off the ones before it, so no Stop call may appear.
    EXPECT_TRUE(audio.recorder().CallsOf(AudioCallKind::Stop).empty());

    // Each ends a quarter second (15 frames) after it started: 16, 14 and 12 frames have passed.
    audio.Frames(10);
    EXPECT_EQ(effects.voiceCount(), 2);
    // The two remaining voices reach 18 and 16 frames, both past their 15.
    audio.Frames(4);
    EXPECT_EQ(effects.voiceCount(), 0);
    EXPECT_FALSE(effects.isPlaying());
    EXPECT_EQ(audio.recorder().CallsOf(AudioCallKind::Finish).size(), 3u);
}

TEST(AudioSourceTest, VolumeTweensReachTheirEndValueOnEveryVoice) {
    AudioFixture audio;
    AudioSource& music = audio.AddSource("Music");
    music.SetClip(TestTone("loop"));
    music.SetLoop(true);
    music.Play();
    // The 0.5 is a factor on the source's volume and not a fixed level, so the one-shot has to
    // follow the tween down to 0.2 * 0.5 = 0.1.
    music.PlayOneShot(TestTone("loop"), 0.5f);
    AudioTweens::Volume(music, 0.2f, 1.5f);
    // The tween needs 90 frames for its 1.5 s. At 100 it is over, while the 2 s one-shot, which
    // lasts 120 frames, is still there to receive the last volume.
    audio.Frames(100);
    EXPECT_FLOAT_EQ(music.volume(), 0.2f);
    const auto volumes = audio.recorder().CallsOf(AudioCallKind::Volume);
    ASSERT_GE(volumes.size(), 2u);
    // The last step set both voices: the main one to the source's volume, the one-shot to half of it.
    EXPECT_FLOAT_EQ(volumes[volumes.size() - 2].volume, 0.2f);
    EXPECT_FLOAT_EQ(volumes.back().volume, 0.1f);

    music.SetVolume(0.0f);
    AudioTweens::Volume(music, 0.8f, 0.5f);
    // Twenty of the tween's 30 frames have passed, so the volume must lie strictly between its
    // ends; the next 20 frames go past the end.
    audio.Frames(20);
    EXPECT_GT(music.volume(), 0.0f);
    EXPECT_LT(music.volume(), 0.8f);
    audio.Frames(20);
    EXPECT_FLOAT_EQ(music.volume(), 0.8f);
}

TEST(AudioSourceTest, PlayRestartsAndStopSilencesEveryVoice) {
    AudioFixture audio;
    AudioSource& source = audio.AddSource("Source");
    source.SetClip(TestTone("loop"));
    source.Play();
    audio.Frames(30);
    // Playing again while the clip runs replaces the main voice: the old one gets the single Stop
    // call counted below, and the position returns to the start.
    source.Play();
    EXPECT_NEAR(source.time(), 0.0, kTolerance);
    EXPECT_EQ(audio.recorder().CallsOf(AudioCallKind::Stop).size(), 1u);
    source.PlayOneShot(TestTone("blip"));
    source.PlayOneShot(TestTone("blip"));
    // One main voice and two one-shots; Stop has to end both kinds.
    EXPECT_EQ(source.voiceCount(), 3);
    source.Stop();
    EXPECT_EQ(source.voiceCount(), 0);
    EXPECT_EQ(audio.recorder().ActiveVoices(), 0);
}

TEST(AudioSourceTest, ClipWithoutLoopEndsAfterItsLengthAndLoopCanBeTurnedOffWhilePlaying) {
    AudioFixture audio;
    AudioSource& once = audio.AddSource("Once");
    once.SetClip(TestTone("blip"));
    once.Play();
    // The clip lasts 15 frames. Checking at 14 and 16 keeps the test off the boundary frame, where
    // rounding of the summed frame time could decide the result.
    audio.Frames(14);
    EXPECT_TRUE(once.isPlaying());
    audio.Frames(2);
    EXPECT_FALSE(once.isPlaying());

    AudioSource& looped = audio.AddSource("Looped");
    looped.SetClip(TestTone("blip"));
    looped.SetLoop(true);
    looped.Play();
    audio.Frames(40); // two passes and a bit
    EXPECT_TRUE(looped.isPlaying());
    // The change has to reach the voice that is already playing. At 40 frames (0.67 s) it is in
    // its third pass, which ends at 0.75 s, and 50 frames (0.83 s) lie beyond that.
    looped.SetLoop(false);
    audio.Frames(10); // 40 + 10 frames: the pass in progress ends at 0.75 s
    EXPECT_FALSE(looped.isPlaying());
}

TEST(AudioSourceTest, DisabledSourcesDoNotPlayAndDisablingStopsThem) {
    AudioFixture audio;
    AudioSource& source = audio.AddSource("Source");
    source.SetClip(TestTone("loop"));
    source.Play();
    source.PlayOneShot(TestTone("blip"));
    source.SetEnabled(false);
    EXPECT_EQ(source.voiceCount(), 0);

    // The capture starts after the source was disabled, so the two warnings counted are those of
    // the refused Play and the refused PlayOneShot.
    LogCapture log;
    source.Play();
    source.PlayOneShot(TestTone("blip"));
    EXPECT_EQ(source.voiceCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    source.SetEnabled(true);
    // The component is enabled again here, so this checks that an inactive game object alone is
    // enough to refuse a Play.
    source.gameObject().SetActive(false);
    source.Play();
    EXPECT_EQ(source.voiceCount(), 0);
    source.gameObject().SetActive(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

} // namespace
} // namespace engine::test
