// The enemy party templates and the warden tables, held row by row against a copy of them made by hand apart
// from the code (tests/data/transcriptions). Each row of the game is written in the file's own format, so a
// failure shows the game's row next to the file's.
#include "content/skilltrees/SkillTreeDatabase.h"
#include "core/model/UnitFactory.h"
#include "core/model/VelkEnemyParties.h"
#include "core/save/VelkSaveData.h"
#include "tests/core/UnitTestContent.h"
#include "tests/support/TranscriptionFile.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Join(const std::vector<std::string>& cells, const char* separator) {
    std::string joined;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        joined += (i == 0 ? "" : separator) + cells[i];
    }
    return joined;
}

std::string SkillList(const Unit& unit) {
    std::vector<std::string> ids;
    for (const int id : unit.skills) {
        ids.push_back(std::to_string(id));
    }
    return Join(ids, ",");
}

// Whether the unit carries fixed hit points: the factory would have made other ones.
bool HasFixedHitPoints(const Unit& unit) {
    const auto fresh = UnitFactory::CreateUnit(unit.name, unit.level, unit.rebirths);
    return fresh == nullptr || unit.maxHP != fresh->maxHP || unit.hp != unit.maxHP;
}

// Whether the unit carries fixed skills: fixed hit points, or a slot the species' tree does not teach by its
// level.
bool HasFixedSkills(const Unit& unit) {
    if (HasFixedHitPoints(unit)) {
        return true;
    }
    const std::vector<int> known = SkillTreeDatabase::getSkillsForMonster(unit.name, unit.level, 0);
    return std::any_of(unit.skills.begin(), unit.skills.end(),
                       [&](int id) { return id != 0 && std::find(known.begin(), known.end(), id) == known.end(); });
}

std::string HitPoints(const Unit& unit) {
    return unit.hp == unit.maxHP ? std::to_string(unit.hp) : std::to_string(unit.hp) + "/" + std::to_string(unit.maxHP);
}

// The species, with its rebirths when they are not the ones the file's table gives to every unit.
std::string Species(const Unit& unit, int rebirths) {
    return unit.rebirths == rebirths ? unit.name : unit.name + "(rebirths " + std::to_string(unit.rebirths) + ")";
}

class EnemyPartiesTranscriptionTest : public UnitTestContent {
protected:
    static std::shared_ptr<const Party> Find(const VelkEnemyParties::Table& table, const std::string& key) {
        const auto found = table.find(key);
        return found == table.end() ? nullptr : found->second;
    }

    // A fixed party in the file's format: key, boss hit points, boss skills, then SPECIES:LEVEL per unit.
    static std::string FixedRow(const std::string& key, const Party& party) {
        std::vector<std::string> hp, skills, units;
        for (const auto& unit : party.units) {
            if (HasFixedHitPoints(*unit)) {
                hp.push_back(HitPoints(*unit));
            }
            if (HasFixedSkills(*unit)) {
                skills.push_back(SkillList(*unit));
            }
            units.push_back(Species(*unit, 0) + ":" + std::to_string(unit->level));
        }
        std::vector<std::string> cells = {key, hp.empty() ? "-" : Join(hp, ";"),
                                          skills.empty() ? "-" : Join(skills, ";")};
        cells.insert(cells.end(), units.begin(), units.end());
        return Join(cells, "\t");
    }
};

// Remote lists whose entries tell their index apart: level entry i is 10 + 5 i and hp entry i is 2000 + 111 i, so
// a level names its entry and offset (offsets stay within -2..2) and a hit point value names its entry.
constexpr const char* probeLevels = "10,15,20,25,30,35,40,45,50,55,60,65,70,75,80,85,90";
constexpr const char* probeHP = "2000,2111,2222,2333,2444,2555,2666,2777,2888";

} // namespace

TEST_F(EnemyPartiesTranscriptionTest, FixedPartiesMatchTheTranscription) {
    const VelkEnemyParties::Table table = VelkEnemyParties::Build();
    const std::vector<TranscriptionRow> rows = ReadTranscription("enemy-parties.tsv");
    EXPECT_EQ(rows.size(), 86u);
    std::size_t units = 0;
    for (const TranscriptionRow& row : rows) {
        ASSERT_GE(row.cells.size(), 4u) << "line " << row.line;
        units += row.cells.size() - 3;
        const auto party = Find(table, row.cells[0]);
        const std::string code = party ? FixedRow(row.cells[0], *party) : row.cells[0] + "\t(no such party)";
        EXPECT_EQ(code, row.text()) << "line " << row.line;
    }
    EXPECT_EQ(units, 257u);
}

TEST_F(EnemyPartiesTranscriptionTest, ExpansionPartiesMatchTheTranscription) {
    // With the default lists the file's levels and hit points; with the probe lists their entries and offsets.
    const VelkEnemyParties::Table defaults = VelkEnemyParties::Build();
    UseRemoteValues(std::string(R"({"system-ex-levels": ")") + probeLevels + R"(", "system-ex-hp": ")" + probeHP +
                    R"("})");
    const VelkEnemyParties::Table probed = VelkEnemyParties::Build();

    const std::vector<TranscriptionRow> rows = ReadTranscription("expansion-parties.tsv");
    EXPECT_EQ(rows.size(), 43u);
    std::set<std::string> keys;
    std::string key;
    std::size_t position = 0;
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 8u) << "line " << row.line;
        position = row.cells[0] == key ? position + 1 : 0;
        key = row.cells[0];
        keys.insert(key);
        const auto byDefault = Find(defaults, key);
        const auto byProbe = Find(probed, key);
        if (!byDefault || !byProbe || position >= byDefault->units.size() || position >= byProbe->units.size()) {
            ADD_FAILURE() << "line " << row.line << ": " << key << " has no unit " << position + 1;
            continue;
        }
        const Unit& unit = *byDefault->units[position];
        const Unit& probe = *byProbe->units[position];
        const int levelIndex = static_cast<int>(std::lround((probe.level - 10) / 5.0));
        const int levelOffset = probe.level - (10 + 5 * levelIndex);
        const bool boss = HasFixedHitPoints(unit);
        const std::string hpIndex = boss ? ((probe.maxHP - 2000) % 111 == 0 ? std::to_string((probe.maxHP - 2000) / 111)
                                                                            : "not an entry: " + HitPoints(probe))
                                         : "-";
        const std::string code = Join({key, Species(unit, 1), std::to_string(levelIndex), std::to_string(levelOffset),
                                       std::to_string(unit.level), hpIndex, boss ? HitPoints(unit) : "-",
                                       HasFixedSkills(unit) ? SkillList(unit) : "-"},
                                      "\t");
        EXPECT_EQ(code, row.text()) << "line " << row.line;
    }
    EXPECT_EQ(keys.size(), 17u);
    for (const std::string& each : keys) {
        const std::size_t inFile = std::count_if(rows.begin(), rows.end(), [&](auto& r) { return r.cells[0] == each; });
        const auto party = Find(defaults, each);
        EXPECT_EQ(party ? party->units.size() : 0u, inFile) << each << ": units in the game against the file";
    }
}

TEST_F(EnemyPartiesTranscriptionTest, TheTableHoldsExactlyTheTranscribedKeys) {
    const VelkEnemyParties::Table table = VelkEnemyParties::Build();
    std::set<std::string> expected;
    for (const char* file : {"enemy-parties.tsv", "expansion-parties.tsv"}) {
        for (const TranscriptionRow& row : ReadTranscription(file)) {
            expected.insert(row.cells[0]);
        }
    }
    // One warden party per shadow.
    for (const TranscriptionRow& row : ReadTranscription("warden-switches.tsv")) {
        for (int n = 1; n <= std::stoi(row.cells[3]); ++n) {
            expected.insert(row.cells[0] + "-" + std::to_string(n));
        }
    }
    std::set<std::string> actual;
    for (const auto& [key, party] : table) {
        actual.insert(key);
    }
    std::vector<std::string> missing, extra;
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(), std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    EXPECT_EQ(Join(missing, " "), "") << "keys the game lacks";
    // Beyond the transcribed table the game has parties of its own for the first region, at a newcomer's
    // levels: the cave shadow (a shadow of DARINE) and the forest clearing's tamer.
    EXPECT_EQ(Join(extra, " "), "DARINE-CAVE-2 FOREST-TAMER") << "keys the file lacks";
    EXPECT_EQ(expected.size(), 168u);
}

TEST(WardenTablesTranscriptionTest, SwitchesMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("warden-switches.tsv");
    EXPECT_EQ(rows.size(), VelkSaveData::WardenClaimSwitches.size());
    EXPECT_EQ(rows.size(), VelkSaveData::WardenShadowSwitches.size());
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
        const std::string& warden = row.cells[0];
        const auto claim = VelkSaveData::WardenClaimSwitches.find(warden);
        const auto shadows = VelkSaveData::WardenShadowSwitches.find(warden);
        std::string range = "(no shadows)";
        std::string count = "0";
        if (shadows != VelkSaveData::WardenShadowSwitches.end() && !shadows->second.empty()) {
            const std::vector<int>& list = shadows->second;
            bool consecutive = true;
            for (std::size_t i = 1; i < list.size(); ++i) {
                consecutive = consecutive && list[i] == list[i - 1] + 1;
            }
            range = std::to_string(list.front()) + "-" + std::to_string(list.back()) + (consecutive ? "" : "(gaps)");
            count = std::to_string(list.size());
        }
        const std::string code = Join(
            {warden, claim == VelkSaveData::WardenClaimSwitches.end() ? "(no claim)" : std::to_string(claim->second),
             range, count},
            "\t");
        EXPECT_EQ(code, row.text()) << "line " << row.line;
    }
}

TEST(WardenTablesTranscriptionTest, CharactersMatchTheTranscriptionInOrder) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("warden-characters.tsv");
    const auto& characters = VelkSaveData::_allWardenNPCs;
    EXPECT_EQ(rows.size(), 70u);
    EXPECT_EQ(characters.size(), rows.size());
    for (std::size_t i = 0; i < std::max(rows.size(), characters.size()); ++i) {
        const std::string file = i < rows.size() ? rows[i].text() : "(no row)";
        std::string code = "(no record)";
        if (i < characters.size()) {
            const VelkSaveData::WardenNPC& npc = characters[i];
            const auto shadows = VelkSaveData::WardenShadowSwitches.find(npc.wardenName);
            const bool known = shadows != VelkSaveData::WardenShadowSwitches.end() && npc.orderNumber >= 1 &&
                               npc.orderNumber <= static_cast<int>(shadows->second.size());
            code = Join({std::to_string(npc.mapID), std::to_string(npc.eventID), npc.wardenName,
                         std::to_string(npc.orderNumber),
                         known ? std::to_string(shadows->second[npc.orderNumber - 1]) : "(no switch)"},
                        "\t");
        }
        EXPECT_EQ(code, file) << "record " << i + 1;
    }
}

TEST(WardenTablesTranscriptionTest, DuplicatesMatchTheTranscriptionInOrder) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("warden-duplicates.tsv");
    std::vector<std::string> file, code;
    for (const TranscriptionRow& row : rows) {
        file.push_back(row.text());
    }
    for (const auto& [map, event] : VelkSaveData::_duplicateWardenNPCs) {
        code.push_back(std::to_string(map) + "\t" + std::to_string(event));
    }
    EXPECT_EQ(Join(code, " | "), Join(file, " | "));
}
