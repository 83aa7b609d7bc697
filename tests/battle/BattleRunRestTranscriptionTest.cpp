// Running away and resting, held row by row against a copy of their timings made by hand apart from the
// code (tests/data/transcriptions). A headless wild battle confirms the run prompt, another rests from the
// resting prompt; the pictures, boxes, labels, sounds and the hand-overs are read frame by frame and each
// row is answered with the time at which its thing began to read its value.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/PlayedSounds.h"
#include "tests/battle/TimelineRecording.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class BattleRunRestTranscriptionTest : public BattleFixture {
protected:
    static std::string AlphaOf(const engine::Ref<engine::GameObject>& object) {
        const engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
        return image ? TimelineRecording::Numbers({image->color().a}) : "-";
    }
    static std::string PositionOf(const engine::Transform& at) {
        const engine::Vector3 position = at.localPosition();
        return TimelineRecording::Numbers({position.x, position.y, position.z});
    }

    // Opens a wild battle, waits for the player's turn, runs `press` (the moment 0 of the rows) and records
    // the probes for `seconds`.
    void Record(TimelineRecording& timeline, const std::vector<TranscriptionRow>& rows,
                const std::function<void(VelkBattle&)>& press, float seconds) {
        std::vector<PlayedSound> frameSounds;
        timeline.AddSounds(rows, 1, frameSounds);
        const float start = BattleTime();
        press(*battle);
        frameSounds = TakePlayedSounds();
        while (BattleTime() - start <= seconds) {
            timeline.Sample(BattleTime() - start);
            RunFrames(1);
            frameSounds = TakePlayedSounds();
        }
    }

    VelkBattle& OpenAtThePlayersTurn() {
        VelkBattle& b = OpenWildAtThePlayersTurn();
        TakePlayedSounds();
        return b;
    }

    static void AddBoxProbes(TimelineRecording& timeline, VelkBattle& b) {
        timeline.Add("command boxes", "shown", [&b] {
            return TimelineRecording::YesNo(Shown(b.actionsBox) || Shown(b.captureBox) || Shown(b.skillsBox));
        });
        timeline.Add("status boxes", "shown",
                     [&b] { return TimelineRecording::YesNo(Shown(b.playerStatusBox) || Shown(b.enemyStatusBox)); });
    }

    static void Compare(const TimelineRecording& timeline, const std::vector<TranscriptionRow>& rows,
                        const std::string& command) {
        for (const TranscriptionRow& row : rows) {
            ASSERT_EQ(row.cells.size(), 5u) << "line " << row.line;
            if (row.cells[0] == command) {
                EXPECT_EQ(timeline.GameRow(row, 1), NormalizedRow(row)) << "line " << row.line;
            }
        }
    }
};

TEST_F(BattleRunRestTranscriptionTest, RunningAwayMatchesTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("run-rest-timings.tsv");
    VelkBattle& b = OpenAtThePlayersTurn();
    b.RunButtonPressed();
    RunFrames(1);
    ASSERT_TRUE(Shown(b.runScreen));
    TimelineRecording timeline;
    AddBoxProbes(timeline, b);
    timeline.Add("run buttons", "scale", [&b] {
        const engine::Vector3 yes =
            b.runYesButton ? b.runYesButton->transform().localScale() : engine::Vector3{-1, -1, -1};
        const engine::Vector3 no =
            b.runNoButton ? b.runNoButton->transform().localScale() : engine::Vector3{-1, -1, -1};
        // Both buttons, one cell when they agree.
        const std::string first = TimelineRecording::Numbers({yes.x, yes.y, yes.z});
        const std::string second = TimelineRecording::Numbers({no.x, no.y, no.z});
        return first == second ? first : first + "|" + second;
    });
    timeline.Add("run prompt", "shown", [&b] { return TimelineRecording::YesNo(Shown(b.runScreen)); });
    timeline.Add("player picture", "alpha",
                 [&b] { return b.playerDisplay ? TimelineRecording::Numbers({b.playerDisplay->color().a}) : "-"; });
    timeline.Add("player picture", "position",
                 [&b] { return b.playerDisplay ? PositionOf(b.playerDisplay->transform()) : "-"; });
    timeline.Add("player shadow", "position",
                 [&b] { return b.playerShadow ? PositionOf(b.playerShadow->transform()) : "-"; });
    timeline.Add("solid layer", "alpha",
                 [&b] { return Shown(b.solidLayer) ? TimelineRecording::Numbers({b.solidLayer->color().a}) : "-"; });
    timeline.Add("story switch 300", "value", [] {
        return TimelineRecording::YesNo(VelkSaveData::current->GetGlobalSwitch(VelkBattle::kBattleWonSwitch));
    });
    timeline.Add("battle", "finished", [this] { return TimelineRecording::YesNo(opener.finished > 0); });
    // The battle's start turns the switch on; running away must turn it on again at its end.
    VelkSaveData::current->SetGlobalSwitch(VelkBattle::kBattleWonSwitch, false);
    const auto runYes = [](VelkBattle& battle) { battle.RunYesPressed(); };
    Record(timeline, rows, runYes, 5.5f);
    Compare(timeline, rows, "run");
    EXPECT_EQ(opener.finished, 1);
}

TEST_F(BattleRunRestTranscriptionTest, RestingMatchesTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("run-rest-timings.tsv");
    VelkBattle& b = OpenAtThePlayersTurn();
    Unit& unit = *VelkSaveData::current->playerParty.units.front();
    unit.mp = 0;
    b.SkillButtonPressed(0);
    RunFrames(1);
    ASSERT_TRUE(Shown(b.restingScreen));
    const int staminaBefore = unit.mp;
    // The rest label is the label the press adds to the damage labels.
    std::vector<engine::Ref<engine::GameObject>> labelsBefore;
    for (int i = 0; b.damageLabelsContainer && i < b.damageLabelsContainer->transform().childCount(); ++i) {
        labelsBefore.emplace_back(&b.damageLabelsContainer->transform().GetChild(i)->gameObject());
    }
    engine::Ref<engine::GameObject> label;
    bool labelSeen = false;
    TimelineRecording timeline;
    AddBoxProbes(timeline, b);
    timeline.Add("resting prompt", "shown", [&b] { return TimelineRecording::YesNo(Shown(b.restingScreen)); });
    timeline.Add("stamina", "gain", [&unit, staminaBefore] { return std::to_string(unit.mp - staminaBefore); });
    timeline.Add("rest label", "alpha", [&] {
        for (int i = 0; !labelSeen && b.damageLabelsContainer && i < b.damageLabelsContainer->transform().childCount();
             ++i) {
            engine::GameObject* child = &b.damageLabelsContainer->transform().GetChild(i)->gameObject();
            bool known = false;
            for (const auto& before : labelsBefore) {
                known = known || before.key() == child;
            }
            if (!known && child->activeSelf()) {
                label = engine::Ref<engine::GameObject>(child);
                labelSeen = true;
            }
        }
        const engine::Graphic* text = label ? label->GetComponent<engine::Graphic>() : nullptr;
        return text ? TimelineRecording::Numbers({text->color().a}) : "-";
    });
    timeline.Add("rest label", "removed",
                 [&] { return labelSeen ? TimelineRecording::YesNo(!label) : std::string("-"); });
    // The enemy's move starts by showing the bottom bar with the skill's name.
    timeline.Add("enemy", "moves", [&b] { return TimelineRecording::YesNo(Shown(b.bottomBar)); });
    const auto restingYes = [](VelkBattle& battle) { battle.RestingYesPressed(); };
    Record(timeline, rows, restingYes, 2.5f);
    Compare(timeline, rows, "rest");
}

} // namespace
