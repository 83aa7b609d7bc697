// The skill-tree table and its queries: loading, lookups, seeded trims and the bots' damaging skills.
#include "content/skilltrees/SkillTreeDatabase.h"

#include "content/skills/SkillDatabase.h"
#include "content/skills/SkillKind.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

class SkillTreeDatabaseTest : public testing::Test {
protected:
    // Runs before each test, not once for the suite, because some tests load a small table of
    // their own and would otherwise leave it to the next test.
    void SetUp() override {
        SkillDatabase::load();
        SkillTreeDatabase::load();
    }
};

// The check needs a process in which nothing has loaded the trees. The threadsafe style runs the
// test binary anew for the child, which executes only this test, and the plain TEST avoids the
// fixture whose SetUp would load the table. The child reports its result through the exit code.
TEST(SkillTreeDatabaseEmptyTest, QueriesBeforeTheFirstLoadAnswerEmpty) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool empty = SkillTreeDatabase::entries()->empty() && !SkillTreeDatabase::get("FETIDOOM") &&
                               SkillTreeDatabase::getSkillsForMonster("FETIDOOM", 10, 4).empty();
            std::exit(empty ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Table keys are in capitals and the map itself is case sensitive, while get() accepts any case:
// "fetidoom" is no key, yet looking it up yields the same tree as "FETIDOOM".
TEST_F(SkillTreeDatabaseTest, LoadHolds310SpeciesAnd3493Rows) {
    const auto table = SkillTreeDatabase::entries();
    std::size_t rows = 0;
    for (const auto& [name, tree] : *table) {
        rows += tree->size();
    }
    EXPECT_EQ(table->size(), 310u);
    EXPECT_EQ(rows, 3493u);
    EXPECT_EQ(SkillTreeDatabase::get("FETIDOOM")->size(), 12u);
    EXPECT_FALSE(table->contains("fetidoom"));
    EXPECT_EQ(SkillTreeDatabase::get("fetidoom"), SkillTreeDatabase::get("FETIDOOM"));
    EXPECT_EQ(SkillTreeDatabase::getLearnedSkillsForMonster("NIGHTITE", 4), (std::vector<int>{28, 80}));
}

// A reload builds new trees instead of refilling the old ones, so a caller that still holds a tree
// can go on reading it. The two results differ as pointers but are equal in content.
TEST_F(SkillTreeDatabaseTest, ReloadLeavesTreesTakenEarlierIntact) {
    const auto before = SkillTreeDatabase::get("ZIEGLER");
    SkillTreeDatabase::load();
    const auto after = SkillTreeDatabase::get("ZIEGLER");
    EXPECT_NE(before, after);
    EXPECT_EQ(*before, *after);
    EXPECT_EQ(SkillTreeDatabase::entries()->size(), 310u);
}

// A load that fails must leave the current table in place, which the last check shows by comparing
// the table pointers.
TEST_F(SkillTreeDatabaseTest, SpeciesNamedTwiceIsRejectedAndTheTableStays) {
    const auto table = SkillTreeDatabase::entries();
    engine::LogCapture log;
    EXPECT_FALSE(SkillTreeDatabase::load({{"GNOB", {{1, {2}}}}, {"GNOB", {{1, {3}}}}}));
    EXPECT_TRUE(log.Contains("GNOB is named twice"));
    EXPECT_EQ(SkillTreeDatabase::entries(), table);
}

// The later row replaces the earlier one and is not joined to it: level 5 gives 8 and 9, without
// the 7.
TEST_F(SkillTreeDatabaseTest, LevelGivenTwiceKeepsTheLaterRow) {
    ASSERT_TRUE(SkillTreeDatabase::load({{"GNOB", {{1, {2}}, {5, {7}}, {5, {8, 9}}}}}));
    EXPECT_EQ(SkillTreeDatabase::getLearnedSkillsForMonster("GNOB", 5), (std::vector<int>{8, 9}));
}

// The warning is counted after the first query alone, so the three further lookups are checked for
// their results and not for what they log.
TEST_F(SkillTreeDatabaseTest, UnknownSpeciesGivesEmptyResultsAndOneLogLine) {
    engine::LogCapture log;
    EXPECT_TRUE(SkillTreeDatabase::getSkillsForMonster("NOBODY", 20, 4).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("NOBODY"));
    EXPECT_TRUE(SkillTreeDatabase::getBotSkillsForMonster("NOBODY", 20).empty());
    EXPECT_TRUE(SkillTreeDatabase::getLearnedSkillsForMonster("NOBODY", 1).empty());
    EXPECT_EQ(SkillTreeDatabase::getLevelForMonsterToLearnSkill("NOBODY", 1), -1);
}

// Setting the same seed before both calls must give the same list in the same order. The set has
// as many members as the list only if no id occurs twice, and each id must have been learned at or
// below the level asked for.
TEST_F(SkillTreeDatabaseTest, SeededStartingSkillsAreDistinctLearnedAndRepeatable) {
    constexpr int kSeed = 4242;
    for (const auto& [name, tree] : *SkillTreeDatabase::entries()) {
        for (int level : {1, 4, 17, 36, 51}) {
            SCOPED_TRACE(name + " at level " + std::to_string(level) + ", seed " + std::to_string(kSeed));
            engine::Random::InitState(kSeed);
            const std::vector<int> skills = SkillTreeDatabase::getSkillsForMonster(name, level, 4);
            engine::Random::InitState(kSeed);
            EXPECT_EQ(SkillTreeDatabase::getSkillsForMonster(name, level, 4), skills);
            EXPECT_GE(skills.size(), 1u);
            EXPECT_LE(skills.size(), 4u);
            EXPECT_EQ(std::set<int>(skills.begin(), skills.end()).size(), skills.size());
            for (int id : skills) {
                const int learnedAt = SkillTreeDatabase::getLevelForMonsterToLearnSkill(name, id);
                EXPECT_GE(learnedAt, 1);
                EXPECT_LE(learnedAt, level);
            }
        }
    }
}

TEST_F(SkillTreeDatabaseTest, TrimRemovesOneRandomPositionPerDraw) {
    // Both machines of an online duel must remove the same ids: one draw over the current count per removal.
    engine::Random::InitState(7);
    // The untrimmed list of 12 skills is cut down by hand to 4, which takes eight draws, over
    // counts from 12 down to 5.
    std::vector<int> expected = SkillTreeDatabase::getSkillsForMonster("SEAGUARD", 51, 0);
    while (expected.size() > 4) {
        expected.erase(expected.begin() + engine::Random::Range(0, static_cast<int>(expected.size())));
    }
    // Comparing the generator states as well as the lists catches an extra or missing draw, which
    // would shift every later random result even when the skills agree.
    const auto afterExpected = engine::Random::GetState();
    engine::Random::InitState(7);
    EXPECT_EQ(SkillTreeDatabase::getSkillsForMonster("SEAGUARD", 51, 4), expected);
    EXPECT_EQ(engine::Random::GetState(), afterExpected);
}

// A level below 1 gives nothing, and a limit of 0 or less means no limit. A limit of 12 for 12
// skills, or of 4 for the three learned by level 6, removes nothing either. None of these queries
// may draw, so the generator state must stay as it was.
TEST_F(SkillTreeDatabaseTest, QueryEdgeCases) {
    const std::vector<int> seaguard = {6, 18, 43, 57, 1, 21, 74, 92, 83, 94, 80, 125};
    engine::Random::InitState(1);
    const auto untouched = engine::Random::GetState();
    EXPECT_TRUE(SkillTreeDatabase::getSkillsForMonster("SEAGUARD", 0, 4).empty());
    EXPECT_TRUE(SkillTreeDatabase::getSkillsForMonster("SEAGUARD", -3, 4).empty());
    EXPECT_EQ(SkillTreeDatabase::getSkillsForMonster("SEAGUARD", 99, 0), seaguard);
    EXPECT_EQ(SkillTreeDatabase::getSkillsForMonster("SEAGUARD", 99, -1), seaguard);
    EXPECT_EQ(SkillTreeDatabase::getSkillsForMonster("SEAGUARD", 99, 12), seaguard);
    EXPECT_EQ(SkillTreeDatabase::getSkillsForMonster("SEAGUARD", 6, 4), (std::vector<int>{6, 18, 43}));
    EXPECT_EQ(SkillTreeDatabase::getSkillsForMonster("VELOKITTI", 4, 0), (std::vector<int>{3, 38, 6}));
    EXPECT_EQ(engine::Random::GetState(), untouched);
    // This query reads only the row at exactly the given level, not the rows below it; a level
    // without a row gives an empty list.
    EXPECT_TRUE(SkillTreeDatabase::getLearnedSkillsForMonster("SEAGUARD", 3).empty());
    EXPECT_EQ(SkillTreeDatabase::getLevelForMonsterToLearnSkill("SEAGUARD", 94), 37);
    // Skill 2 is not in this species' tree, and -1 says so.
    EXPECT_EQ(SkillTreeDatabase::getLevelForMonsterToLearnSkill("SEAGUARD", 2), -1);
    EXPECT_EQ(SkillTreeDatabase::get("ZIEGLER")->size(), 1u);
}

TEST_F(SkillTreeDatabaseTest, BotSkillsAreDamagingAndAtMostFour) {
    engine::Random::InitState(99);
    for (const auto& [name, tree] : *SkillTreeDatabase::entries()) {
        for (int level : {1, 12, 30, 51}) {
            const std::vector<int> skills = SkillTreeDatabase::getBotSkillsForMonster(name, level);
            EXPECT_LE(skills.size(), 4u) << name;
            for (int id : skills) {
                EXPECT_TRUE(isDamaging(*SkillDatabase::get(id))) << name << " " << id;
            }
        }
    }
    // Four or fewer damaging skills come back whole, in level order, without a draw.
    const auto state = engine::Random::GetState();
    // Skill 43 stands between 18 and 57 in the full list but does no damage, so it is filtered out
    // before the limit of four applies.
    EXPECT_EQ(SkillTreeDatabase::getBotSkillsForMonster("SEAGUARD", 12), (std::vector<int>{6, 18, 57, 1}));
    EXPECT_EQ(engine::Random::GetState(), state);
    EXPECT_EQ(SkillTreeDatabase::getBotSkillsForMonster("SEAGUARD", 51).size(), 4u);
}

} // namespace
