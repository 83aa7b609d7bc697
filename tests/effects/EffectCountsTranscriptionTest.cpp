// The sprites and sound cues of every effect script, per side, held against a count made by hand apart from
// the code (tests/data/transcriptions/effect-counts.tsv): against the effect author's own count file, and
// against what each script schedules and which cues sound.
#include "EffectFixture.h"
#include "effects/scripts/EffectScripts.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "tests/support/TranscriptionFile.h"

#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

namespace {

constexpr int kSeed = 11;

// Per id: ally sprites, enemy sprites, ally cues, enemy cues, in the transcription's column order.
using Counts = std::map<int, std::string>;

Counts Transcribed() {
    Counts counts;
    for (const TranscriptionRow& row : ReadTranscription("effect-counts.tsv")) {
        EXPECT_EQ(row.cells.size(), 6u) << "line " << row.line;
        if (row.cells.size() == 6) {
            counts[std::stoi(row.cells[0])] =
                row.cells[1] + " " + row.cells[2] + " " + row.cells[3] + " " + row.cells[4];
        }
    }
    return counts;
}

// The effect author's file: id, ally sprites, ally cues, enemy sprites, enemy cues.
Counts AuthorsFile() {
    std::ifstream in(std::string(VELK_TEST_DATA_DIR) + "/effects/effect-counts.txt");
    EXPECT_TRUE(in);
    Counts counts;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream row(line);
        int id = 0, allySprites = 0, allyCues = 0, enemySprites = 0, enemyCues = 0;
        row >> id >> allySprites >> allyCues >> enemySprites >> enemyCues;
        counts[id] = std::to_string(allySprites) + " " + std::to_string(enemySprites) + " " + std::to_string(allyCues) +
                     " " + std::to_string(enemyCues);
    }
    return counts;
}

std::string Row(int id, const Counts& counts) {
    const auto found = counts.find(id);
    return std::to_string(id) + ": " + (found == counts.end() ? "(no row)" : found->second);
}

class EffectCountsTranscriptionTest : public EffectFixture {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        EffectFixture::TearDown();
    }

    // "ally sprites, enemy sprites, ally cues, enemy cues" of `id`, each side played from the fixed seed: the
    // sprites the script schedules, then the cues that sound within 4 seconds of the object's going (cues
    // outlive their object), in one large time step. Sprites are not spawned here: a scheduled sprite spawns
    // when its folder has frames, which EffectCatalogueTest checks for every folder the scripts name, and
    // decoding every folder's frames takes many seconds.
    std::string Counted(int id) {
        std::array<std::size_t, 2> sprites{}, cues{};
        for (const std::size_t side : {0u, 1u}) {
            engine::Random::InitState(kSeed);
            engine::Audio::recorder().ClearCalls();
            SkillAnimation& effect = CanvasEffect();
            effect.Execute(id, side == 0);
            sprites[side] = effect.scheduledSprites.size();
            engine::GameObject::Destroy(&effect.gameObject());
            engine::Time::SetTimeScale(240.0f);
            RunFrames(1);
            engine::Time::SetTimeScale(1.0f);
            cues[side] = PlayedClips().size();
        }
        return std::to_string(sprites[0]) + " " + std::to_string(sprites[1]) + " " + std::to_string(cues[0]) + " " +
               std::to_string(cues[1]);
    }
};

} // namespace

TEST_F(EffectCountsTranscriptionTest, TheAuthorsCountFileAgreesRowByRow) {
    const Counts mine = Transcribed();
    const Counts theirs = AuthorsFile();
    EXPECT_EQ(mine.size(), 185u);
    EXPECT_EQ(theirs.size(), mine.size());
    for (const auto& [id, row] : mine) {
        EXPECT_EQ(Row(id, theirs), Row(id, mine)) << "the author's file against the transcription";
    }
    for (const auto& [id, row] : theirs) {
        EXPECT_TRUE(mine.contains(id)) << id << " is only in the author's file";
    }
}

TEST_F(EffectCountsTranscriptionTest, EveryScriptSchedulesAndSoundsTheTranscribedCounts) {
    const Counts mine = Transcribed();
    std::map<int, std::string> played;
    for (const int id : EffectScripts::Ids()) {
        played[id] = Counted(id);
    }
    for (const auto& [id, row] : mine) {
        EXPECT_EQ(Row(id, played), Row(id, mine)) << "the script against the transcription, seed " << kSeed;
    }
    for (const auto& [id, row] : played) {
        EXPECT_TRUE(mine.contains(id)) << id << " has a script but no row";
    }
}
