// The sounds and the notification of a trap throw, held row by row against a copy of the throw's timeline
// made by hand apart from the code (tests/data/transcriptions). A headless wild battle throws a golden trap
// (which always catches) and a silver one that misses; every sound played and the notification are timed
// frame by frame and written in the file's own format, so a failure shows both rows. Each throw runs its
// twelve seconds of battle time, so the test takes a few seconds.
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/random/Random.h"
#include "services/music/MusicPlayer.h"
#include "services/text/GameStrings.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/PlayedSounds.h"
#include "tests/support/TranscriptionCells.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class BattleCaptureTranscriptionTest : public BattleFixture {
protected:
    struct Cue {
        float at;
        std::string what;
        std::string channel;
    };

    // Throws a golden trap (or a silver one) at a wild enemy and records every cue until the notification has
    // shown and a second more has passed.
    std::vector<Cue> Throw(bool golden) {
        VelkBattle& b = OpenWildAtThePlayersTurn();
        if (!golden) {
            // A common enemy at full health is caught at chance 35: the first seed from 77 whose draw beats it.
            SeedForAMissedThrow(35);
        }
        b.CaptureButtonPressed();
        RunFrames(1);
        engine::Audio::recorder().ClearCalls();
        std::vector<Cue> cues;
        const float start = BattleTime();
        // The throw itself, without the trap button's own click.
        b.ThrowZarnTrap(golden);
        float notifiedAt = -1;
        for (int i = 0; i <= 14 * 60 && (notifiedAt < 0 || BattleTime() - notifiedAt < 1); ++i) {
            // The time of what the last frame (or the press) did; then the next frame.
            const float at = BattleTime() - start;
            Collect(at, cues);
            if (notifiedAt < 0 && Shown(b.zarnTrapNotification)) {
                notifiedAt = BattleTime();
                cues.push_back({at, "notification " + LineOf(b.zarnTrapNotificationLabel->text()), "-"});
            }
            RunFrames(1);
        }
        EXPECT_EQ(b.capturedEnemyMonster, golden);
        engine::GameObject::Destroy(&b.gameObject());
        RunFrames(2);
        return cues;
    }

    // The sounds started since the last call.
    static void Collect(float at, std::vector<Cue>& cues) {
        for (PlayedSound& sound : TakePlayedSounds()) {
            cues.push_back({at, std::move(sound.name), std::move(sound.channel)});
        }
    }

    // The line of ui/battle that reads `text` (with the enemy's name in place of "XXX"), as "line N".
    static std::string LineOf(const std::string& text) {
        for (int line = 1; line <= 120; ++line) {
            std::string expected = GameStrings::Get("ui/battle", line);
            if (const std::size_t at = expected.find("XXX"); at != std::string::npos) {
                expected.replace(at, 3, "HOBYN");
            }
            if (expected == text) {
                return "line " + std::to_string(line);
            }
        }
        return "text \"" + text + "\"";
    }
};

TEST_F(BattleCaptureTranscriptionTest, ThrowCuesMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("capture-throw.tsv");
    for (const bool golden : {true, false}) {
        const std::string outcome = golden ? "success" : "failure";
        SCOPED_TRACE(outcome);
        std::vector<Cue> cues = Throw(golden);
        for (const TranscriptionRow& row : rows) {
            ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
            if (row.cells[0] != "both" && row.cells[0] != outcome) {
                continue;
            }
            // The game's cue of the row's kind nearest the row's time, taken out of the list.
            std::string code = row.cells[0] + "\t";
            auto nearest = cues.end();
            for (auto cue = cues.begin(); cue != cues.end(); ++cue) {
                if (cue->what == row.cells[2] && cue->channel == row.cells[3] &&
                    (nearest == cues.end() ||
                     std::fabs(cue->at - std::stof(row.cells[1])) < std::fabs(nearest->at - std::stof(row.cells[1])))) {
                    nearest = cue;
                }
            }
            if (nearest == cues.end()) {
                code += "never\t" + row.cells[2] + "\t" + row.cells[3];
            } else {
                code += MeasuredSeconds(nearest->at, row.cells[1]) + "\t" + nearest->what + "\t" + nearest->channel;
                cues.erase(nearest);
            }
            EXPECT_EQ(code, NormalizedRow(row)) << "line " << row.line;
        }
        // Whatever the throw did beyond the file.
        for (const Cue& cue : cues) {
            ADD_FAILURE() << "not in the file: " << outcome << "\t" << CellNumber(cue.at) << "\t" << cue.what << "\t"
                          << cue.channel;
        }
    }
}

} // namespace
