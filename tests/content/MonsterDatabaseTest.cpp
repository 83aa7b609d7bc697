/*
 * Pins down the species registry: lookups by name and by id, the order of the list, and what
 * happens on unknown names and on repeated loading. The registry is static and shared by the
 * tests, so the fixture loads it only if ABADDOG is missing. The last test loads it again on
 * purpose and relies on that attempt leaving the records as they were.
 */
#include "content/species/MonsterDatabase.h"

#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// An unguarded load here could add error lines and would do nothing else once the registry is
// filled.
class MonsterDatabaseTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (MonsterDatabase::get("ABADDOG") == nullptr) {
            MonsterDatabase::load();
        }
    }
};

TEST_F(MonsterDatabaseTest, RecordsAreFoundByUpperCasedNameWithPlaceholderValues) {
    const auto* record = MonsterDatabase::get("abaddog");
    ASSERT_NE(record, nullptr);
    // Both spellings must give the same record, not just equal ones, so the pointers are compared.
    EXPECT_EQ(record, MonsterDatabase::get("ABADDOG"));
    EXPECT_EQ(record->id, 1);
    EXPECT_EQ(record->hp, 50);
    EXPECT_EQ(record->mp, 100);
    EXPECT_EQ(record->attack, 12);
    EXPECT_EQ(record->defense, 3);
    EXPECT_FLOAT_EQ(record->speed, 0.04f);
    EXPECT_FLOAT_EQ(record->shadowScale, 0.7f);
    EXPECT_EQ(record->evolutionName, "ABADDOG");
    EXPECT_EQ(record->evolutionLevel, 6);
    EXPECT_EQ(record->stage, 1);
    EXPECT_EQ(record->rarity, 0);
    EXPECT_EQ(MonsterDatabase::elementForMonster("VENTRA"), "NORMAL");
    EXPECT_EQ(MonsterDatabase::rarenessForMonster("VENTRA"), 0) << "common";
    for (const char* starter : {"VULAZY", "BLIZO", "FETHRA", "BEVY", "SPRUNK", "VELOKITTI", "PETRIL"}) {
        EXPECT_EQ(MonsterDatabase::rarenessForMonster(starter), 5) << starter << " is a starter";
    }
    EXPECT_EQ(MonsterDatabase::stageForMonster("ventra"), 1);
}

// Ids start at 1, which leaves 0 free as the answer of idForMonster for an unknown name. They
// don't follow the alphabet strictly: FLYBUSTER has 103 and FLOATLE 104.
TEST_F(MonsterDatabaseTest, IdsRunFromOneTo302) {
    EXPECT_EQ(MonsterDatabase::monsterForID(0), nullptr);
    EXPECT_EQ(MonsterDatabase::monsterForID(303), nullptr);
    ASSERT_NE(MonsterDatabase::monsterForID(302), nullptr);
    EXPECT_EQ(MonsterDatabase::monsterForID(302)->name, "ZOMBYANT");
    EXPECT_EQ(MonsterDatabase::idForMonster("FLYBUSTER"), 103);
    EXPECT_EQ(MonsterDatabase::idForMonster("FLOATLE"), 104);
}

TEST_F(MonsterDatabaseTest, ListIsTheCommonSpeciesInIdOrderThenTheStarters) {
    const auto list = MonsterDatabase::monsterList();
    ASSERT_EQ(list.size(), 302u);
    EXPECT_EQ(list[0], "ABADDOG");
    EXPECT_EQ(list[1], "ACCA");
    EXPECT_EQ(list[294], "ZOMBYANT") << "the last common species";
    // Indexes 0 to 294 hold the 295 common species, and the seven starters fill 295 to 301.
    const std::vector<std::string> starters(list.begin() + 295, list.end());
    EXPECT_EQ(starters,
              (std::vector<std::string>{"BEVY", "BLIZO", "FETHRA", "PETRIL", "SPRUNK", "VELOKITTI", "VULAZY"}));
    // Each neighbouring pair must rise in rareness or, at equal rareness, in id. The starters
    // therefore come last with rareness 5 against 0, whatever their ids are.
    for (std::size_t i = 1; i < list.size(); ++i) {
        const int before = MonsterDatabase::rarenessForMonster(list[i - 1]);
        const int after = MonsterDatabase::rarenessForMonster(list[i]);
        EXPECT_TRUE(before < after || (before == after && MonsterDatabase::idForMonster(list[i - 1]) <
                                                              MonsterDatabase::idForMonster(list[i])))
            << list[i - 1] << " before " << list[i];
    }
}

TEST_F(MonsterDatabaseTest, UnknownNamesGiveNoneOrZeroWithALogLine) {
    engine::LogCapture log;
    EXPECT_EQ(MonsterDatabase::get("NOT-A-SPECIES"), nullptr);
    EXPECT_EQ(MonsterDatabase::idForMonster("NOT-A-SPECIES"), 0);
    EXPECT_EQ(MonsterDatabase::stageForMonster("NOT-A-SPECIES"), 0);
    EXPECT_EQ(MonsterDatabase::rarenessForMonster("NOT-A-SPECIES"), 0);
    EXPECT_EQ(MonsterDatabase::elementForMonster("NOT-A-SPECIES"), "");
    // Five lookups miss but only four warnings are expected, so not every miss adds one.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains("NOT-A-SPECIES"));
}

TEST_F(MonsterDatabaseTest, SecondLoadStopsAtItsFirstNameAndChangesNothing) {
    engine::LogCapture log;
    // The lower-case name collides with the stored ABADDOG although id 999 is new, so the name
    // decides what a duplicate is.
    EXPECT_FALSE(MonsterDatabase::createEntry(999, "abaddog", 1, 1, 1, 1, 1, 1, 0, 0, "X", 1, 2, 3, "FIRE"));
    MonsterDatabase::load();
    // One error comes from the rejected entry and one from the load, which gives up at its first
    // name instead of logging one for each species.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(MonsterDatabase::monsterList().size(), 302u);
    EXPECT_EQ(MonsterDatabase::get("ABADDOG")->id, 1);
    EXPECT_EQ(MonsterDatabase::get("ABADDOG")->element, "NORMAL");
}

} // namespace
