// The music and sound effects of the build's generated content: a clip for every track the game can ask
// for, of its length, every opening with its loop, every loop joining its own start and every opening
// running into its loop without a step; every effect clip short, audible and free of clicks.
#include "SoundChecks.h"
#include "tests/support/MapMusicTracks.h"
#include "tools/music/MusicBuild.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace musictest {
namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(VELK_GENERATED_ASSETS_DIR) / "Velk/PROJECT/resources";

// Tracks the screens start themselves (battles, victory, evolution, narration, prize boxes, volleyball,
// the online lobby, the older battle screen, title and credits).
const std::vector<std::string> kScreenTracks = {
    "X-BATTLE-WILD", "X-BATTLE-TRAINER",  "X-BATTLE-MULTIPLAYER-INTRO", "X-THEME-VICTORY", "X-THEME-VEROV",
    "EVOLUTION",     "EVOLUTION-FANFARE", "X-SCENE-NARRATION",          "X-SCENE-ZARNBOX", "X-SCENE-VOLLEYBALL",
    "BATTLE_WILD_1", "X-THEME-TITLE",     "X-THEME-TITLE-CHASM",        "X-SCENE-CREDITS", "X-SCENE-CREDITS-2",
};

std::vector<fs::path> Manifests() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(VELK_MANIFEST_DIR)) {
        if (entry.path().extension() == ".json") {
            out.push_back(entry.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool Rendered() {
    return music::MusicBuild::CanRender() && fs::exists(VELK_GM_SOUNDFONT);
}

std::string Loop(const std::string& track) {
    return track.ends_with("-INTRO") ? track.substr(0, track.size() - 6) : track;
}

TEST(GeneratedSoundTest, EveryTrackTheGameAsksForIsAClipOfItsLength) {
    std::map<std::string, double> stated; // every listed loop, with a fanfare's stated length
    for (const music::MusicTrack& track : music::MusicBuild::Read(Manifests())) {
        stated[track.name] = track.seconds;
    }
    std::set<std::string> wanted = MapMusicTracks();
    EXPECT_EQ(wanted.size(), 45u); // the table's 43 tracks besides "NONE", and two that only the overrides give
    wanted.insert(kScreenTracks.begin(), kScreenTracks.end());
    if (!Rendered()) {
        GTEST_SKIP() << "the music was built as the plain fallback tones";
    }
    for (const std::string& track : wanted) {
        SCOPED_TRACE(track);
        ASSERT_TRUE(stated.contains(Loop(track))) << "not in a music manifest";
        const auto clip = ReadOgg(kResources / "audio/bgm" / (track + ".ogg"));
        ASSERT_TRUE(clip) << "no readable clip";
        const double seconds = clip->Seconds();
        if (track.ends_with("-INTRO")) {
            EXPECT_GE(seconds, 2.0);
            EXPECT_TRUE(fs::exists(kResources / "audio/bgm" / (Loop(track) + ".ogg")));
        } else if (stated[track] > 0) {
            EXPECT_NEAR(seconds, stated[track], 0.001);
        } else {
            EXPECT_GE(seconds, 30.0);
            EXPECT_LE(seconds, 90.0);
        }
    }
}

TEST(GeneratedSoundTest, EveryLoopJoinsItsStartAndEveryOpeningRunsIntoItsLoop) {
    if (!Rendered()) {
        GTEST_SKIP() << "the music was built as the plain fallback tones";
    }
    int checked = 0;
    for (const music::MusicTrack& track : music::MusicBuild::Read(Manifests())) {
        SCOPED_TRACE(track.name);
        const fs::path folder = fs::path(VELK_GENERATED_ASSETS_DIR) / track.folder;
        const auto loop = ReadOgg(folder / (track.name + ".ogg"));
        ASSERT_TRUE(loop);
        const Join join = Measure(loop->end, loop->start);
        EXPECT_TRUE(join.Clean()) << join.Describe();
        if (track.intro) {
            const auto intro = ReadOgg(folder / (track.name + "-INTRO.ogg"));
            ASSERT_TRUE(intro);
            const Join handOver = Measure(intro->end, loop->start);
            EXPECT_TRUE(handOver.Clean()) << "opening into loop: " << handOver.Describe();
        }
        if (checked++ == 0) {
            // The check itself notices a loop that ends in silence and one that clicks.
            StereoAudio silent = loop->end;
            std::fill(silent.left.begin(), silent.left.end(), 0.0f);
            std::fill(silent.right.begin(), silent.right.end(), 0.0f);
            EXPECT_FALSE(Measure(silent, loop->start).Clean());
            // A tone of whole periods joins cleanly; a quarter period more clicks.
            const auto tone = [](double periods) {
                StereoAudio out;
                for (int i = 0; i < static_cast<int>(periods * 100); ++i) {
                    const auto value = static_cast<float>(0.5 * std::sin(2 * 3.14159265358979 * i / 100.0));
                    out.left.push_back(value);
                    out.right.push_back(value);
                }
                return out;
            };
            EXPECT_TRUE(Measure(tone(441), tone(441)).Clean());
            EXPECT_FALSE(Measure(tone(441.25), tone(441.25)).Clean());
        }
    }
    EXPECT_GE(checked, 50);
}

struct EffectBounds {
    const char* clip;
    double shortest;
    double longest;
};

TEST(GeneratedSoundTest, EveryEffectClipIsShortAudibleAndStartsAndEndsInSilence) {
    // What some clips must be like: menu sounds and footsteps short, fanfares and jingles long enough to
    // carry a tune, an explosion that rolls on.
    const std::vector<EffectBounds> bounds = {
        {"Select", 0.05, 0.3},
        {"Back", 0.05, 0.3},
        {"OLD-CLICK", 0.01, 0.1},
        {"COINS", 0.2, 0.8},
        {"LEVELUP", 0.5, 1.5},
        {"CaptureSuccess", 0.5, 1.5},
        {"JIGGLE", 0.1, 0.5},
        {"VictoryFanfare", 1.0, 3.0},
        {"Explosion1", 0.8, 2.0},
        {"FOOTSTEP-GRASS-1", 0.02, 0.15},
        {"FOOTSTEP-SAND-2", 0.02, 0.15},
        {"FOOTSTEP-DEFAULT-1", 0.02, 0.15},
    };
    std::map<std::string, MonoClip> clips;
    for (const fs::path& manifest : Manifests()) {
        std::ifstream stream(manifest);
        const nlohmann::json doc = nlohmann::json::parse(stream);
        if (!doc.contains("effects")) {
            continue;
        }
        const std::string folder = doc["effects"].at("folder").get<std::string>();
        for (const std::string& name : doc["effects"].at("clips").get<std::vector<std::string>>()) {
            SCOPED_TRACE(name);
            const auto clip = ReadWav(fs::path(VELK_GENERATED_ASSETS_DIR) / folder / (name + ".wav"));
            ASSERT_TRUE(clip) << "no readable clip";
            EXPECT_GE(clip->Seconds(), 0.01);
            EXPECT_LE(clip->Seconds(), 3.0);
            float peak = 0.0f;
            for (float sample : clip->samples) {
                peak = std::max(peak, std::abs(sample));
            }
            EXPECT_GE(peak, 0.1f);
            EXPECT_LE(std::abs(clip->samples.front()), 0.01f);
            EXPECT_LE(std::abs(clip->samples.back()), 0.01f);
            clips[name] = *clip;
        }
    }
    for (const EffectBounds& bound : bounds) {
        ASSERT_TRUE(clips.contains(bound.clip)) << bound.clip;
        EXPECT_GE(clips[bound.clip].Seconds(), bound.shortest) << bound.clip;
        EXPECT_LE(clips[bound.clip].Seconds(), bound.longest) << bound.clip;
    }
    // The two clips of a footstep pair differ, so the steps alternate.
    EXPECT_NE(clips["FOOTSTEP-GRASS-1"].samples, clips["FOOTSTEP-GRASS-2"].samples);
}

} // namespace
} // namespace musictest
