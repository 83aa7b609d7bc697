// Every effect script held against a second copy written by hand apart from the code
// (tests/data/transcriptions/effect-scripts.tsv): each row's sprites in schedule order with their folder, time,
// offset, scale, properties and program steps with their arguments, and its cues with their times and channels.
// The scripts run headless from many seeds: a drawn value must lie in its written range in every play and,
// over all plays, come near both ends; the steps are recorded (RecordedSteps.h) by running each sprite's
// program. Cues are heard frame by frame in small time steps, each on the channel that played it.
#include "effects/scripts/EffectScripts.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenManager.h"
#include "tests/effects/EffectFixture.h"
#include "tests/effects/scripts/ScriptNotation.h"
#include "tests/support/TranscriptionFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <set>
#include <sstream>

namespace {

constexpr int kSeeds = 64;
// A drawn cell must come within this share of its range of each end over all plays.
constexpr double kEndReach = 0.15;
// Cues are heard in steps of a tenth of a frame, until past the latest cue any script starts.
constexpr float kListenScale = 0.1f;
constexpr float kListenSeconds = 2.5f;

struct Scheduled {
    std::vector<AnimationSpriteProperties> sprites;
    std::vector<std::vector<RecordedStep>> programs;
};

struct HeardCue {
    float time = 0.0f;   // seconds after Execute at the frame that played it
    float before = 0.0f; // at the frame before
    std::string clip;
    int channel = 0;
};

std::string ClipName(const std::string& path) {
    const std::size_t sfx = path.find("sfx/");
    return sfx == std::string::npos ? path : path.substr(sfx + 4);
}

// The heard cues in the transcription's words: a cue heard where a written cue of its clip and channel is due
// shows that cue's time, any other its measured time; sorted so that the order within one time does not count.
std::string CuesText(const std::vector<HeardCue>& heard, const std::vector<WrittenCue>& written) {
    std::vector<std::string> cues;
    for (const HeardCue& cue : heard) {
        // One frame of slack before the frame that played it.
        const float step = cue.time - cue.before;
        float time = std::round(cue.time * 1000.0f) / 1000.0f;
        for (const WrittenCue& w : written) {
            if (w.clip == cue.clip && w.channel == cue.channel && w.time > cue.before - step - 1e-4f &&
                w.time <= cue.time + 1e-4f) {
                time = w.time;
            }
        }
        std::ostringstream text;
        text << std::setw(8) << std::fixed << std::setprecision(3) << time << " \"" << cue.clip << '"'
             << (cue.channel == 3 ? "" : " ch " + std::to_string(cue.channel));
        cues.push_back(text.str());
    }
    std::sort(cues.begin(), cues.end());
    std::string joined;
    for (const std::string& cue : cues) {
        joined += (joined.empty() ? "" : ", ") + cue;
    }
    return joined;
}

std::vector<HeardCue> AsHeard(const std::vector<WrittenCue>& written) {
    std::vector<HeardCue> heard;
    for (const WrittenCue& cue : written) {
        heard.push_back({cue.time, cue.time, cue.clip, cue.channel});
    }
    return heard;
}

class EffectScriptsTranscriptionTest : public EffectFixture {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        edition.Select(false);
        EffectFixture::TearDown();
    }

    // What `id` schedules for one side from `seed`, with each sprite's program steps.
    Scheduled Schedule(int id, bool sideAlly, int seed) {
        engine::Random::InitState(seed);
        SkillAnimation& effect = CanvasEffect();
        effect.Execute(id, sideAlly);
        Scheduled scheduled;
        for (const auto& sprite : effect.scheduledSprites) {
            scheduled.sprites.push_back(sprite->properties);
            RecordedSteps().clear();
            if (sprite->properties.sequence) {
                sprite->properties.sequence();
            }
            scheduled.programs.push_back(RecordedSteps());
        }
        engine::GameObject::Destroy(&effect.gameObject());
        return scheduled;
    }

    // Plays the cues that the last Execute started (its object is gone), frame by frame.
    std::vector<HeardCue> Listen() {
        MusicPlayer& player = *MusicPlayer::instance;
        const std::array<engine::AudioSource*, MusicPlayer::kEffectChannels> channels = {
            player.primarySoundEffectsSource.get(), player.secondarySoundEffectsSource.get(),
            player.thirdSoundEffectsSource.get(), player.fourthSoundEffectsSource.get(),
            player.fifthSoundEffectsSource.get()};
        std::vector<HeardCue> heard;
        engine::Time::SetTimeScale(kListenScale);
        for (float clock = 0.0f; clock < kListenSeconds;) {
            for (engine::AudioSource* channel : channels) {
                channel->SetClip(nullptr);
            }
            engine::Audio::recorder().ClearCalls();
            RunFrames(1);
            const float before = clock;
            clock += engine::Time::deltaTime();
            // Each play of the frame, on a channel that now holds its clip (the same again for a repeat).
            std::vector<HeardCue> frame;
            for (int c = 0; c < MusicPlayer::kEffectChannels; ++c) {
                if (channels[c]->clip()) {
                    frame.push_back({clock, before, ClipName(channels[c]->clip()->name()), c});
                }
            }
            for (const std::string& clip : PlayedClips()) {
                const auto on = std::find_if(frame.begin(), frame.end(),
                                             [&](const HeardCue& cue) { return cue.clip == ClipName(clip); });
                HeardCue cue = on == frame.end() ? HeardCue{clock, before, ClipName(clip), -1} : *on;
                if (on != frame.end() && std::count_if(frame.begin(), frame.end(), [&](const HeardCue& other) {
                                             return other.clip == cue.clip;
                                         }) > 1) {
                    frame.erase(on);
                }
                heard.push_back(cue);
            }
        }
        engine::Time::SetTimeScale(1.0f);
        return heard;
    }
};

} // namespace

TEST_F(EffectScriptsTranscriptionTest, EveryScriptSchedulesAndSoundsItsRowsAsWritten) {
    std::set<int> transcribedIds;
    std::map<std::string, DrawSpan> spans;
    // Rows that differed stop early: their drawn cells are not held to the ends.
    std::set<std::string> differingRows;
    for (const TranscriptionRow& row : ReadTranscription("effect-scripts.tsv")) {
        ASSERT_EQ(row.cells.size(), 5u) << "line " << row.line;
        const int id = std::stoi(row.cells[0]);
        const std::string& writtenCase = row.cells[1];
        transcribedIds.insert(id);
        WrittenScript written;
        std::vector<WrittenCue> cues;
        try {
            written = ReadSprites(row.cells[2]);
            cues = ReadCues(row.cells[3]);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "line " << row.line << ": " << error.what();
            continue;
        }
        const std::vector<bool> sides = writtenCase == "ally"    ? std::vector<bool>{true}
                                        : writtenCase == "enemy" ? std::vector<bool>{false}
                                                                 : std::vector<bool>{true, false};
        edition.Select(writtenCase == "desktop");
        for (const bool sideAlly : sides) {
            const std::string where = "effect " + std::to_string(id) + " (" + writtenCase + ", played for the " +
                                      (sideAlly ? "ally" : "enemy") + " side)";
            const std::string rowKey = row.cells[0] + "/" + writtenCase + "/";
            bool differs = false;
            for (int seed = 1; seed <= kSeeds && !differs; ++seed) {
                const Scheduled scheduled = Schedule(id, sideAlly, seed);
                if (seed == 1) {
                    const std::vector<HeardCue> heard = Listen();
                    EXPECT_EQ(CuesText(heard, cues), CuesText(AsHeard(cues), cues))
                        << where << ": the cues heard (left) against the row (right)";
                } else {
                    engine::TweenManager::Main().KillAll();
                }
                if (scheduled.sprites.size() != written.sprites.size()) {
                    std::string game;
                    for (std::size_t k = 0; k < scheduled.sprites.size(); ++k) {
                        game += "\n    " + DescribeSprite(scheduled.sprites[k], scheduled.programs[k]);
                    }
                    ADD_FAILURE() << where << " schedules " << scheduled.sprites.size() << " sprites, the row "
                                  << written.sprites.size() << "\n  transcribed: " << row.cells[2]
                                  << "\n  game:" << game;
                    differs = true;
                    continue;
                }
                for (std::size_t k = 0; k < scheduled.sprites.size() && !differs; ++k) {
                    const WrittenEntry& entry = written.sprites[k];
                    const WrittenSprite& sprite = written.templates[entry.templateIndex];
                    const std::string key = rowKey + std::to_string(entry.templateIndex) + "/";
                    const std::string difference =
                        CompareSprite(sprite, entry.pass, scheduled.sprites[k], scheduled.programs[k], key, spans);
                    if (!difference.empty()) {
                        ADD_FAILURE() << where << ", seed " << seed << ", sprite " << k + 1 << " (pass " << entry.pass
                                      << "): " << difference << "\n  transcribed: " << sprite.text
                                      << "\n  game:        "
                                      << DescribeSprite(scheduled.sprites[k], scheduled.programs[k]);
                        differs = true;
                    }
                }
            }
            if (differs) {
                differingRows.insert(rowKey);
            }
        }
        edition.Select(false);
        RunFrames(1);
    }
    for (const auto& [key, span] : spans) {
        if (differingRows.contains(key.substr(0, key.find('/', key.find('/') + 1) + 1))) {
            continue;
        }
        const double reach = kEndReach * (span.value.to - span.value.from) + 1e-6;
        EXPECT_TRUE(span.least - span.value.from <= reach && span.value.to - span.most <= reach)
            << "effect/case/sprite/cell " << key << " (" << span.value.text << ") drew only from " << span.least
            << " to " << span.most << " in " << kSeeds << " plays";
    }
    for (const int id : EffectScripts::Ids()) {
        EXPECT_TRUE(transcribedIds.contains(id)) << id << " has a script but no row";
    }
    EXPECT_EQ(transcribedIds.size(), EffectScripts::Ids().size());
}
