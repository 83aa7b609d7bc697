// Rows of the game written as the hand-made copies under tests/data/transcriptions write theirs, and a
// comparison of two sets of rows (for tables whose order the game does not keep) that names every row missing
// on either side.
#pragma once

#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

// The cells joined by tabs, as TranscriptionRow::text writes a row of the file.
inline std::string JoinedRow(const std::vector<std::string>& cells) {
    TranscriptionRow row;
    row.cells = cells;
    return row.text();
}

// `file` and `game` hold the same rows, in any order.
inline void ExpectSameRows(const std::vector<std::string>& file, const std::vector<std::string>& game,
                           const std::string& what) {
    const std::multiset<std::string> fileRows(file.begin(), file.end());
    const std::multiset<std::string> gameRows(game.begin(), game.end());
    for (const std::string& row : fileRows) {
        EXPECT_TRUE(gameRows.contains(row)) << what << ": the game has no row\n  " << row;
    }
    for (const std::string& row : gameRows) {
        EXPECT_TRUE(fileRows.contains(row)) << what << ": the file has no row\n  " << row;
    }
}
