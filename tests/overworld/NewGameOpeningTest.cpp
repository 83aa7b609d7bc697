// A new game on the real map scene: the load of map 234 plays the narration, its end (or the skip, on the
// desktop also by Escape) opens the present day, and event 1 of the map takes the story on.
#include "events/cutscenes/IntroNarration.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/events/NarrationVoices.h"
#include "tests/overworld/MapWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class NewGameOpeningTest : public MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        GameStrings::SetupLanguage("ENGLISH");
        MusicPlayerTemplate::Register();
        MusicPlayer::Generate();
        engine::Audio::recorder().ClearCalls();
        // A fresh save starts on map 234 at (10, 4).
        StartOn(234, 10, 4);
        frames_ = 1;
        ASSERT_TRUE(map().introNarration) << "the load of map 234 opens the narration";
    }
    // Runs until `seconds` after the map's load, at 60 frames a second.
    void RunTo(double seconds) {
        const int target = static_cast<int>(seconds * 60 + 0.5);
        RunFrames(target - frames_);
        frames_ = target;
    }
    static bool Exists(const char* name) { return engine::GameObject::Find(name) != nullptr; }
    float Zoom() { return map().zoomContainer->transform().localScale().x; }

    int frames_ = 0;
};

// Plays the whole narration and the reveal at 60 fps (about 9,600 frames of the map scene), so it takes
// several seconds.
TEST_F(NewGameOpeningTest, TheNarrationHandsOverToEventOneAndTheCameraPullsBack) {
    ASSERT_TRUE(map().narrationEndSequence);
    RunTo(146.4);
    EXPECT_TRUE(map().introNarration);
    EXPECT_FALSE(map().currentExecutingEvent);

    RunTo(146.6);
    EXPECT_FALSE(map().introNarration);
    EXPECT_FALSE(IntroNarration::main);
    EXPECT_FALSE(map().narrationEndSequence);
    EXPECT_EQ(NarrationVoicesPlayed(), (std::vector<int>{1, 2, 3, 4, 5, 9, 6, 7, 8, 10, 11, 12, 13}));

    // The reveal, 1.5 s after the end, starts event 1's script.
    RunTo(148.1);
    ASSERT_TRUE(map().eventForID(1));
    EXPECT_EQ(map().currentExecutingEvent.get(), map().eventForID(1));

    RunTo(146.5 + 13.8 + 0.1);
    EXPECT_FLOAT_EQ(Zoom(), 0.5f);
}

TEST_F(NewGameOpeningTest, ASkipAt59SecondsNeverMakesTheLaterPartsOfTheThirdSlide) {
    // The third slide's parts appear a second apart: 3-3 at 59 s, 3-4 at 60 s after the load.
    RunTo(59.3);
    EXPECT_TRUE(Exists("Part 3-3"));
    EXPECT_FALSE(Exists("Part 3-4"));
    ASSERT_TRUE(map().skipNarrationOverlay && map().skipNarrationOverlay->activeSelf());
    map().SkipNarrationButtonPressed();
    RunFrames(1);
    EXPECT_FALSE(map().introNarration);
    EXPECT_FALSE(map().narrationEndSequence);
    bool laterParts = false;
    for (int i = 0; i < 60 * 30; ++i) {
        RunFrames(1);
        laterParts = laterParts || Exists("Part 3-4") || Exists("Part 3-5") || Exists("Part 3-6");
    }
    EXPECT_FALSE(laterParts);
    ASSERT_TRUE(map().eventForID(1));
    EXPECT_EQ(map().currentExecutingEvent.get(), map().eventForID(1));
    // A second skip finds nothing to end.
    map().SkipNarrationButtonPressed();
    RunFrames(1);
    EXPECT_FALSE(map().introNarration);
}

TEST_F(NewGameOpeningTest, OnTheDesktopEscapeSkipsTheNarrationOnceTheSkipShows) {
    edition.Select(true);
    const auto escape = [this] {
        input().TapKey(frame() + 1, engine::Key::Escape);
        RunFrames(2);
        frames_ += 2;
    };
    RunTo(4.0);
    ASSERT_FALSE(map().skipNarrationOverlay->activeSelf());
    escape();
    EXPECT_TRUE(map().introNarration) << "no skip before the skip shows";
    RunTo(6.0);
    ASSERT_TRUE(map().skipNarrationOverlay->activeSelf());
    escape();
    EXPECT_FALSE(map().introNarration);
    EXPECT_FALSE(map().narrationEndSequence);
}

} // namespace
