// The liquid of every map and the warp totems, held row by row against copies of the tables
// made by hand apart from the code (tests/data/transcriptions), written in the file's own format so that a
// failure shows the game's row next to the file's. Ids the copies do not list must have nothing.
#include "overworld/tables/Liquids.h"
#include "overworld/tables/Totems.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

// Well beyond the highest map id, and below the lowest.
constexpr int kLowestId = -5;
constexpr int kHighestId = 600;

TEST(OverworldTablesTranscriptionTest, EveryMapShowsTheTranscribedLiquid) {
    Liquids::Load();
    std::map<int, std::string> listed;
    for (const TranscriptionRow& row : ReadTranscription("liquids.tsv")) {
        ASSERT_EQ(row.cells.size(), 2u) << "line " << row.line;
        // The row itself when the game agrees for every id of it, else the ids that differ.
        std::string differing;
        for (const int id : TranscribedIds(row.cells[1])) {
            EXPECT_TRUE(listed.emplace(id, row.cells[0]).second) << "line " << row.line << ": map " << id << " twice";
            if (Liquids::Get(id) != row.cells[0]) {
                differing += " " + std::to_string(id) + "=\"" + Liquids::Get(id) + "\"";
            }
        }
        const std::string code = row.cells[0] + "\t" + (differing.empty() ? row.cells[1] : "differs:" + differing);
        EXPECT_EQ(code, row.text()) << "line " << row.line;
    }
    EXPECT_EQ(listed.size(), 137u);
    for (int id = kLowestId; id <= kHighestId; ++id) {
        if (!listed.contains(id)) {
            EXPECT_EQ(Liquids::Get(id), "") << "map " << id;
        }
    }
}

TEST(OverworldTablesTranscriptionTest, TotemsMatchTheTranscription) {
    Totems::Load();
    const std::vector<TranscriptionRow> rows = ReadTranscription("totems.tsv");
    EXPECT_EQ(rows.size(), 12u);
    std::set<int> listed;
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 5u) << "line " << row.line;
        const int id = std::stoi(row.cells[0]);
        listed.insert(id);
        const Totems::TotemEntry* totem = Totems::Get(id);
        const std::string code = row.cells[0] + "\t" +
                                 (totem ? std::to_string(totem->mapID) + "\t" + std::to_string(totem->x) + "\t" +
                                              std::to_string(totem->y) + "\t" + std::to_string(totem->switchID)
                                        : "none\t-\t-\t-");
        EXPECT_EQ(code, row.text()) << "line " << row.line;
    }
    for (int id = -5; id <= 50; ++id) {
        if (!listed.contains(id)) {
            EXPECT_EQ(Totems::Get(id), nullptr) << "totem " << id;
        }
    }
}

} // namespace
