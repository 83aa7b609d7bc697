// The capture chances and the experience multipliers, held row by row against copies of them made by hand
// apart from the code (tests/data/transcriptions). Each row of the game is measured through its rules and
// written in the file's own format, so a failure shows the game's row next to the file's.
#include "combat/BattleRules.h"
#include "tests/support/TranscriptionCells.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// One reading of a rule at several probes: the value when they all agree, else every value seen.
std::string Agreed(const std::vector<float>& values) {
    const std::set<float> distinct(values.begin(), values.end());
    if (distinct.size() == 1) {
        return CellNumber(*distinct.begin());
    }
    std::string text = "varies:";
    for (const float value : values) {
        text += " " + CellNumber(value);
    }
    return text;
}

TEST(BattleRulesTranscriptionTest, CaptureChanceMatchesTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("capture-chance.tsv");
    EXPECT_EQ(rows.size(), 18u);
    // Hit points out of a maximum that fall in each health band, its edges included.
    const std::vector<std::pair<int, int>> atMost65 = {{65, 100}, {13, 20}, {30, 100}, {1, 100}};
    const std::vector<std::pair<int, int>> above65 = {{66, 100}, {2, 3}, {100, 100}};
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 6u) << "line " << row.line;
        const int rareness = std::stoi(row.cells[0]);
        const auto& probes = row.cells[1] == "at most 65" ? atMost65 : above65;
        std::vector<float> perThrow, base, status, desktop;
        for (const auto& [hp, maxHP] : probes) {
            const auto chance = [&](int attempts, bool hasStatus, bool onDesktop) {
                return BattleRules::CaptureChance(rareness, attempts, hp, maxHP, hasStatus, onDesktop);
            };
            // A straight line in the number of throws: two throws give its slope and start, the others must lie
            // on it.
            const float slope = chance(2, false, false) - chance(1, false, false);
            const float start = chance(1, false, false) - slope;
            for (const int attempts : {3, 4, 10}) {
                EXPECT_FLOAT_EQ(chance(attempts, false, false), start + slope * static_cast<float>(attempts))
                    << "line " << row.line << ": the chance is not linear in the throws at " << hp << " of " << maxHP;
            }
            perThrow.push_back(slope);
            base.push_back(start);
            status.push_back(chance(2, true, false) - chance(2, false, false));
            desktop.push_back(chance(2, false, true) - chance(2, false, false));
        }
        const std::string code = row.cells[0] + "\t" + row.cells[1] + "\t" + Agreed(perThrow) + "\t" + Agreed(base) +
                                 "\t" + Agreed(status) + "\t" + Agreed(desktop);
        EXPECT_EQ(code, row.text()) << "line " << row.line;
    }
}

TEST(BattleRulesTranscriptionTest, ExperienceMultipliersMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("exp-multipliers.tsv");
    EXPECT_EQ(rows.size(), 4u);
    const std::vector<float> defaults = BattleRules::ExperienceMultipliers(BattleRules::kDefaultExperienceMultipliers);
    // A remote list of distinct values tells which position each case takes.
    const std::vector<float> probe = BattleRules::ExperienceMultipliers("11,22,33,44");
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
        const bool unitReborn = row.cells[1] == "yes";
        const bool enemyReborn = row.cells[2] == "yes";
        const float taken = BattleRules::MultiplierFor(probe, unitReborn, enemyReborn);
        const int position = static_cast<int>(taken) / 11;
        const std::string defaultValue = position >= 1 && position <= static_cast<int>(defaults.size())
                                             ? CellNumber(defaults[static_cast<std::size_t>(position - 1)])
                                             : "none";
        const std::string code =
            std::to_string(position) + "\t" + row.cells[1] + "\t" + row.cells[2] + "\t" + defaultValue;
        // Numbers compare as numbers: the file's "1.0" is the game's 1.
        const std::string expected =
            row.cells[0] + "\t" + row.cells[1] + "\t" + row.cells[2] + "\t" + CellNumber(std::stof(row.cells[3]));
        EXPECT_EQ(code, expected) << "line " << row.line;
    }
}

} // namespace
