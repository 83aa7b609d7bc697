// The tables of the game state checked row by row against second transcriptions made apart from the code
// (tests/data/transcriptions, whose README gives the forms): enemy parties, expansion parties, the wardens'
// shadow characters, the item catalogue and the map events a fresh game never creates.
#include "core/model/Inventory.h"
#include "core/model/VelkEnemyParties.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ScriptedRemoteConfig.h"
#include "tests/core/SaveDataFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The lines of a transcription without comments and blank lines; none when the file is missing.
std::optional<std::vector<std::string>> Transcription(const std::string& name) {
    std::ifstream in(std::filesystem::path(VELK_TEST_DATA_DIR) / "transcriptions" / name);
    // A missing file gives nullopt, which lets the caller skip its test; a file holding only
    // comments gives an empty list instead.
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Counting "\r" as blank drops the empty lines of a file with Windows line ends. A "#"
        // marks a comment even after an indent. Lines that are kept go in unchanged, indent
        // included.
        if (const auto start = line.find_first_not_of(" \t\r"); start != std::string::npos && line[start] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

// This has to be a macro, because GTEST_SKIP returns from the function it stands in, and from a
// helper it would not end the test. It leaves two names in the test's scope: the optional that
// owns the text, and a reference to the vector inside it, which is valid as long as that optional.
#define TRANSCRIPTION_OR_SKIP(lines, name)                                                                             \
    const auto lines##File = Transcription(name);                                                                      \
    if (!lines##File) {                                                                                                \
        GTEST_SKIP() << "waits for the second transcription tests/data/transcriptions/" << name;                       \
    }                                                                                                                  \
    const std::vector<std::string>& lines = *lines##File

// A unit as a transcription writes it: "SPECIES LEVEL", for a boss followed by "hp N skills a b c d".
struct WrittenUnit {
    std::string species;
    int level = 0;
    // Zero means that no hit points were written, as for an ordinary unit; ExpectParties then
    // compares neither hit points nor skills.
    int hp = 0;
    std::vector<int> skills;
};

// Turns each line into a key and its units, split at the first colon and then at commas. For
// example, "GATE: GNOB 5, PIRA 9 hp 300 skills 4 8" gives the key GATE with GNOB at level 5, hp 0
// and no skills, and PIRA at level 9, hp 300 and skills 4 and 8.
std::map<std::string, std::vector<WrittenUnit>> ReadParties(const std::vector<std::string>& lines) {
    std::map<std::string, std::vector<WrittenUnit>> parties;
    for (const std::string& line : lines) {
        const auto colon = line.find(':');
        EXPECT_NE(colon, std::string::npos) << line;
        std::string key = line.substr(0, colon);
        // Cuts blanks between the key and the colon, since the key must equal the table's key
        // exactly. If the key is all blanks, npos + 1 wraps to 0 and the whole text is erased.
        key.erase(key.find_last_not_of(" \t") + 1);
        EXPECT_FALSE(parties.contains(key)) << key << " is written twice";
        std::vector<WrittenUnit>& units = parties[key];
        std::stringstream rest(line.substr(colon + 1));
        for (std::string part; std::getline(rest, part, ',');) {
            std::istringstream words(part);
            WrittenUnit unit;
            words >> unit.species >> unit.level;
            // After the level, "hp" takes the following word as its number, "skills" is only a
            // marker and is passed over, and whatever else remains is read as a skill id.
            // std::stoi throws on a word that does not start with a number.
            for (std::string word; words >> word;) {
                if (word == "hp") {
                    words >> unit.hp;
                } else if (word != "skills") {
                    unit.skills.push_back(std::stoi(word));
                }
            }
            units.push_back(unit);
        }
    }
    return parties;
}

class TranscriptionTest : public SaveDataFixture {
protected:
    void SetUp() override {
        SaveDataFixture::SetUp();
        // No network and no device cache: every remote value is its default.
        engine::RemoteConfig::Install(std::make_unique<engine::ScriptedRemoteConfig>());
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the scripted configuration goes first, then the
        // base fixture.
        engine::RemoteConfig::Install(nullptr);
        SaveDataFixture::TearDown();
    }

    // Each written party holds the units of the code's template, in order, with their levels, rebirths and, for
    // bosses, their fixed hit points and skills.
    static void ExpectParties(const std::map<std::string, std::vector<WrittenUnit>>& written, int rebirths) {
        // The fixed-level and the expansion parties are looked up in the same table, so the
        // comparison starts from the written parties and does not demand that the table hold
        // nothing else.
        const VelkEnemyParties::Table table = VelkEnemyParties::Build();
        for (const auto& [key, units] : written) {
            SCOPED_TRACE(key);
            const auto found = table.find(key);
            ASSERT_NE(found, table.end());
            const Party& party = *found->second;
            // The sizes must match before the loop, which uses one index for both lists. A failed
            // ASSERT leaves only this helper, and the calling test carries on after it.
            ASSERT_EQ(party.units.size(), units.size());
            for (std::size_t i = 0; i < units.size(); ++i) {
                const Unit& unit = *party.units[i];
                EXPECT_EQ(unit.name, units[i].species) << "unit " << i + 1;
                EXPECT_EQ(unit.level, units[i].level) << unit.name;
                EXPECT_EQ(unit.rebirths, rebirths) << unit.name;
                // Written hit points mark a boss. For other units the transcription has nothing to
                // compare, so their hit points and skills are left unchecked.
                if (units[i].hp > 0) {
                    EXPECT_EQ(unit.maxHP, units[i].hp) << unit.name;
                    EXPECT_EQ(std::vector<int>(unit.skills.begin(), unit.skills.end()), units[i].skills) << unit.name;
                }
            }
        }
    }
};

TEST_F(TranscriptionTest, FixedLevelPartiesAreAsWritten) {
    TRANSCRIPTION_OR_SKIP(lines, "enemy-parties.txt");
    const auto written = ReadParties(lines);
    // ExpectParties checks only what was written, so a line lost from the transcription would go
    // unnoticed there. The fixed totals of parties and, below, of units catch that.
    EXPECT_EQ(written.size(), 86u);
    std::size_t units = 0;
    for (const auto& [key, members] : written) {
        units += members.size();
    }
    EXPECT_EQ(units, 257u);
    ExpectParties(written, 0);
}

TEST_F(TranscriptionTest, ExpansionPartiesAreAsWritten) {
    TRANSCRIPTION_OR_SKIP(lines, "expansion-parties.txt");
    const auto written = ReadParties(lines);
    EXPECT_EQ(written.size(), 17u);
    // Every unit of these parties must have one rebirth, where the fixed-level parties must have
    // none.
    ExpectParties(written, 1);
}

TEST_F(TranscriptionTest, WardenShadowCharactersAreAsWritten) {
    TRANSCRIPTION_OR_SKIP(lines, "warden-records.txt");
    // The tuple order is warden, map, event, shadow, which differs from the order in the text,
    // where the shadow number follows the warden. The tuples built from the code below must use
    // this same order, or equal records would not compare equal.
    std::set<std::tuple<std::string, int, int, int>> records;
    std::vector<std::pair<int, int>> duplicates;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "record") {
            std::string warden;
            int shadow = 0, map = 0, event = 0;
            words >> warden >> shadow >> map >> event;
            // emplace reports false when the same record is already in the set, so a line written
            // twice fails here.
            EXPECT_TRUE(records.emplace(warden, map, event, shadow).second) << line;
        } else {
            EXPECT_EQ(kind, "duplicate") << line;
            int map = 0, event = 0;
            words >> map >> event;
            duplicates.emplace_back(map, event);
        }
    }
    EXPECT_EQ(records.size(), 70u);
    std::set<std::tuple<std::string, int, int, int>> code;
    for (const VelkSaveData::WardenNPC& npc : VelkSaveData::_allWardenNPCs) {
        code.emplace(npc.wardenName, npc.mapID, npc.eventID, npc.orderNumber);
    }
    // Both sides are sets, so the order of the records in the code does not matter. The duplicates
    // on the next line are compared as vectors, so their order does.
    EXPECT_EQ(code, records);
    EXPECT_EQ(VelkSaveData::_duplicateWardenNPCs, duplicates);
}

TEST_F(TranscriptionTest, ItemCatalogueIsAsWritten) {
    TRANSCRIPTION_OR_SKIP(lines, "catalogue.txt");
    // Entries are compared by position, so the catalogue's order is part of the check, and equal
    // lengths are needed before either side is indexed.
    ASSERT_EQ(Inventory::items().size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::string id, modes;
        int price = 0, category = 0, line = 0;
        words >> id >> modes >> price >> category >> line;
        const InventoryEntry& item = Inventory::items()[i];
        SCOPED_TRACE(id);
        EXPECT_EQ(item.id, id);
        // Joins the modes with commas to match the single word in the transcription: two modes "a"
        // and "b" become "a,b". An item without modes is written "-", because an empty field would
        // make the stream read the price as the modes.
        std::string codeModes;
        for (const std::string& mode : item.modes()) {
            codeModes += (codeModes.empty() ? "" : ",") + mode;
        }
        EXPECT_EQ(codeModes.empty() ? "-" : codeModes, modes);
        EXPECT_EQ(item.price(), price);
        EXPECT_EQ(item.category(), category);
        EXPECT_EQ(item.localization(), line);
    }
}

// Every map and event of a wide grid: a fresh game creates it unless the transcription lists it for the edition.
TEST_F(TranscriptionTest, EventsAFreshGameNeverCreatesAreAsWritten) {
    TRANSCRIPTION_OR_SKIP(lines, "can-create-event.txt");
    std::set<std::pair<int, int>> never[2]; // mobile editions, desktop edition
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string edition, events;
        int map = 0;
        words >> edition >> map >> events;
        // Events are written as one number or as a range with both ends included: "5-8" covers 5,
        // 6, 7 and 8, while "12" has no dash and runs from 12 to 12.
        const auto dash = events.find('-');
        const int first = std::stoi(events.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(events.substr(dash + 1));
        EXPECT_TRUE(edition == "always" || edition == "mobile" || edition == "desktop") << line;
        for (int event = first; event <= last; ++event) {
            // "always" passes both tests and goes into both sets; "mobile" goes only into the
            // first and "desktop" only into the second.
            if (edition != "desktop") {
                never[0].emplace(map, event);
            }
            if (edition != "mobile") {
                never[1].emplace(map, event);
            }
        }
    }
    for (const bool desktop : {false, true}) {
        // The flag is set before the record is made, so both its construction and its answers
        // belong to the edition being checked.
        VelkSteam::ACTIVE = desktop;
        const auto fresh = std::make_shared<VelkSaveData>();
        for (int map = 0; map <= 450; ++map) {
            for (int event = 0; event <= 60; ++event) {
                // The check works both ways: a listed pair must be refused and an unlisted one
                // allowed. The grid has 451 maps by 61 events, which makes 27,511 pairs for each
                // edition.
                EXPECT_EQ(fresh->CanCreateEvent(map, event), !never[desktop ? 1 : 0].contains({map, event}))
                    << (desktop ? "desktop " : "mobile ") << map << "/" << event;
            }
        }
    }
    // The flag is static and outlives the test, so it is put back for the tests that follow.
    // Failed EXPECT checks do not leave the test, so this line is still reached after them.
    VelkSteam::ACTIVE = false;
}

} // namespace
