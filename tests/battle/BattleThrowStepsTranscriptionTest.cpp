// The moves and shows of a trap throw (the trap, the flash, the two beams, the pictures, the boxes and the
// notification), held row by row against a copy of the throw's timeline made by hand apart from the code
// (tests/data/transcriptions). A headless wild battle throws a golden trap (which always catches) and a
// silver one that misses; every probe is read frame by frame and each row is answered with the time at
// which its thing began to read its value. Each throw runs about thirteen seconds of battle time, so the
// test takes a few seconds.
#include "effects/animators/QuickAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/TimelineRecording.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

class BattleThrowStepsTranscriptionTest : public BattleFixture {
protected:
    // The children a container gains after the throw starts, in the order they appear.
    struct NewChildren {
        engine::Ref<engine::GameObject> container;
        std::set<const void*> before;
        std::vector<engine::Ref<engine::GameObject>> made;

        void Start() {
            for (int i = 0; container && i < container->transform().childCount(); ++i) {
                before.insert(&container->transform().GetChild(i)->gameObject());
            }
        }
        void Update() {
            for (int i = 0; container && i < container->transform().childCount(); ++i) {
                engine::GameObject* child = &container->transform().GetChild(i)->gameObject();
                bool known = before.contains(child);
                for (const auto& seen : made) {
                    known = known || seen.key() == child;
                }
                if (!known) {
                    made.emplace_back(child);
                }
            }
        }
        // The n-th new child: none before it appears, "removed" once destroyed.
        const engine::Ref<engine::GameObject>* Nth(std::size_t n) const { return n < made.size() ? &made[n] : nullptr; }
    };

    static std::string AlphaOf(const engine::Ref<engine::GameObject>* object) {
        if (!object || !*object) {
            return "-";
        }
        const engine::Image* image = (*object)->GetComponent<engine::Image>();
        return image ? TimelineRecording::Numbers({image->color().a}) : "-";
    }

    // The probes of a throw's things; the new children of the three containers are found as they appear.
    void AddProbes(TimelineRecording& timeline, VelkBattle& b, const NewChildren& traps, const NewChildren& backs,
                   const NewChildren& fronts) {
        const auto position = [](const engine::Ref<engine::GameObject>* object) -> std::string {
            if (!object || !*object) {
                return "-";
            }
            const engine::Vector3 at = (*object)->transform().localPosition();
            return TimelineRecording::Numbers({at.x, at.y, at.z});
        };
        const auto scale = [](const engine::Ref<engine::GameObject>* object) -> std::string {
            if (!object || !*object) {
                return "-";
            }
            const engine::Vector3 at = (*object)->transform().localScale();
            return TimelineRecording::Numbers({at.x, at.y, at.z});
        };
        const auto removed = [](const engine::Ref<engine::GameObject>* object) -> std::string {
            return object ? TimelineRecording::YesNo(!*object) : "-";
        };
        struct Thing {
            std::string name;
            std::function<const engine::Ref<engine::GameObject>*()> object;
        };
        const std::vector<Thing> things = {
            {"trap", [&traps] { return traps.Nth(0); }},
            {"teleport flash", [&fronts] { return fronts.Nth(0); }},
            {"beam in front", [&fronts] { return fronts.Nth(1); }},
            {"beam behind", [&backs] { return backs.Nth(0); }},
        };
        for (const Thing& thing : things) {
            timeline.Add(thing.name, "position", [position, object = thing.object] { return position(object()); });
            timeline.Add(thing.name, "scale", [scale, object = thing.object] { return scale(object()); });
            timeline.Add(thing.name, "alpha", [object = thing.object] { return AlphaOf(object()); });
            timeline.Add(thing.name, "removed", [removed, object = thing.object] { return removed(object()); });
        }
        timeline.Add("trap", "rotation", [&traps] {
            const auto* trap = traps.Nth(0);
            return trap && *trap ? TimelineRecording::Numbers({(*trap)->transform().localRotationZ()}) : "-";
        });
        // A caught trap stops on the frame it shows: its frame animator goes.
        timeline.Add("trap animator", "removed", [&traps] {
            const auto* trap = traps.Nth(0);
            return trap && *trap ? TimelineRecording::YesNo(!(*trap)->GetComponent<QuickAnimator>()) : "-";
        });
        timeline.Add("selector", "shown", [&b] { return TimelineRecording::YesNo(Shown(b.zarnTrapSelector)); });
        timeline.Add("action boxes", "shown", [&b] {
            return TimelineRecording::YesNo(Shown(b.actionsBox) || Shown(b.captureBox) || Shown(b.skillsBox));
        });
        timeline.Add("status boxes", "shown",
                     [&b] { return TimelineRecording::YesNo(Shown(b.playerStatusBox) || Shown(b.enemyStatusBox)); });
        timeline.Add("player picture", "alpha",
                     [&b] { return b.playerDisplay ? TimelineRecording::Numbers({b.playerDisplay->color().a}) : "-"; });
        timeline.Add("enemy picture", "alpha",
                     [&b] { return b.enemyDisplay ? TimelineRecording::Numbers({b.enemyDisplay->color().a}) : "-"; });
        timeline.Add("player shadow", "alpha", [&b] { return AlphaOf(&b.playerShadow); });
        timeline.Add("enemy shadow", "alpha", [&b] { return AlphaOf(&b.enemyShadow); });
        timeline.Add("enemy shadow", "shown", [&b] { return TimelineRecording::YesNo(Shown(b.enemyShadow)); });
        timeline.Add("notification", "shown", [&b] { return TimelineRecording::YesNo(Shown(b.zarnTrapNotification)); });
        timeline.Add("captured", "flag", [&b] { return TimelineRecording::YesNo(b.capturedEnemyMonster); });
    }

    // Throws a golden trap (or a silver one that misses) and records the probes until 13 s after the throw.
    TimelineRecording Throw(bool golden) {
        VelkBattle& b = OpenWildAtThePlayersTurn();
        if (!golden) {
            // A common enemy at full health is caught at chance 35: the first seed from 77 whose draw beats it.
            SeedForAMissedThrow(35);
            // A stale result from an earlier throw, which the miss must clear.
            b.capturedEnemyMonster = true;
        }
        b.CaptureButtonPressed();
        RunFrames(1);
        NewChildren traps{b.zarntrapContainer, {}, {}};
        NewChildren backs{b.backCaptureAnimationContainer, {}, {}};
        NewChildren fronts{b.frontCaptureAnimationContainer, {}, {}};
        for (NewChildren* children : {&traps, &backs, &fronts}) {
            children->Start();
        }
        TimelineRecording timeline;
        AddProbes(timeline, b, traps, backs, fronts);
        const float start = BattleTime();
        b.ThrowZarnTrap(golden);
        while (BattleTime() - start <= 13.0f) {
            for (NewChildren* children : {&traps, &backs, &fronts}) {
                children->Update();
            }
            timeline.Sample(BattleTime() - start);
            RunFrames(1);
        }
        engine::GameObject::Destroy(&b.gameObject());
        RunFrames(2);
        return timeline;
    }
};

TEST_F(BattleThrowStepsTranscriptionTest, ThrowStepsMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("capture-throw-steps.tsv");
    for (const bool golden : {true, false}) {
        const std::string outcome = golden ? "success" : "failure";
        SCOPED_TRACE(outcome);
        const TimelineRecording timeline = Throw(golden);
        for (const TranscriptionRow& row : rows) {
            ASSERT_EQ(row.cells.size(), 5u) << "line " << row.line;
            if (row.cells[0] != "both" && row.cells[0] != outcome) {
                continue;
            }
            // A whole-unit move with the default ease-out shows its end value once less than half a unit is
            // left: the front beam's 50-unit rise over 4 s reads y 350 from about 5.5 s on. Its row is held by
            // what the beam reads at the row's time.
            const bool snappedEnd =
                row.cells[2] == "beam in front" && row.cells[3] == "position" && row.cells[4] == "950,350,0";
            EXPECT_EQ(snappedEnd ? timeline.HeldRow(row, 1) : timeline.GameRow(row, 1), NormalizedRow(row))
                << "line " << row.line;
        }
    }
}

} // namespace
