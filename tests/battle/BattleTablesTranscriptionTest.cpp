// The element multipliers and the map-to-background table, held row by row against copies of them made by
// hand apart from the code (tests/data/transcriptions), written in the file's own format so that a failure
// shows the game's row next to the file's.
#include "battle/tables/BattleBackgrounds.h"
#include "combat/ElementsTable.h"
#include "tests/support/TranscriptionCells.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(BattleTablesTranscriptionTest, ElementMultipliersMatchTheTranscription) {
    ElementsTable::Load();
    const std::vector<TranscriptionRow> rows = ReadTranscription("elements.tsv");
    ASSERT_EQ(rows.size(), 8u);
    const std::vector<std::string>& columns = rows.front().cells;
    ASSERT_EQ(columns.size(), 8u);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const TranscriptionRow& row = rows[r];
        ASSERT_EQ(row.cells.size(), columns.size()) << "line " << row.line;
        // The species' element is matched in any case, so each pair is asked in lower case too.
        std::string code = row.cells[0];
        for (std::size_t c = 1; c < columns.size(); ++c) {
            const float upper = ElementsTable::Get(row.cells[0], columns[c]);
            std::string lower = columns[c];
            for (char& ch : lower) {
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            }
            const float lowered = ElementsTable::Get(row.cells[0], lower);
            code += "\t" + (upper == lowered ? CellNumber(upper) : CellNumber(upper) + " / " + CellNumber(lowered));
        }
        EXPECT_EQ(code, NormalizedRow(row)) << "line " << row.line;
    }
}

TEST(BattleTablesTranscriptionTest, BackgroundsMatchTheTranscriptionForEveryMap) {
    BattleBackgrounds::Load();
    std::map<int, std::string> listed;
    for (const TranscriptionRow& row : ReadTranscription("battle-backgrounds.tsv")) {
        ASSERT_EQ(row.cells.size(), 2u) << "line " << row.line;
        for (const int id : TranscribedIds(row.cells[1])) {
            EXPECT_TRUE(listed.emplace(id, row.cells[0]).second) << "line " << row.line << ": map " << id << " twice";
        }
    }
    EXPECT_EQ(listed.size(), 338u);
    // Well beyond the highest map id, and below the lowest.
    for (int id = -5; id <= 600; ++id) {
        const auto found = listed.find(id);
        EXPECT_EQ(BattleBackgrounds::Get(id), found == listed.end() ? "abstract" : found->second) << "map " << id;
    }
}

} // namespace
