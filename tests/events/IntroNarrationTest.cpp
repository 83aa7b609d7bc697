/*
 * Plays the intro narration in a headless world and looks at it at chosen moments: its caption,
 * the slides and parts that exist, and the sounds sent to the recording audio device. Tests name
 * moments in timeline seconds, which the fixture turns into the frames still to run, so moments
 * must be visited in rising order. Objects are found by name, and a pair of checks, one present
 * and the next absent, brackets the time at which a slide appears.
 */
#include "events/cutscenes/IntroNarration.h"

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetLabel.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/events/IntroNarrationFixture.h"
#include "tests/events/NarrationVoices.h"

namespace {

class IntroNarrationTest : public IntroNarrationFixture {
protected:
    // Seconds on the main timeline, which starts 0.5 s after creation.
    void RunToTimeline(double seconds) { RunFrames(static_cast<int>((seconds + 0.5) * 60 + 0.5) - frames_); }
    // Hides the base method so that frames run directly are counted too; RunToTimeline subtracts
    // this count from its target. For 3.6 s the target is frame 246, so after 36 frames it runs
    // 210 more.
    void RunFrames(int frames) {
        IntroNarrationFixture::RunFrames(frames);
        frames_ += frames;
    }
    bool Exists(const std::string& name) const { return engine::GameObject::Find(name) != nullptr; }
    std::string Caption() const { return narration_->label->text(); }

    int frames_ = 0;
};

// Runs the whole 145-s timeline at 60 fps (about 8,800 frames), so it takes a few seconds.
TEST_F(IntroNarrationTest, TheTimelinePlaysItsCaptionsVoicesAndSlidesInOrder) {
    RunFrames(1);
    // During the first half second there is a loading display and no main timeline yet.
    EXPECT_TRUE(narration_->loadingDisplay);
    EXPECT_FALSE(IntroNarration::main);
    RunToTimeline(0.1);
    ASSERT_TRUE(IntroNarration::main);
    const auto music = engine::Audio::recorder().CallsOf(engine::AudioCallKind::Play);
    ASSERT_FALSE(music.empty());
    // The music has to be the first sound played, ahead of the voices.
    EXPECT_NE(music.front().clip.find(IntroNarration::kMusic), std::string::npos);

    RunToTimeline(3.6);
    EXPECT_EQ(Caption(), GameStrings::Get(IntroNarration::kTextFile, 1));
    EXPECT_TRUE(Exists("Slide 1-2"));
    EXPECT_FALSE(Exists("Slide 1-3"));
    RunToTimeline(10.1);
    EXPECT_EQ(Caption(), "");
    RunToTimeline(59.7);
    // Together with the skip test, which finds no Part 3-4 at 59 s, this places its start between
    // 59 and 59.7 s.
    EXPECT_TRUE(Exists("Part 3-4"));
    EXPECT_FALSE(Exists("Part 3-5"));
    RunToTimeline(62);
    EXPECT_EQ(Caption(), GameStrings::Get(IntroNarration::kTextFile, 8));
    RunToTimeline(145);
    EXPECT_EQ(Caption(), "");
    // The order is that of playing, not of the clip numbers: voice 9 comes between 5 and 6.
    EXPECT_EQ(NarrationVoicesPlayed(), (std::vector<int>{1, 2, 3, 4, 5, 9, 6, 7, 8, 10, 11, 12, 13}));
    EXPECT_TRUE(Exists("Slide 7-1"));
    EXPECT_FLOAT_EQ(narration_->audioSource->volume(), 0.0f);
}

// Stops in the middle of a run of parts, when more of them are still due. Anything scheduled apart
// from the main timeline would show up as a late object or voice.
TEST_F(IntroNarrationTest, ASkipAt59SecondsLeavesNothingRunning) {
    RunToTimeline(59);
    EXPECT_TRUE(Exists("Part 3-3"));
    EXPECT_FALSE(Exists("Part 3-4"));
    const std::size_t voices = NarrationVoicesPlayed().size();
    // What the map's end of the narration does.
    IntroNarration::main->Kill();
    // The static pointer is cleared by hand because it would otherwise go on holding the killed
    // timeline.
    IntroNarration::main = nullptr;
    engine::GameObject::Destroy(&narration_->gameObject());
    RunToTimeline(75);
    for (const char* part : {"Part 3-4", "Part 3-5", "Part 3-6", "Slide 3-1", "Slide 4-1"}) {
        EXPECT_FALSE(Exists(part)) << part;
    }
    EXPECT_EQ(NarrationVoicesPlayed().size(), voices);
    EXPECT_FALSE(narration_);
}

TEST_F(IntroNarrationTest, TheCaptionFollowsTheLanguage) {
    // The narration was created while English was set, but no frame has run yet, so the captions
    // must take their language when they are shown.
    GameStrings::SetupLanguage("GERMAN");
    RunToTimeline(3.6);
    EXPECT_EQ(Caption(), GameStrings::Get(IntroNarration::kTextFile, 1));
    EXPECT_NE(Caption().find("Velk"), std::string::npos);
    // A search backwards that may start no later than position 0 matches just at the beginning, so
    // this tests how the caption starts.
    EXPECT_EQ(Caption().rfind("Vor langer Zeit", 0), 0u);
}

} // namespace
