// The ranked points an online duel wins or loses and the bots that stand in for an opponent, held row by row
// against copies made by hand apart from the code (tests/data/transcriptions), written in the file's own
// format, so a failure shows both rows. The match answers for parties at both ends of each level range.
#include "core/save/VelkSaveData.h"
#include "online/VelkOnlineMatch.h"
#include "online/tables/VelkOnlineBots.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LightContentLoad.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class OnlineTablesTranscriptionTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        UseLightContentLoad();
        VelkSaveData::current = std::make_shared<VelkSaveData>();
    }
    void TearDown() override {
        VelkSaveData::current = nullptr;
        HeadlessFixture::TearDown();
    }

    // The live party: one unit per level given.
    static void PartyAt(const std::vector<int>& levels) {
        VelkSaveData::current->playerParty.units.clear();
        for (const int level : levels) {
            auto unit = std::make_shared<Unit>();
            unit->name = "PROBE";
            unit->level = level;
            VelkSaveData::current->playerParty.units.push_back(unit);
        }
    }
};

TEST_F(OnlineTablesTranscriptionTest, PointsMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("ranked-points.tsv");
    EXPECT_EQ(rows.size(), 16u);
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 5u) << "line " << row.line;
        const std::string& range = row.cells[3];
        const std::size_t dash = range.find('-');
        ASSERT_NE(dash, std::string::npos) << "line " << row.line;
        const int low = std::stoi(range.substr(0, dash));
        const int high = dash + 1 < range.size() ? std::stoi(range.substr(dash + 1)) : low + 40;
        VelkOnlineMatch match;
        match.rankedMatch = row.cells[1] == "ranked";
        if (row.cells[2] == "bot") {
            match.enemyBot = std::make_shared<VelkOnlineBots::Bot>();
        }
        // The highest level of the party counts: alone, and beside lower levels in front of it.
        std::set<int> answers;
        std::string seen;
        for (const std::vector<int>& levels :
             std::vector<std::vector<int>>{{low}, {high}, {1, 1, high}, {low, 1}, {(low + high) / 2}}) {
            PartyAt(levels);
            const int points = row.cells[0] == "victory" ? match.ExecuteVictory() : match.ExecuteDefeat();
            answers.insert(points);
            seen += " " + std::to_string(points);
        }
        const std::string points = answers.size() == 1 ? std::to_string(*answers.begin()) : "varies:" + seen;
        const std::string code =
            row.cells[0] + "\t" + row.cells[1] + "\t" + row.cells[2] + "\t" + row.cells[3] + "\t" + points;
        EXPECT_EQ(code, row.text()) << "line " << row.line;
    }
}

TEST_F(OnlineTablesTranscriptionTest, BotsMatchTheTranscriptionInOrder) {
    ASSERT_EQ(VelkOnlineBots::Load(), std::nullopt);
    const std::vector<TranscriptionRow> rows = ReadTranscription("online-bots.tsv");
    const auto& bots = VelkOnlineBots::Data();
    ASSERT_EQ(bots.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TranscriptionRow& row = rows[i];
        ASSERT_EQ(row.cells.size(), 5u) << "line " << row.line;
        const VelkOnlineBots::Bot& bot = *bots[i];
        // The party's species in order; a unit off level 99 or with a rebirth says so.
        std::string party;
        for (const auto& unit : bot.party.units) {
            party += (party.empty() ? "" : ", ") + unit->name;
            if (unit->level != 99 || unit->rebirths != 0) {
                party +=
                    " (level " + std::to_string(unit->level) + ", rebirths " + std::to_string(unit->rebirths) + ")";
            }
        }
        const std::string code =
            bot.gc + "\t" + bot.nickname + "\t" + bot.body + "\t" + party + "\t" + std::to_string(bot.seed);
        EXPECT_EQ(code, row.text()) << "line " << row.line;
    }
}

} // namespace
