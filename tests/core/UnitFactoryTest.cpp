/*
 * Checks how units are made from a species record: the stat curve, the experience threshold, the
 * remote settings that scale the stats, the skills a new unit learns, and what a level change
 * keeps. The stat tests go through built, which feeds a flat growth curve to SetStats, so the
 * expected numbers depend on tier, level, rebirth and remote values alone. The CreateUnit tests
 * look species up by name in the loaded table instead. Remote values have to be in place before a
 * unit is built, so UseRemoteValues comes first wherever it is used.
 */
#include "core/model/UnitFactory.h"

#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "tests/core/UnitTestContent.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Slots = std::array<std::int32_t, 4>;

class UnitFactoryTest : public UnitTestContent {
protected:
    // A species whose growth values are all 100: the base curve.
    static VelkMonstersMetadata::Entry baseCurve() {
        VelkMonstersMetadata::Entry entry;
        entry.name = "BASE";
        entry.hpGrowth = entry.atkGrowth = entry.defGrowth = entry.speedGrowth = 100;
        return entry;
    }
    // The unit is never given a name: SetStats takes the species entry as an argument, so no table
    // lookup is involved.
    static Unit built(int tier, int level, int rebirth) {
        Unit unit;
        UnitFactory::SetStats(unit, baseCurve(), tier, level, rebirth);
        return unit;
    }
};

struct Stats {
    int maxHP, maxMP, attack, defense;
    float speed;
};

// Fits only units fresh from SetStats, whose hp and mp start at their maxima. Speed is compared
// exactly, which works because the expected speeds are whole numbers.
void expectStats(const Unit& unit, const Stats& s) {
    EXPECT_EQ(unit.maxHP, s.maxHP);
    EXPECT_EQ(unit.hp, s.maxHP);
    EXPECT_EQ(unit.maxMP, s.maxMP);
    EXPECT_EQ(unit.mp, s.maxMP);
    EXPECT_EQ(unit.attack, s.attack);
    EXPECT_EQ(unit.defense, s.defense);
    EXPECT_EQ(unit.speed, s.speed);
}

TEST_F(UnitFactoryTest, WorkedValuesOfTheBaseCurveAtLevelTen) {
    struct Case {
        int tier, rebirth;
        Stats stats;
    };
    // Rebirth 1 scales 65 by 1.2 to 78, and 31 * 1.2 = 37.2 is cut to 37. Rebirths add up instead
    // of compounding: two give 1.4, so 65 becomes 91. Tier 2 multiplies by a further 1.2: 65 * 1.2
    // * 1.2 = 93.6, cut to 93. maxMP goes by addition, 100 + 50 per rebirth + 15 per tier, hence
    // 180 in the third row. A rebirth of -1 gives the stats of 0, yet the unit keeps the -1.
    for (const Case& c : std::vector<Case>{
             {0, 0, {65, 100, 31, 18, 11}},
             {0, 1, {78, 150, 37, 21, 13}},
             {2, 1, {93, 180, 44, 25, 15}},
             {1, 0, {71, 115, 34, 19, 12}},
             {0, -1, {65, 100, 31, 18, 11}},
             {0, 2, {91, 200, 43, 25, 15}},
         }) {
        SCOPED_TRACE(testing::Message() << "tier " << c.tier << ", rebirth " << c.rebirth);
        const Unit unit = built(c.tier, 10, c.rebirth);
        expectStats(unit, c.stats);
        EXPECT_EQ(unit.level, 10);
        EXPECT_EQ(unit.exp, 0);
        EXPECT_EQ(unit.nextEXP, 285);
        EXPECT_EQ(unit.rebirths, c.rebirth);
    }
}

TEST_F(UnitFactoryTest, NextExperienceGrowsAtEveryTenthLevel) {
    // The pairs 9/10 and 19/20 straddle the jumps: from 10 to 19 the threshold rises by 26 a level
    // on average, but from 9 to 10 by 98.
    for (const auto& [level, next] :
         std::vector<std::pair<int, int>>{{1, 43}, {9, 187}, {10, 285}, {19, 519}, {20, 705}, {50, 2925}, {99, 8935}}) {
        EXPECT_EQ(UnitFactory::NextExpForLevel(level), next) << "level " << level;
    }
}

TEST_F(UnitFactoryTest, RemoteRebirthBonusAndEvolutionSwitch) {
    // With both bonuses off only maxMP still rises, by 50 a rebirth: 100 + 3 * 50 = 250, without
    // the 15 per tier.
    UseRemoteValues(R"({"system-rebirth-bonus": 0, "system-allow-evolution-bonus": false})");
    expectStats(built(0, 10, 1), {65, 150, 31, 18, 11});
    expectStats(built(2, 10, 3), {65, 250, 31, 18, 11});

    // Two rebirths at 0.5 double the stats, 65 to 130, while maxMP stays at 100 + 2 * 50.
    UseRemoteValues(R"({"system-rebirth-bonus": 0.5})");
    expectStats(built(0, 10, 2), {130, 200, 62, 36, 22});
}

// A negative bonus would give negative attack; a huge one stats at the 32-bit limit: both fall back to 0.2.
TEST_F(UnitFactoryTest, ARebirthBonusNoUnitCanHaveFallsBackToTheDefault) {
    // JSON has no literal for NaN or infinity, so these two are passed as text.
    for (const char* bonus : {"-0.5", "1e30", "\"NaN\"", "\"Infinity\"", "\"a lot\""}) {
        SCOPED_TRACE(bonus);
        UseRemoteValues(std::string(R"({"system-rebirth-bonus": )") + bonus + "}");
        engine::LogCapture log;
        expectStats(built(0, 10, 1), {78, 150, 37, 21, 13});
        EXPECT_TRUE(log.Contains("system-rebirth-bonus"));
    }
    // 10 is large but accepted: the factor is 1 + 10, so 65 becomes 715.
    UseRemoteValues(R"({"system-rebirth-bonus": 10})");
    expectStats(built(0, 10, 1), {715, 150, 341, 198, 121});
}

TEST_F(UnitFactoryTest, CreatedUnitTakesItsRecordTierAndSkillsAndKeepsTheGivenName) {
    // The ids rise, and the RATAPON tree hands them out in that order, so sorted slots further
    // down mean learning order. The size check guards the indexing that follows.
    const std::vector<int> six = SkillIds(false, 6);
    ASSERT_EQ(six.size(), 6u);
    UseSkillTrees({{"GNOB", {{1, {six[0]}}, {8, {six[1]}}, {30, {six[2]}}}},
                   {"RATAPON", {{1, {six[0], six[1]}}, {5, {six[2]}}, {9, {six[3], six[4]}}, {12, {six[5]}}}}});

    // At level 10 the skills of levels 1 and 8 are learned and that of level 30 is not. The
    // lower-case name still finds the GNOB record.
    const auto gnob = UnitFactory::CreateUnit("gnob", 10);
    ASSERT_NE(gnob, nullptr);
    EXPECT_EQ(gnob->name, "gnob");
    EXPECT_EQ(gnob->getJsonData()["NAME"].Value(), "gnob");
    EXPECT_EQ(gnob->skills, (Slots{six[0], six[1], 0, 0}));
    Unit expected;
    UnitFactory::SetStats(expected, *VelkMonstersMetadata::Get("GNOB"), VelkMonstersMetadata::GetTierValue("GNOB"), 10,
                          0);
    EXPECT_EQ(gnob->maxHP, expected.maxHP);
    EXPECT_EQ(gnob->attack, expected.attack);
    EXPECT_EQ(gnob->speed, expected.speed);
    EXPECT_FALSE(gnob->currentStatusEffect);
    EXPECT_TRUE(gnob->buffers.empty());

    // Six learned skills: four stay, drawn by the shared generator, in the order they are learned.
    for (int seed : {1, 2, 3, 4, 5}) {
        engine::Random::InitState(seed);
        const auto ratapon = UnitFactory::CreateUnit("RATAPON", 20, 1);
        ASSERT_NE(ratapon, nullptr);
        EXPECT_EQ(ratapon->countRealSkills(), 4) << "seed " << seed;
        EXPECT_TRUE(std::is_sorted(ratapon->skills.begin(), ratapon->skills.end())) << "seed " << seed;
        // Creating the first unit drew from the generator, so it must be seeded again to repeat
        // the same choice.
        engine::Random::InitState(seed);
        const auto again = UnitFactory::CreateUnit("RATAPON", 20, 1);
        EXPECT_EQ(again->skills, ratapon->skills) << "seed " << seed;
    }
}

TEST_F(UnitFactoryTest, UnknownSpeciesMakesNoUnit) {
    engine::LogCapture log;
    EXPECT_EQ(UnitFactory::CreateUnit("NOT-A-SPECIES", 10), nullptr);
    EXPECT_TRUE(log.Contains("---> NOT-A-SPECIES"));
    // A refused level change reports false and leaves the level alone.
    Unit unit;
    unit.name = "NOT-A-SPECIES";
    unit.level = 3;
    EXPECT_FALSE(UnitFactory::ChangeUnitLevel(unit, 10, 0));
    EXPECT_EQ(unit.level, 3);
}

TEST_F(UnitFactoryTest, ExtremeLevelsStayWithinRange) {
    for (int level : {INT_MAX, INT_MIN, -5, 0}) {
        // The level is stored as asked, without clamping, even at 0 or below.
        const auto unit = UnitFactory::CreateUnit("GNOB", level, INT_MAX);
        ASSERT_NE(unit, nullptr) << level;
        EXPECT_EQ(unit->level, level);
    }
}

TEST_F(UnitFactoryTest, LevelChangeNeverRaisesHitPointsAndKeepsSkills) {
    const auto source = UnitFactory::CreateUnit("GNOB", 40);
    ASSERT_NE(source, nullptr);
    source->skills = {3, 5, 0, 0};
    source->hp = 120;
    source->mp = 60;
    source->exp = 900;

    // hp becomes the lower of the old hp and the new maximum, so 120 is cut here but stays 120 for
    // the stronger unit below. exp restarts at 0.
    Unit down(*source);
    ASSERT_TRUE(UnitFactory::ChangeUnitLevel(down, 5, 0));
    EXPECT_LT(down.maxHP, 120);
    EXPECT_EQ(down.hp, down.maxHP);
    EXPECT_EQ(down.mp, 60);
    EXPECT_EQ(down.level, 5);
    EXPECT_EQ(down.exp, 0);
    EXPECT_EQ(down.nextEXP, UnitFactory::NextExpForLevel(5));
    EXPECT_EQ(down.skills, (Slots{3, 5, 0, 0}));

    Unit up(*source);
    ASSERT_TRUE(UnitFactory::ChangeUnitLevel(up, 60, 1));
    EXPECT_EQ(up.hp, 120);
    EXPECT_EQ(up.mp, 60);
    EXPECT_EQ(up.rebirths, 1);
    EXPECT_EQ(up.maxHP, UnitFactory::CreateUnit("GNOB", 60, 1)->maxHP);

    // A gain in level must not revive a unit: 0 hp stays 0.
    Unit fainted(*source);
    fainted.hp = 0;
    ASSERT_TRUE(UnitFactory::ChangeUnitLevel(fainted, 60, 0));
    EXPECT_EQ(fainted.hp, 0);

    // Stats are worked out afresh from species, level and rebirths, so repeating the change must
    // not stack the bonus.
    Unit twice(*source);
    UnitFactory::ChangeUnitLevel(twice, 60, 1);
    UnitFactory::ChangeUnitLevel(twice, 60, 1);
    EXPECT_EQ(twice.maxHP, up.maxHP);
    EXPECT_EQ(twice.attack, up.attack);
    EXPECT_EQ(twice.defense, up.defense);
    EXPECT_EQ(twice.speed, up.speed);
}

} // namespace
