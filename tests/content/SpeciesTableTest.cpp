/*
 * Exercises the species table on short texts written in the tests, without asset files. AddLines()
 * turns each line of five comma-separated fields (first stage, two evolutions with their levels,
 * rareness, element) into one entry per stage. Growth rows and derived species are then applied to
 * those entries, in that order, and the catalogue is built from a list of first stages. Lines and
 * rows that cannot be used are logged as errors, which the tests count through a log capture.
 */
#include "content/species/SpeciesTable.h"

#include "engine/log/LogCapture.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

SpeciesTable TableOf(std::string_view text) {
    SpeciesTable table;
    table.AddLines(text);
    return table;
}

// Keeps the order of the entries, so the comparisons also check that stages are stored in the
// order they were read.
std::vector<std::string> NamesOf(const SpeciesTable& table) {
    std::vector<std::string> names;
    for (const auto& entry : table.Entries()) {
        names.push_back(entry.name);
    }
    return names;
}

// "null" in any case means that there is no such stage. The growth values are the ones an entry
// has before any growth row is applied: 1 for HP, attack and defence, 0 for speed.
TEST(SpeciesTable, OneStageLineIsUpperCasedWithNoEvolution) {
    const auto table = TableOf("alpha,null,NULL,1,Normal");
    const auto* alpha = table.Get("ALPHA");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->evolutionName, "");
    EXPECT_EQ(alpha->evolutionLevel, 0);
    EXPECT_EQ(alpha->rareness, 1);
    EXPECT_EQ(alpha->element, "NORMAL");
    EXPECT_EQ(alpha->tier1Name, "ALPHA");
    EXPECT_EQ(alpha->hpGrowth, 1);
    EXPECT_EQ(alpha->atkGrowth, 1);
    EXPECT_EQ(alpha->defGrowth, 1);
    EXPECT_EQ(alpha->speedGrowth, 0);
    EXPECT_EQ(NamesOf(table), std::vector<std::string>{"ALPHA"});
}

// The level written beside a stage is stored on the stage before it: "beta/16" gives ALPHA level
// 16, and "gamma/36" gives BETA level 36. The last stage has no evolution and level 0.
TEST(SpeciesTable, ThreeStageLineCarriesEachLevelOnTheStageThatEvolves) {
    const auto table = TableOf("alpha,beta/16,gamma/36,3,fire");
    ASSERT_EQ(NamesOf(table), (std::vector<std::string>{"ALPHA", "BETA", "GAMMA"}));
    struct Case {
        const char* name;
        const char* evolution;
        int level;
        int tier;
    };
    for (const auto& c :
         std::array<Case, 3>{{{"ALPHA", "BETA", 16, 0}, {"BETA", "GAMMA", 36, 1}, {"GAMMA", "", 0, 2}}}) {
        SCOPED_TRACE(c.name);
        const auto* entry = table.Get(c.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->evolutionName, c.evolution);
        EXPECT_EQ(entry->evolutionLevel, c.level);
        EXPECT_EQ(entry->rareness, 3);
        EXPECT_EQ(entry->element, "FIRE");
        EXPECT_EQ(entry->tier1Name, "ALPHA");
        EXPECT_EQ(table.GetTierValue(c.name), c.tier);
    }
}

TEST(SpeciesTable, StageFieldsFollowTheFormatExactly) {
    // A third stage without a second is ignored; the level ends at a second '/'; fields after the fifth
    // are ignored; nothing is trimmed.
    const auto table = TableOf("alpha,NULL,gamma/30,2,water\n"
                               "delta,epsilon/12/x,,1,plant,extra,fields\n"
                               "zeta,NULL,NULL,1, wind\n"
                               "eta,NULL,NULL,1,mineral\r");
    // GAMMA is absent because the second stage is NULL, and the empty third field of delta ends
    // that line after EPSILON.
    EXPECT_EQ(NamesOf(table), (std::vector<std::string>{"ALPHA", "DELTA", "EPSILON", "ZETA", "ETA"}));
    EXPECT_EQ(table.Get("ALPHA")->evolutionName, "");
    EXPECT_EQ(table.Get("DELTA")->evolutionLevel, 12);
    EXPECT_EQ(table.Get("EPSILON")->element, "PLANT");
    EXPECT_EQ(table.Get("ZETA")->element, " WIND");
    // Only '\n' ends a line, so text with Windows line ends keeps the '\r' in its last field and
    // the element no longer equals "MINERAL".
    EXPECT_EQ(table.Get("ETA")->element, "MINERAL\r");
}

// Different spellings must return the very same entry, hence the comparison of pointers.
TEST(SpeciesTable, LookupsUpperCaseAndAnswerUnknownNamesWithNone) {
    const auto table = TableOf("alpha,beta/16,NULL,2,fire");
    EXPECT_EQ(table.Get("alpha"), table.Get("ALPHA"));
    EXPECT_EQ(table.Get("Alpha"), table.Get("ALPHA"));
    EXPECT_EQ(table.GetTier1Name("beta"), "ALPHA");
    EXPECT_EQ(table.Get("OMEGA"), nullptr);
    EXPECT_EQ(table.GetTier1Name("OMEGA"), "");
    EXPECT_EQ(table.GetTierValue("OMEGA"), 0);
}

// The first letter of each name stands for one rareness, the digit for the stage. Rareness 1 and 7
// stay at tier 0, and 5 and 6 are at 2 from the first stage. Rareness 2 starts at 0 and rises to
// 1. The two stages of rareness 3 have 1 and 2, whereas the three-stage line of that rareness
// tested above has 0, 1 and 2.
TEST(SpeciesTable, TierFollowsRarenessAndStage) {
    const auto table = TableOf("c1,c2/10,NULL,1,FIRE\n"
                               "r1,r2/10,NULL,2,FIRE\n"
                               "s1,s2/10,NULL,3,FIRE\n"
                               "m1,m2/10,m3/20,4,FIRE\n"
                               "l1,NULL,NULL,5,FIRE\n"
                               "t1,t2/10,t3/20,6,FIRE\n"
                               "x1,x2/10,NULL,7,FIRE");
    struct Case {
        const char* name;
        int tier;
    };
    for (const auto& c : std::array<Case, 16>{{{"C1", 0},
                                               {"C2", 0},
                                               {"R1", 0},
                                               {"R2", 1},
                                               {"S1", 1},
                                               {"S2", 2},
                                               {"M1", 0},
                                               {"M2", 1},
                                               {"M3", 2},
                                               {"L1", 2},
                                               {"T1", 2},
                                               {"T2", 2},
                                               {"T3", 2},
                                               {"X1", 0},
                                               {"X2", 0},
                                               {"x2", 0}}}) {
        EXPECT_EQ(table.GetTierValue(c.name), c.tier) << c.name;
    }
}

TEST(SpeciesTable, CatalogueListsEachFirstStageWithItsEvolutions) {
    auto table = TableOf("alpha,beta/16,gamma/36,3,fire\n"
                         "delta,epsilon/0,NULL,1,water\n"
                         "zeta,NULL,NULL,1,plant");
    // The catalogue follows the order of this list and not that of the text. A name without an
    // entry is passed over, and small letters are accepted.
    const std::array<std::string_view, 4> firstStages = {"ZETA", "MISSING", "alpha", "DELTA"};
    table.BuildCatalogue(firstStages);
    // An evolution at level 0 ends the line in the catalogue although its name is set.
    EXPECT_EQ(table.MonsterList(), (std::vector<std::string>{"ZETA", "ALPHA", "BETA", "GAMMA", "DELTA"}));
}

// The first four lines lack fields, a '/', a numeric level or a name. "twice" names OK, which is
// already taken, and "loop" names itself. A line is refused as a whole, so TWICE and LOOP are not
// added either, and reading goes on with the next line.
TEST(SpeciesTable, LinesThatBreakTheFormatAreSkippedWithALogLine) {
    engine::LogCapture log;
    const auto table = TableOf("short,NULL,1\n"
                               "noslash,beta,NULL,1,FIRE\n"
                               "badlevel,beta/x,NULL,1,FIRE\n"
                               "emptyname,/5,NULL,1,FIRE\n"
                               "ok,NULL,NULL,1,FIRE\n"
                               "twice,ok/5,NULL,1,FIRE\n"
                               "loop,loop/5,NULL,1,FIRE\n"
                               "last,NULL,NULL,2,FIRE\n");
    EXPECT_EQ(NamesOf(table), (std::vector<std::string>{"OK", "LAST"}));
    // Six refused lines give six errors; the line end after the last entry adds none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
    EXPECT_TRUE(log.Contains("short,NULL,1"));
    EXPECT_TRUE(log.Contains("twice,ok/5,NULL,1,FIRE"));
}

// Unlike a bad level, a bad rareness does not cost the line: the entry is kept with rareness 0.
// The log text holds the whole line and then the field that could not be read.
TEST(SpeciesTable, RarenessThatIsNoIntegerIsLoggedAndReadAsZero) {
    engine::LogCapture log;
    const auto table = TableOf("alpha,NULL,NULL,rare,FIRE");
    ASSERT_NE(table.Get("ALPHA"), nullptr);
    EXPECT_EQ(table.Get("ALPHA")->rareness, 0);
    EXPECT_TRUE(log.Contains("==]1 Could not parse for alpha,NULL,NULL,rare,FIRE /// rare"));
}

TEST(SpeciesTable, GrowthRowsAndDerivedSpeciesTruncateIn32BitFloat) {
    engine::LogCapture log;
    auto table = TableOf("duziv,NULL,NULL,5,WATER\n"
                         "ventra,NULL,NULL,5,FIRE\n"
                         "darine,NULL,NULL,7,WATER\n"
                         "luhava,NULL,NULL,7,FIRE\n"
                         "hexia,NULL,NULL,7,FIRE");
    const std::array<SpeciesGrowth, 3> rows = {
        {{"DUZIV", 123, 137, 93, 50}, {"VENTRA", 122, 137, 93, 50}, {"UNLISTED", 100, 100, 50, 60}}};
    // The growth rows must come first, because derived species take their values from other
    // entries, which until then hold only the starting values.
    table.ApplyGrowth(rows);
    table.ApplyDerivedSpecies();
    struct Case {
        const char* name;
        float hp, atk, def, speed;
    };
    // VENTRA is listed to show that a species others are derived from keeps its own row. The
    // comparisons are exact, so a fraction left in a derived value would fail.
    for (const auto& c : std::array<Case, 4>{{{"DARINE", 135, 150, 102, 50},
                                              {"HEXIA", 134, 160, 102, 50},
                                              {"LUHAVA", 131, 141, 105, 51},
                                              {"VENTRA", 122, 137, 93, 50}}}) {
        SCOPED_TRACE(c.name);
        const auto* entry = table.Get(c.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->hpGrowth, c.hp);
        EXPECT_EQ(entry->atkGrowth, c.atk);
        EXPECT_EQ(entry->defGrowth, c.def);
        EXPECT_EQ(entry->speedGrowth, c.speed);
    }
    // The unlisted growth row and the five derived species whose bases are absent are reported.
    EXPECT_TRUE(log.Contains("UNLISTED"));
    // One error for the growth row without a species and five for the derived species make 6.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
}

} // namespace
