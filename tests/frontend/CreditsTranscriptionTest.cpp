// The timed steps of the end credits, measured frame by frame on the real scene and held row by row against
// a copy of the table made by hand apart from the code (tests/data/transcriptions/credits-steps.tsv).
#include "core/save/VelkSaveData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "frontend/credits/VelkCredits.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LightContentLoad.h"
#include "tests/support/TranscriptionCells.h"

#include <algorithm>
#include <cmath>

namespace {

class CreditsTranscriptionTest : public HeadlessFixture {
protected:
    // The order of steps that share a time, as the copy writes them.
    enum Kind { MusicStop, MusicPlay, Hidden, Shown, FadeOut, FadeIn, MusicFade, Story, Player, Saved, Title };
    struct Step {
        float time;
        Kind kind;
        std::string what;
    };
    // A fade of a value in progress: when it began, from where, and which way.
    struct Fade {
        float began = 0;
        float from = 0;
        bool up = false;
    };

    void SetUp() override {
        HeadlessFixture::SetUp();
        UseLightContentLoad();
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        VelkSaveData::current->mapID = 40;
        VelkCredits::Register();
        engine::SceneManager::RegisterScene("VelkTitle", [] { engine::GameObject::Create("Title"); });
    }
    void TearDown() override {
        VelkSaveData::current = nullptr;
        HeadlessFixture::TearDown();
    }

    // Follows a value frame by frame: a fade begins when it starts moving and ends when it stops or turns.
    void Follow(std::optional<Fade>& fade, float previous, float now, float time, Kind in, Kind out,
                const std::string& what) {
        const bool moving = std::fabs(now - previous) > 1e-6f;
        if (fade && (!moving || (now > previous) != fade->up)) {
            steps_.push_back({fade->began, fade->up ? in : out,
                              what + (fade->up ? " fade in " : " fade out ") +
                                  CellNumber(std::round((time - 1 / 60.0f - fade->began) * 100) / 100)});
            fade.reset();
        }
        if (moving && !fade) {
            // The value moved during this frame: the fade began at the frame before.
            fade = Fade{time - 1 / 60.0f, previous, now > previous};
        }
    }

    std::vector<Step> steps_;
};

// Runs the whole 182.5-s scene at 60 fps (about 11,000 frames), so it takes a few seconds.
TEST_F(CreditsTranscriptionTest, TheCreditsRunTheTranscribedSteps) {
    ASSERT_FALSE(VelkSaveData::RetrieveSavedData());
    LoadScene(VelkCredits::kScene);
    VelkCredits& credits = *engine::GameObject::Find("VelkCredits")->GetComponent<VelkCredits>();
    const engine::Ref<VelkCredits> alive(&credits);
    ASSERT_EQ(credits.credits.size(), 12u);
    // The scene starts in the first frame (the first track begins and takes the music volume); the table's
    // steps follow from there.
    RunFrames(1);

    std::vector<bool> shown(12);
    std::vector<float> alpha(12);
    std::vector<std::optional<Fade>> pageFades(12);
    for (int page = 0; page < 12; ++page) {
        shown[page] = credits.credits[page]->gameObject().activeSelf();
        alpha[page] = credits.credits[page]->alpha();
    }
    bool firstPlaying = credits.firstTrack->isPlaying();
    bool secondPlaying = credits.secondTrack->isPlaying();
    float firstVolume = credits.firstTrack->volume();
    std::optional<Fade> musicFade;
    bool story = false;
    bool placed = false;
    bool saved = false;
    for (int frame = 2; frame <= 184 * 60; ++frame) {
        RunFrames(1);
        const float time = frame / 60.0f;
        if (!alive) {
            if (engine::GameObject::Find("Title")) {
                steps_.push_back({time, Title, "title scene"});
                break;
            }
            continue;
        }
        for (int page = 0; page < 12; ++page) {
            const engine::CanvasGroup& group = *credits.credits[page];
            if (group.gameObject().activeSelf() != shown[page]) {
                shown[page] = !shown[page];
                steps_.push_back({time, shown[page] ? Shown : Hidden,
                                  "page " + std::to_string(page) + (shown[page] ? " shown" : " hidden")});
            }
            Follow(pageFades[page], alpha[page], group.alpha(), time, FadeIn, FadeOut, "page " + std::to_string(page));
            alpha[page] = group.alpha();
        }
        if (credits.firstTrack->isPlaying() != firstPlaying) {
            firstPlaying = !firstPlaying;
            steps_.push_back({time, firstPlaying ? MusicPlay : MusicStop,
                              std::string("first music ") + (firstPlaying ? "play" : "stop")});
        }
        if (credits.secondTrack->isPlaying() != secondPlaying) {
            secondPlaying = !secondPlaying;
            steps_.push_back({time, secondPlaying ? MusicPlay : MusicStop,
                              std::string("second music ") + (secondPlaying ? "play" : "stop")});
        }
        Follow(musicFade, firstVolume, credits.firstTrack->volume(), time, MusicFade, MusicFade, "first music");
        firstVolume = credits.firstTrack->volume();

        const VelkSaveData& save = *VelkSaveData::current;
        if (!story && save.GetGlobalSwitch(208) && save.GetGlobalSwitch(209) && save.GetGlobalSwitch(210) &&
            save.GetGlobalSwitch(211)) {
            story = true;
            steps_.push_back({time, Story, "switches 208,209,210,211 on"});
        }
        if (!placed && save.mapID == 1 && save.playerX == 14 && save.playerY == 4) {
            placed = true;
            steps_.push_back({time, Player, "player at map 1 tile 14,4"});
        }
        // Reading the stored save every frame would be slow: once a second, and every frame once the story
        // has ended.
        if (!saved && (story || frame % 60 == 0) && VelkSaveData::RetrieveSavedData()) {
            saved = true;
            steps_.push_back({time, Saved, "save written"});
        }
    }
    // Steps that share a time (to the half second) in the copy's order.
    std::stable_sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) {
        const long at = std::lround(a.time * 2);
        const long bt = std::lround(b.time * 2);
        return at != bt ? at < bt : a.kind < b.kind;
    });

    const std::vector<TranscriptionRow> rows = ReadTranscription("credits-steps.tsv");
    EXPECT_EQ(steps_.size(), rows.size());
    for (std::size_t i = 0; i < std::max(rows.size(), steps_.size()); ++i) {
        const TranscriptionRow* row = i < rows.size() ? &rows[i] : nullptr;
        std::string code = "missing";
        if (i < steps_.size()) {
            // A fade's length is measured to the frame: the copy's when within a frame and a half.
            std::string what = steps_[i].what;
            if (row && row->cells.size() == 2) {
                const std::size_t cut = what.rfind(' ');
                const std::size_t statedCut = row->cells[1].rfind(' ');
                if (what.find(" fade ") != std::string::npos && statedCut != std::string::npos &&
                    what.substr(0, cut) == row->cells[1].substr(0, statedCut)) {
                    what = what.substr(0, cut + 1) +
                           MeasuredSeconds(std::stof(what.substr(cut + 1)), row->cells[1].substr(statedCut + 1));
                }
            }
            code = MeasuredSeconds(steps_[i].time, row ? row->cells[0] : "") + "\t" + what;
        }
        EXPECT_EQ(code, row ? NormalizedRow(*row) : "none") << "step " << i + 1;
    }
}

} // namespace
