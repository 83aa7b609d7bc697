// The evolution screen's timeline, held row by row against a copy made by hand apart from the code
// (tests/data/transcriptions). A headless container evolves one unit; its pictures, masks, swirl, bursts,
// boxes, sounds and music are read frame by frame and each row is answered with the time at which its
// thing began to read its value. The timeline runs 33 s of game time, so the test takes a few seconds.
#include "battle/VelkEvolution.h"
#include "content/species/VelkMonstersMetadata.h"
#include "effects/animators/QuickAnimator.h"
#include "engine/core/Templates.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/PlayedSounds.h"
#include "tests/battle/TimelineRecording.h"
#include "tests/support/TranscriptionFile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Evolves one unit for 33 seconds and compares what the screen showed and played with the rows.
// Probes, each named by a thing and a property, are registered with the recording before Load;
// every frame they are sampled, and afterwards the recording answers each row. Objects the screen
// makes while running have no field to read, so FirstNewChild finds them by comparing a node's
// children with those it had before Load. Within a frame the trackers must update before the
// sample, because the probes read them.
class BattleEvolutionTranscriptionTest : public BattleFixture {};

// The first child a node gains after the screen opens: none before, "made" from then on.
struct FirstNewChild {
    engine::Ref<engine::GameObject> parent;
    // Addresses for comparison only; they are never followed.
    std::vector<const void*> before;
    // Reads as empty again once the object is destroyed, while `made` stays true.
    engine::Ref<engine::GameObject> child;
    bool made = false;

    // Must run before the screen makes anything under the node, or that object would be listed as
    // old and never found.
    void Start() {
        for (int i = 0; parent && i < parent->transform().childCount(); ++i) {
            before.push_back(&parent->transform().GetChild(i)->gameObject());
        }
    }
    // Stops at the first new child, and later ones do not replace it. It has to run every frame,
    // since a child made and destroyed between two calls would be missed.
    void Update() {
        for (int i = 0; !made && parent && i < parent->transform().childCount(); ++i) {
            engine::GameObject* object = &parent->transform().GetChild(i)->gameObject();
            if (std::find(before.begin(), before.end(), object) == before.end()) {
                child = engine::Ref<engine::GameObject>(object);
                made = true;
            }
        }
    }
};

TEST_F(BattleEvolutionTranscriptionTest, TimelineMatchesTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("evolution-timeline.tsv");
    // Set before Load, so the music volumes are read at a known setting.
    VelkSaveData::current->settingsMusicVolume = 0.5f;
    std::shared_ptr<Unit> unit;
    for (const auto& entry : VelkMonstersMetadata::Data()) {
        if (!unit && !entry.evolutionName.empty() && VelkMonstersMetadata::Get(entry.evolutionName)) {
            unit = MakeUnit(entry.name, std::max(2, entry.evolutionLevel));
        }
    }
    ASSERT_NE(unit, nullptr);
    engine::GameObject* stand = engine::GameObject::Create("StandInBattle");
    engine::GameObject* root = engine::Templates::Instantiate(VelkEvolution::kTemplate);
    VelkEvolution& s = *root->GetComponent<VelkEvolution>();
    // The template's own children exist by now but Load has not run, so whatever appears later was
    // made by the screen.
    FirstNewChild swirl{s.absorbBack, {}, {}, false};
    FirstNewChild bursts{s.explosion, {}, {}, false};
    swirl.Start();
    bursts.Start();

    TimelineRecording timeline;
    // Handed over while empty and refilled in place before each sample, so it must stay this same
    // variable for the whole recording.
    std::vector<PlayedSound> frameSounds;
    timeline.AddSounds(rows, 0, frameSounds);
    const auto yesNo = TimelineRecording::YesNo;
    // The probes answer "-" for a thing that does not exist, which keeps it apart from one that is
    // hidden or has alpha 0.
    const auto alpha = [](const engine::Image* image) {
        return image ? TimelineRecording::Numbers({image->color().a}) : std::string("-");
    };
    // Asks for activity in the hierarchy, so a thing under an inactive parent counts as not shown.
    const auto shown = [](const engine::GameObject* object) {
        return object ? TimelineRecording::YesNo(object->activeInHierarchy()) : std::string("-");
    };
    const auto scale = [](const engine::Image* image) {
        if (!image) {
            return std::string("-");
        }
        const engine::Vector3 at = image->transform().localScale();
        return TimelineRecording::Numbers({at.x, at.y, at.z});
    };
    // Looked up anew at each sample, because the swirl does not exist when the probes are
    // registered.
    const auto swirlImage = [&swirl]() -> engine::Image* {
        return swirl.child ? swirl.child->GetComponent<engine::Image>() : nullptr;
    };
    timeline.Add("old picture", "alpha", [&] { return alpha(s.oldDisplay.get()); });
    timeline.Add("old picture", "shown", [&] { return shown(s.oldDisplay ? &s.oldDisplay->gameObject() : nullptr); });
    timeline.Add("new picture", "alpha", [&] { return alpha(s.newDisplay.get()); });
    timeline.Add("new picture", "shown", [&] { return shown(s.newDisplay ? &s.newDisplay->gameObject() : nullptr); });
    timeline.Add("old mask", "shown",
                 [&] { return shown(s.oldMaskDisplay ? &s.oldMaskDisplay->gameObject() : nullptr); });
    timeline.Add("old mask", "scale", [&] { return scale(s.oldMaskDisplay.get()); });
    timeline.Add("new mask", "shown",
                 [&] { return shown(s.newMaskDisplay ? &s.newMaskDisplay->gameObject() : nullptr); });
    timeline.Add("new mask", "scale", [&] { return scale(s.newMaskDisplay.get()); });
    timeline.Add("silhouette", "alpha", [&] { return alpha(s.newMaskBlackDisplay.get()); });
    timeline.Add("absorb swirl", "alpha", [&] { return alpha(swirlImage()); });
    timeline.Add("absorb swirl", "shown", [&] { return shown(swirl.child.get()); });
    timeline.Add("absorb swirl", "frame time", [&] {
        const QuickAnimator* animator = swirl.child ? swirl.child->GetComponent<QuickAnimator>() : nullptr;
        return animator ? TimelineRecording::Numbers({animator->speed}) : std::string("-");
    });
    timeline.Add("summon burst", "made", [&] { return yesNo(bursts.made); });
    // The explosion is the burst object made after the summon burst.
    bool explosionSeen = false;
    timeline.Add("explosion", "made", [&] {
        int made = 0;
        // Counts new children other than the summon burst. With two template children, a third
        // child is the burst and gives 0; a fourth gives 1. If bursts.Update() had not run first,
        // the burst itself would be counted as the explosion.
        for (int i = 0; s.explosion && i < s.explosion->transform().childCount(); ++i) {
            const void* child = &s.explosion->transform().GetChild(i)->gameObject();
            made += std::find(bursts.before.begin(), bursts.before.end(), child) == bursts.before.end() &&
                    !(bursts.child && bursts.child.key() == child);
        }
        // Stays true once set, so the answer does not fall back to no when the explosion object is
        // destroyed.
        explosionSeen = explosionSeen || made > 0;
        return yesNo(explosionSeen);
    });
    timeline.Add("confetti", "shown", [&] { return shown(s.confetti.get()); });
    timeline.Add("mana", "shown", [&] { return shown(s.mana.get()); });
    timeline.Add("cancel button", "shown", [&] { return shown(s.cancelButton.get()); });
    timeline.Add("congratulation box", "shown", [&] { return shown(s.congratsBox.get()); });
    timeline.Add("first music", "volume", [&] {
        return s.evolutionMusic ? TimelineRecording::Numbers({s.evolutionMusic->volume()}) : std::string("-");
    });
    // Unlike the first music, this reads a volume only while the player is playing; before that
    // the value is "-".
    timeline.Add("second music", "volume", [&] {
        return s.fanfareMusic && s.fanfareMusic->isPlaying() ? TimelineRecording::Numbers({s.fanfareMusic->volume()})
                                                             : std::string("-");
    });

    s.Load({unit}, stand);
    // Sounds started inside Load belong to time 0, so they are taken before the first sample.
    frameSounds = TakePlayedSounds();
    // Samples 0 to 1980 inclusive, the last at 1980 / 60 = 33.0 s. Each sample sees the state and
    // sounds left by the frame run at the end of the previous pass.
    for (int frame = 0; frame <= 33 * 60; ++frame) {
        swirl.Update();
        bursts.Update();
        timeline.Sample(static_cast<float>(frame) / 60.0f);
        RunFrames(1);
        frameSounds = TakePlayedSounds();
    }
    for (const TranscriptionRow& row : rows) {
        // Checked before the row is answered, so that a malformed row stops the test with its line
        // number.
        ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
        EXPECT_EQ(timeline.GameRow(row, 0), NormalizedRow(row)) << "line " << row.line;
    }
}

} // namespace
