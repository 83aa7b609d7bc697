// The intro narration's main timeline and its slides, measured frame by frame on the real narration and
// held row by row against copies of the tables made by hand apart from the code
// (tests/data/transcriptions). Times are seconds on the main timeline, which starts 0.5 s after creation.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/cutscenes/IntroNarration.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/events/IntroNarrationFixture.h"
#include "tests/support/TranscriptionCells.h"

#include <algorithm>
#include <map>

namespace {

// Looked up with "Slide " in front. The order also decides which of two slides that appear in the
// same frame is noted first.
constexpr const char* kSlides[] = {"1-1", "1-2", "1-3", "2-1", "2-2", "2-3", "3-1", "4-1", "4-2", "5-1", "6-1", "7-1"};

class IntroNarrationTranscriptionTest : public IntroNarrationFixture {
protected:
    struct Step {
        float time;
        int kind; // the order of steps within one frame, as the copy writes them: voice, caption, slide, fade
        std::string what;
    };
    // What a slide looked like in the first frame it was seen, except for `opaque`, which is
    // filled in later.
    struct Slide {
        float created = 0;
        engine::Vector3 position;
        float scale = 0;
        int depth = 0;
        float alpha = 0;
        std::optional<float> opaque; // when its alpha first reached 1
    };

    // The caption's text as a step of the copy: "line n" or "cleared".
    std::string CaptionStep(const std::string& text) const {
        if (text.empty()) {
            return "cleared";
        }
        // Turns the shown text back into its line number, so the copy need not hold the texts. If
        // two lines had the same text, the lower number would be given.
        for (int line = 1; line <= 18; ++line) {
            if (GameStrings::Get(IntroNarration::kTextFile, line) == text) {
                return "line " + std::to_string(line);
            }
        }
        // A text that matches no line is spelled out, so the failed comparison shows what was on
        // screen.
        return "caption \"" + text + "\"";
    }

    // Runs the whole show (146 s at 60 fps, about 8,800 frames: a few seconds) and notes every step.
    void RunShow() {
        // The starting caption and volume are the baseline: what is noted is a change from them,
        // not the state before the first frame.
        std::string caption = narration_->label->text();
        // Kept across frames as a position in the recorder's growing list, so a sound is looked at
        // once even though the whole list is fetched again each frame.
        std::size_t plays = 0;
        const float startVolume = narration_->audioSource->volume();
        bool fading = false;
        for (int frame = 1; frame <= 146 * 60; ++frame) {
            RunFrames(1);
            // Frame 30 is the zero of the timeline, and frame 246 gives 3.6 s. Steps in the first
            // half second would have negative times.
            const float time = frame / 60.0f - 0.5f;
            const auto calls = engine::Audio::recorder().CallsOf(engine::AudioCallKind::Play);
            for (; plays < calls.size(); ++plays) {
                const std::string& clip = calls[plays].clip;
                // Other sounds, such as the music, are passed over. The number starts 10
                // characters on, after "Narration_", and going through an integer drops leading
                // zeros.
                if (const std::size_t at = clip.rfind("Narration_"); at != std::string::npos) {
                    steps_.push_back({time, 0, "voice " + std::to_string(std::stoi(clip.substr(at + 10)))});
                }
            }
            if (narration_->label->text() != caption) {
                caption = narration_->label->text();
                steps_.push_back({time, 1, CaptionStep(caption)});
            }
            for (const char* name : kSlides) {
                engine::GameObject* object = engine::GameObject::Find(std::string("Slide ") + name);
                if (!object) {
                    continue;
                }
                auto* widget = object->GetComponent<engine::WidgetSprite>();
                // The first sighting fixes the time, place, scale, depth and alpha; later movement
                // does not change them.
                if (!slides_.contains(name)) {
                    steps_.push_back({time, 2, std::string("slide ") + name});
                    slides_[name] = {time,
                                     object->transform().localPosition(),
                                     object->transform().localScale().x,
                                     widget->depth(),
                                     widget->color().a,
                                     std::nullopt};
                }
                Slide& slide = slides_[name];
                // Also checked in the frame of the first sighting, so a slide that starts opaque
                // gets its creation time here.
                if (!slide.opaque && widget->color().a >= 1.0f) {
                    slide.opaque = time;
                }
            }
            // Notes the first drop below the starting volume, and the flag keeps the rest of the
            // fade from adding a step per frame.
            if (!fading && narration_->audioSource->volume() < startVolume) {
                fading = true;
                steps_.push_back({time, 3, "audio fade"});
            }
        }
        // Orders steps by time and, within a frame, by kind. Slides of the same frame are equal in
        // both and keep the order in which they were noted.
        std::stable_sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) {
            return a.time != b.time ? a.time < b.time : a.kind < b.kind;
        });
    }

    std::vector<Step> steps_;
    std::map<std::string, Slide> slides_;
};

// Runs the 146-s show once for both tables (a few seconds).
TEST_F(IntroNarrationTranscriptionTest, TheShowRunsTheTranscribedStepsAndSlides) {
    RunShow();
    const std::vector<TranscriptionRow> rows = ReadTranscription("intro-narration-steps.tsv");
    EXPECT_EQ(steps_.size(), rows.size());
    // Goes to the end of the longer list, so a surplus on either side is reported with its step
    // number: "missing" stands for a step that was not measured and "none" for a row the copy
    // lacks.
    for (std::size_t i = 0; i < std::max(rows.size(), steps_.size()); ++i) {
        const std::string code =
            i < steps_.size()
                ? MeasuredSeconds(steps_[i].time, i < rows.size() ? rows[i].cells[0] : "") + "\t" + steps_[i].what
                : "missing";
        EXPECT_EQ(code, i < rows.size() ? NormalizedRow(rows[i]) : "none") << "step " << i + 1;
    }

    for (const TranscriptionRow& row : ReadTranscription("intro-narration-slides.tsv")) {
        // The cells are read by index up to 6 below, so a row of another length ends the test
        // here.
        ASSERT_EQ(row.cells.size(), 7u) << "line " << row.line;
        if (!slides_.contains(row.cells[0])) {
            // Reports the slide and goes on, so that one absent slide does not hide the results of
            // the rows after it.
            ADD_FAILURE() << "line " << row.line << ": slide " << row.cells[0] << " never shows";
            continue;
        }
        const Slide& slide = slides_.at(row.cells[0]);
        // "none" means that the slide was opaque when first seen, "never" that it did not reach
        // full alpha during the show. Otherwise this is the time from creation to opacity: seen at
        // 2.0 s and opaque at 3.0 s gives 1 second.
        const std::string fadeIn = slide.alpha >= 1.0f ? "none"
                                   : slide.opaque      ? MeasuredSeconds(*slide.opaque - slide.created, row.cells[6])
                                                       : "never";
        // Builds the row in the copy's column order, name, creation, x, y, scale, depth and fade,
        // so that one string comparison covers the slide and a failure prints both rows whole.
        const std::string code = row.cells[0] + "\t" + MeasuredSeconds(slide.created, row.cells[1]) + "\t" +
                                 CellNumber(slide.position.x) + "\t" + CellNumber(slide.position.y) + "\t" +
                                 CellNumber(slide.scale) + "\t" + std::to_string(slide.depth) + "\t" + fadeIn;
        EXPECT_EQ(code, NormalizedRow(row)) << "line " << row.line;
    }
}

} // namespace
