// The headless engine with a live music player made from its template, silent clips of known lengths
// as the only resources, and the recording audio device to read back what was played.
#pragma once

#include "CacheFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/music/MusicVolumes.h"
#include "tests/support/HeadlessFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace musictest {

constexpr const char* kBgm = "Velk/PROJECT/resources/audio/bgm/";
constexpr const char* kSfx = "Velk/PROJECT/resources/audio/sfx/";
constexpr double kTolerance = 1e-4;

class MusicFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Map and special tracks, an intro of 1 s with its loop, and effects.
        WriteClip(std::string(kBgm) + "X-ROUTE-1", 4.0);
        WriteClip(std::string(kBgm) + "X-CITY-1", 4.0);
        WriteClip(std::string(kBgm) + "X-BATTLE-WILD", 3.0);
        WriteClip(std::string(kBgm) + "E-THEME-DENEVE-2-INTRO", 1.0);
        WriteClip(std::string(kBgm) + "E-THEME-DENEVE-2", 4.0);
        WriteClip(std::string(kSfx) + "Select", 0.5);
        WriteClip(std::string(kSfx) + "Back", 0.5);
        WriteClip(std::string(kSfx) + "OLD-CLICK", 0.1);
        engine::Resources::SetRoots({folder_.path()});
        engine::Audio::SetDevice(nullptr);
        recorder().ClearCalls();
        MusicVolumes::source = [this] { return levels_; };
        MusicPlayerTemplate::Register();
        MusicPlayer::Generate();
    }

    void TearDown() override {
        MusicVolumes::source = savedVolumes_;
        HeadlessFixture::TearDown();
    }
    // Indexing the content pack takes a while, so it comes back once the suite is done.
    static void TearDownTestSuite() { engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR}); }

    void WriteClip(const std::string& path, double seconds) {
        const std::filesystem::path file = folder_.path() / (path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << cachetest::WavBytes(seconds);
    }

    MusicPlayer& player() { return *MusicPlayer::instance; }
    engine::RecordingAudioDevice& recorder() { return engine::Audio::recorder(); }

    // Recorded calls of one kind for clips whose path ends in `track`.
    std::vector<engine::AudioCall> Calls(engine::AudioCallKind kind, const std::string& track) {
        std::vector<engine::AudioCall> calls = recorder().CallsOf(kind);
        std::erase_if(calls, [&track](const engine::AudioCall& call) { return !call.clip.ends_with("/" + track); });
        return calls;
    }

    // The live save's volumes (none: no live save).
    std::optional<MusicVolumes::Levels> levels_ = MusicVolumes::Levels{0.8f, 0.6f};

private:
    TempFolder folder_;
    std::function<std::optional<MusicVolumes::Levels>()> savedVolumes_ = MusicVolumes::source;
};

} // namespace musictest
