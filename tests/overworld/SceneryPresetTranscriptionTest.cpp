// The preset decoration table held against a copy written by hand apart from the code
// (tests/data/transcriptions/preset-decorations.tsv): every placement with its timing, the flames of map 30,
// the group sizes and times of the other flame maps, and every cave drop with its pause.
#include "overworld/scenery/presets/PresetDecorationTable.h"
#include "tests/support/TranscriptionFile.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Table = PresetDecorationTable;

// Stream formatting drops trailing zeros, so 1.5f becomes "1.5" and 2 becomes "2", where
// std::to_string would give "1.500000". Rows are compared as text, so the copy has to write its
// numbers the same way.
std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Joins the cells through TranscriptionRow, so both sides of the comparison get their text from
// the same code.
std::string Row(const std::vector<std::string>& cells) {
    TranscriptionRow row;
    row.cells = cells;
    return row.text();
}

const char* AdjustmentName(Table::Adjustment adjustment) {
    switch (adjustment) {
    case Table::Adjustment::None:
        return "none";
    case Table::Adjustment::Turned:
        return "turned";
    case Table::Adjustment::Flipped:
        return "flipped";
    case Table::Adjustment::HalfAlpha:
        return "alpha0.5";
    }
    // Reached only by a value without a case above.
    return "?";
}

// The game's table written in the file's format, by row kind.
std::map<std::string, std::vector<std::string>> GameRows() {
    std::map<std::string, std::vector<std::string>> rows;
    for (const Table::Placement& p : Table::Placements()) {
        // Timing is looked up by gfx and map rather than kept in the placement, so each row also
        // checks that lookup.
        const Table::Timing timing = Table::TimingOf(p.gfx, p.map);
        rows["place"].push_back(
            Row({"place", std::to_string(p.map), p.gfx, std::to_string(p.x), std::to_string(p.y),
                 AdjustmentName(p.adjustment), Number(timing.speed), timing.reversible ? "yes" : "no"}));
    }
    // Every flame counts once in first or third, and again in bottom if it is on the lower layer.
    // A group's size is therefore first plus third, without bottom.
    struct Group {
        int first = 0, third = 0, bottom = 0;
    };
    // The ordered keys sort the group rows by map and then by step, whatever the order of the
    // flames in the table. The copy must list them in that order.
    std::map<std::pair<int, int>, Group> groups;
    std::set<int> flameMaps;
    for (const Table::Flame& f : Table::Flames()) {
        // Comes before the branch for map 30, so that map gets a times row as well.
        flameMaps.insert(f.map);
        if (f.map == 30) {
            // Steps count from 0 in the table and from 1 in the copy.
            rows["flame"].push_back(Row({"flame", "30", std::to_string(f.step + 1), f.gfx, f.top ? "top" : "bottom",
                                         std::to_string(f.x), std::to_string(f.y)}));
            continue;
        }
        Group& group = groups[{f.map, f.step + 1}];
        (std::string(f.gfx) == "VOLCANO_EFFECT_1" ? group.first : group.third) += 1;
        group.bottom += f.top ? 0 : 1;
    }
    for (const auto& [key, group] : groups) {
        rows["groups"].push_back(
            Row({"groups", std::to_string(key.first), std::to_string(key.second), std::to_string(group.first),
                 std::to_string(group.third), std::to_string(group.bottom)}));
    }
    for (int map : flameMaps) {
        std::vector<std::string> cells{"times", std::to_string(map)};
        for (float time : Table::FlameTimes(map)) {
            cells.push_back(Number(time));
        }
        rows["times"].push_back(Row(cells));
    }
    for (const Table::DripLoop& loop : Table::DripLoops()) {
        // The last map is included and numbering restarts on each map: a loop over three maps with
        // four drops gives twelve rows, numbered 1 to 4 three times.
        for (int map = loop.firstMap; map <= loop.lastMap; ++map) {
            int number = 0;
            for (const Table::DropPoint& drop : loop.drops) {
                rows["drip"].push_back(Row({"drip", std::to_string(map), std::to_string(++number),
                                            std::to_string(drop.x), std::to_string(drop.y), Number(drop.pause)}));
            }
        }
    }
    return rows;
}

} // namespace

TEST(SceneryPresetTranscriptionTest, EveryRowMatchesTheHandMadeCopy) {
    std::map<std::string, std::vector<std::string>> copied;
    for (const TranscriptionRow& row : ReadTranscription("preset-decorations.tsv")) {
        // The first cell is the row's kind. Rows keep the file's order within their kind, and that
        // order is part of the comparison.
        copied[row.cells.front()].push_back(row.text());
    }
    const auto game = GameRows();
    for (const char* kind : {"place", "flame", "groups", "times", "drip"}) {
        // A const map has no operator[], so a kind without rows needs an explicit empty list; the
        // const reference keeps that temporary alive.
        const std::vector<std::string>& ours = game.count(kind) ? game.at(kind) : std::vector<std::string>{};
        const std::vector<std::string>& theirs = copied[kind];
        // A differing count doesn't stop the test, so the rows both sides have are still compared.
        // One row missing near the top shifts those after it, and they can then fail too.
        EXPECT_EQ(ours.size(), theirs.size()) << kind;
        for (std::size_t i = 0; i < std::min(ours.size(), theirs.size()); ++i) {
            EXPECT_EQ(ours[i], theirs[i]) << kind << " row " << i + 1;
        }
    }
}

TEST(SceneryPresetTranscriptionTest, FlamesOfTheOtherMapsStandInsideTheMapPicture) {
    // The flames of maps other than 30 are only counted in the comparison above, so their
    // positions are checked here alone. The limits apply to both signs: -672 passes and 673 fails.
    for (const Table::Flame& f : Table::Flames()) {
        EXPECT_LE(std::abs(f.x), 672) << "map " << f.map;
        EXPECT_LE(std::abs(f.y), 384) << "map " << f.map;
    }
}
