// The walkers' paths and the respawn points, held row by row against copies of them made by hand apart
// from the code (tests/data/transcriptions). Each row of the game is written in the file's own format, so a
// failure shows the game's row next to the file's.
#include "events/VelkWalkers.h"
#include "overworld/tables/RespawnPoints.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The steps as the file writes them: runs of one step joined by "; ", a run longer than one as "STEP xN".
std::string Runs(const std::vector<std::string>& steps) {
    std::string text;
    for (std::size_t i = 0; i < steps.size();) {
        std::size_t end = i;
        while (end < steps.size() && steps[end] == steps[i]) {
            ++end;
        }
        text += (text.empty() ? "" : "; ") + steps[i] + (end - i > 1 ? " x" + std::to_string(end - i) : "");
        i = end;
    }
    return text;
}

TEST(OverworldTranscriptionTest, WalkPathsMatchTheHandMadeCopy) {
    std::map<int, std::string> expected;
    for (const TranscriptionRow& row : ReadTranscription("walk-paths.tsv")) {
        ASSERT_EQ(row.cells.size(), 3u) << "line " << row.line;
        expected[std::stoi(row.cells[0])] = row.text();
    }
    EXPECT_EQ(expected.size(), 42u);
    for (int id = -1; id <= 44; ++id) {
        const std::vector<std::string> path = VelkWalkers::GetPath(id);
        const auto it = expected.find(id);
        if (it == expected.end()) {
            EXPECT_TRUE(path.empty()) << "path " << id << " should not exist";
            continue;
        }
        EXPECT_EQ(std::to_string(id) + "\t" + std::to_string(path.size()) + "\t" + Runs(path), it->second);
    }
}

TEST(OverworldTranscriptionTest, RespawnPointsMatchTheHandMadeCopy) {
    RespawnPoints::Load();
    std::vector<std::string> game;
    for (int map = -1; map <= 1000; ++map) {
        if (const RespawnPoints::Tile* tile = RespawnPoints::Get(map)) {
            game.push_back(std::to_string(map) + "\t" + std::to_string(tile->x) + "\t" + std::to_string(tile->y));
        }
    }
    // The file lists the maps in rising order, as the loop above meets them.
    std::vector<std::string> copy;
    for (const TranscriptionRow& row : ReadTranscription("respawn-points.tsv")) {
        copy.push_back(row.text());
    }
    EXPECT_EQ(game, copy);
}

} // namespace
