// The generated music through the game's own player on the headless engine, read back from the
// recording audio device: the title's track, a map's track from the map-music table, a wild battle over
// it and back, and an online battle's opening handing over to its loop at the opening's end.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "services/music/AutoBGM.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/util/ServiceHooks.h"
#include "tests/support/HeadlessFixture.h"
#include "tools/music/MusicBuild.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using engine::AudioCallKind;

constexpr const char* kBgm = "Velk/PROJECT/resources/audio/bgm/";
constexpr double kFrame = 1.0 / 60.0;

class MusicHeadlessRunTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        if (!music::MusicBuild::CanRender() || !std::filesystem::exists(VELK_GM_SOUNDFONT)) {
            GTEST_SKIP() << "the music was built as the plain fallback tones";
        }
        engine::Audio::SetDevice(nullptr);
        recorder().ClearCalls();
        ServiceHooks::storySwitch = [](int) { return false; };
        AutoBGM::Load();
        MusicPlayerTemplate::Register();
        MusicPlayer::Generate();
    }
    void TearDown() override {
        ServiceHooks::storySwitch = savedSwitches_;
        HeadlessFixture::TearDown();
    }

    engine::RecordingAudioDevice& recorder() { return engine::Audio::recorder(); }
    MusicPlayer& player() { return *MusicPlayer::instance; }

    std::vector<engine::AudioCall> Plays(const std::string& track) {
        std::vector<engine::AudioCall> calls = recorder().CallsOf(AudioCallKind::Play);
        std::erase_if(calls, [&track](const engine::AudioCall& call) { return !call.clip.ends_with("/" + track); });
        return calls;
    }

private:
    std::function<bool(int)> savedSwitches_ = ServiceHooks::storySwitch;
};

TEST_F(MusicHeadlessRunTest, TitleMapAndBattleTracksPlayAsFullLengthLoops) {
    // The title scene plays its track on an audio source of its own.
    engine::GameObject* title = engine::GameObject::Create("Title music");
    auto* source = title->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::Load(std::string(kBgm) + "X-THEME-TITLE"));
    ASSERT_NE(source->clip(), nullptr);
    source->SetLoop(true);
    source->Play();
    RunFrames(120);
    source->Stop();

    // The first route's map asks the map-music table and fades its track in.
    const std::string route = AutoBGM::Get(3);
    EXPECT_EQ(route, "X-ROUTE-1");
    player().FadeInMapBGM(route, 1.5f);
    RunFrames(120);
    // A wild battle pauses the map track and plays its own; afterwards the map track goes on.
    player().PauseMapBGM();
    player().PlaySpecialBGM("X-BATTLE-WILD");
    RunFrames(180);
    player().FadeOutSpecialBGM(1.5f);
    player().ResumeMapBGMFadeIn(1.5f);
    RunFrames(90);

    for (const char* track : {"X-THEME-TITLE", "X-ROUTE-1", "X-BATTLE-WILD"}) {
        SCOPED_TRACE(track);
        const auto plays = Plays(track);
        ASSERT_EQ(plays.size(), 1u);
        auto loops = recorder().CallsOf(AudioCallKind::Loop);
        std::erase_if(loops, [&](const engine::AudioCall& call) { return call.voice != plays[0].voice || !call.loop; });
        EXPECT_TRUE(plays[0].loop || !loops.empty()) << "played as a loop";
        const auto clip = engine::AudioClip::Load(std::string(kBgm) + track);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->format(), engine::AudioClip::Format::Ogg);
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_GE(clip->length(), 30.0);
    }
    const auto resumes = recorder().CallsOf(AudioCallKind::Resume);
    ASSERT_FALSE(resumes.empty());
    EXPECT_TRUE(resumes.back().clip.ends_with("/X-ROUTE-1"));
    EXPECT_NEAR(resumes.back().position, 2.0, 2 * kFrame);
    EXPECT_NEAR(player().mapAudioSource->time(), 3.5, 2 * kFrame);
    EXPECT_TRUE(player().mapAudioSource->isPlaying());
    EXPECT_EQ(player().mapBGMBeingPlayed, "X-ROUTE-1");
}

TEST_F(MusicHeadlessRunTest, AnOpeningHandsOverToItsLoopAtItsEnd) {
    const auto intro = engine::AudioClip::Load(std::string(kBgm) + "X-BATTLE-MULTIPLAYER-INTRO");
    ASSERT_NE(intro, nullptr);
    player().PlaySpecialBGM("X-BATTLE-MULTIPLAYER-INTRO");
    RunFrames(static_cast<int>(intro->length() * 60) - 2);
    EXPECT_TRUE(Plays("X-BATTLE-MULTIPLAYER").empty());
    RunFrames(4);
    const auto loop = Plays("X-BATTLE-MULTIPLAYER");
    const auto opening = Plays("X-BATTLE-MULTIPLAYER-INTRO");
    ASSERT_EQ(loop.size(), 1u);
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_NEAR(loop[0].time - opening[0].time, intro->length(), kFrame + 1e-6);
    EXPECT_TRUE(loop[0].loop);
    EXPECT_TRUE(player().specialAudioSource->clip()->name().ends_with("/X-BATTLE-MULTIPLAYER"));
}

} // namespace
