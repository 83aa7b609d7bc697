// The battle's arithmetic: damage, healing, experience, capture chances and health bars.
#include "combat/BattleRules.h"

#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <string_view>

namespace {

TEST(BattleRulesTest, DamageFollowsTheWorkedExample) {
    // Attack 50 against defense 70 at equal levels, power 70, element 1.5, offline, variance 1.1.
    const int base = BattleRules::BaseDamage(50, 70, 20, 20);
    EXPECT_EQ(base, 40);
    // Power 70 leaves the base of 40 whole; 40 x 1.5 is 60, and 60 x 1.1 gives 66.
    EXPECT_EQ(BattleRules::ScaledDamage(70, base, 1.5f, 1.1f, false, 0, 0), 66);
}

TEST(BattleRulesTest, DamageStepsInTheirOrder) {
    struct Case {
        const char* what;
        int attack, defense, sourceLevel, targetLevel;
        float power, element, variance;
        bool online;
        int sourceRebirths, targetRebirths;
        int expected;
    };
    // The rows start from the base of 40 and change one factor at a time where they can. Power 35
    // gives 40 x 35 / 70 = 20. The first online row is 40 x 1.5 x 0.65 x 1.1 = 42.9, cut to 42.
    // The last shows that the cap comes before the online factor too: 350 x 0.65 x 1.15 = 261.6,
    // cut to 261, whereas capping after the 0.65 would give 402.
    const std::array<Case, 9> cases{{
        {"level 40 against 10 multiplies by 2.5", 50, 70, 40, 10, 70, 1, 1, false, 0, 0, 100},
        {"level 20 against 10 keeps factor 1", 50, 70, 20, 10, 70, 1, 1, false, 0, 0, 40},
        {"a weak attacker still makes 3", 1, 500, 5, 5, 70, 1, 1, false, 0, 0, 3},
        {"power above 70 counts as 70", 50, 70, 5, 5, 140, 1, 1, false, 0, 0, 40},
        {"power 35 halves", 50, 70, 5, 5, 35, 1, 1, false, 0, 0, 20},
        {"half against a unit with more rebirths", 50, 70, 5, 5, 70, 1, 1, false, 0, 1, 20},
        {"weak element", 50, 70, 5, 5, 70, 0.5f, 1, false, 0, 0, 20},
        {"online: 0.65 after the element", 50, 70, 5, 5, 70, 1.5f, 1.1f, true, 0, 0, 42},
        {"online: capped at 350 before the variance", 5000, 70, 5, 5, 70, 1, 1.15f, true, 0, 0, 261},
    }};
    for (const Case& c : cases) {
        // The level factor and the minimum of 3 can show up in either step, so the table checks
        // the final damage and not the base.
        const int base = BattleRules::BaseDamage(c.attack, c.defense, c.sourceLevel, c.targetLevel);
        EXPECT_EQ(BattleRules::ScaledDamage(c.power, base, c.element, c.variance, c.online, c.sourceRebirths,
                                            c.targetRebirths),
                  c.expected)
            << c.what;
    }
}

TEST(BattleRulesTest, BuffersMoveAttackDefenseAndElement) {
    Unit unit;
    unit.attack = 80;
    unit.defense = 60;
    // The last number is a percentage: 80 raised by 25 percent is 100.
    unit.ApplyBuffer({"ATTACK_UP", 100, false, "SELF", 25});
    EXPECT_EQ(BattleRules::BoostedAttack(unit), 100);
    // A second buffer of the same name replaces the first instead of adding to it: 80 x 1.5 is
    // 120, where stacking 25 and 50 would give 140.
    unit.ApplyBuffer({"ATTACK_UP", 100, false, "SELF", 50});
    EXPECT_EQ(unit.buffers.size(), 1u);
    EXPECT_EQ(BattleRules::BoostedAttack(unit), 120);
    unit.ApplyBuffer({"DEFENSE_DOWN", 100, false, "TARGET", 50});
    EXPECT_EQ(BattleRules::WeakenedDefense(unit), 30);
    // Up and down by 50 percent cancel out to the plain 60. Applying them one after the other, 60
    // x 0.5 x 1.5, would give 45.
    unit.ApplyBuffer({"DEFENSE_UP", 100, false, "SELF", 50});
    EXPECT_EQ(BattleRules::WeakenedDefense(unit), 60);
    EXPECT_EQ(BattleRules::BuffedElement(1.5f, unit), 1.5f);
    unit.ApplyBuffer({"ELEMENTAL_UP", 100, false, "SELF", 30});
    // The result is 1.75, below the 1.8 that adding 0.3 would give and the 1.95 of multiplying by
    // 1.3.
    EXPECT_EQ(BattleRules::BuffedElement(1.5f, unit), 1.75f);
    // The buffer helps strong elements: a neutral 1.0 and a weak 0.5 pass through unchanged.
    EXPECT_EQ(BattleRules::BuffedElement(1.0f, unit), 1.0f);
    EXPECT_EQ(BattleRules::BuffedElement(0.5f, unit), 0.5f);
}

TEST(BattleRulesTest, HealingIsCappedAt150) {
    // The arguments are a constant, a percentage and the maximum hit points: 40 percent of 500 is
    // 200, which the cap brings down to 150.
    EXPECT_EQ(BattleRules::Healing(0, 40, 500), 150);
    // 10 plus 10 percent of 123 is 22.3, and the fraction is dropped.
    EXPECT_EQ(BattleRules::Healing(10, 10, 123), 22);
    EXPECT_EQ(BattleRules::Healing(0, 33.3f, 7), 2);
    // Constant and percentage together exceed the range of int, so the cap has to act before the
    // sum is turned into one.
    EXPECT_EQ(BattleRules::Healing(std::numeric_limits<int>::max(), 100, std::numeric_limits<int>::max()), 150);
}

TEST(BattleRulesTest, ExperienceSharesOfAFaintedUnit) {
    const BattleRules::ExperienceShare one = BattleRules::ShareFor(10, 1);
    EXPECT_EQ(one.single, 171);
    const BattleRules::ExperienceShare two = BattleRules::ShareFor(20, 2);
    EXPECT_EQ(two.twice, 343);
    EXPECT_EQ(two.full, 343);
    // Even a first argument of 0 leaves a share of 1, so the share doesn't vanish.
    EXPECT_EQ(BattleRules::ShareFor(0, 3).single, 1);
}

TEST(BattleRulesTest, ExperienceMultipliersFallBackUnlessFourNumbers) {
    using List = std::vector<float>;
    const List defaults{1.15f, 0.3f, 1.35f, 1.0f};
    EXPECT_EQ(BattleRules::ExperienceMultipliers("1.15,0.3,1.35,1.0"), defaults);
    EXPECT_EQ(BattleRules::ExperienceMultipliers("2,2,2,2"), (List{2, 2, 2, 2}));
    // One bad entry discards the whole list. "1,,2,3" has four fields but one is empty, and NaN
    // and Infinity are refused although common float parsers accept them.
    for (std::string_view broken : {"x", "1,2", "", "1,,2,3", "1,2,3,NaN", "1,2,3,Infinity", "1;2;3;4"}) {
        EXPECT_EQ(BattleRules::ExperienceMultipliers(broken), defaults) << broken;
    }
    // Well-formed numbers outside 0 to 100 don't trigger the fallback; they are clamped, -1 to 0
    // and 500 to 100.
    EXPECT_EQ(BattleRules::ExperienceMultipliers("-1,500,0.5,3"), (List{0, 100, 0.5f, 3}));
    // The two flags, unit reborn and enemy reborn, pick the position: both is the first, the unit
    // alone the second, the enemy alone the third, neither the fourth.
    EXPECT_EQ(BattleRules::MultiplierFor(defaults, true, true), 1.15f);
    EXPECT_EQ(BattleRules::MultiplierFor(defaults, true, false), 0.3f);
    EXPECT_EQ(BattleRules::MultiplierFor(defaults, false, true), 1.35f);
    EXPECT_EQ(BattleRules::MultiplierFor(defaults, false, false), 1.0f);
}

TEST(BattleRulesTest, ExperienceGainIsAtLeastTwoAndNeverOverflows) {
    EXPECT_EQ(BattleRules::ExperienceGain(1.0f, 0), 2);
    // 0.3 x 5 is 1.5, which the minimum lifts to 2. Larger gains lose their fraction: 1.35 x 171
    // is 230.85 and gives 230.
    EXPECT_EQ(BattleRules::ExperienceGain(0.3f, 5), 2);
    EXPECT_EQ(BattleRules::ExperienceGain(0.3f, 171), 51);
    EXPECT_EQ(BattleRules::ExperienceGain(1.35f, 171), 230);
    // The product is a hundred times the largest int, so the gain stops at that limit instead of
    // wrapping round.
    EXPECT_EQ(BattleRules::ExperienceGain(100.0f, std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

TEST(BattleRulesTest, CaptureChanceByRarenessHealthAndStatus) {
    struct Case {
        int rareness, attempts, hp, maxHP;
        bool status, desktop;
        float chance;
    };
    // For rareness 1, half health adds 20 to the 35 of a healthy target, a status adds 10 and the
    // desktop adds 20. The pair at 65 and 66 hit points sits on the edge of the health band, with
    // 65 still in the lower one. The status bonus shrinks to 2 for rareness 7.
    for (const Case& c : std::array<Case, 14>{{{1, 1, 100, 100, false, false, 35},
                                               {1, 1, 50, 100, false, false, 55},
                                               {1, 1, 100, 100, true, false, 45},
                                               {1, 1, 50, 100, true, false, 65},
                                               {2, 3, 65, 100, false, false, 55},
                                               {2, 1, 66, 100, false, false, 19},
                                               {3, 2, 40, 100, false, false, 40},
                                               {4, 1, 100, 100, false, false, 4},
                                               {5, 1, 100, 100, false, false, 3},
                                               {6, 1, 30, 100, true, false, 5},
                                               {6, 1, 90, 100, true, false, 3},
                                               {7, 1, 100, 100, false, false, 50},
                                               {7, 1, 100, 100, true, false, 52},
                                               {1, 1, 100, 100, false, true, 55}}}) {
        // Exact comparison is fine because the expected chances are whole numbers, which a float
        // holds exactly.
        EXPECT_EQ(BattleRules::CaptureChance(c.rareness, c.attempts, c.hp, c.maxHP, c.status, c.desktop), c.chance)
            << "rareness " << c.rareness << " attempt " << c.attempts << " hp " << c.hp << "/" << c.maxHP;
    }
}

TEST(BattleRulesTest, HealthBarsAndAlarm) {
    // 2 of 6 is 33.3 percent, cut to 33, the highest value that is still red; yellow begins at 34
    // and 67 is green.
    EXPECT_EQ(BattleRules::HealthPercent(2, 6), 33);
    EXPECT_EQ(BattleRules::HealthColor(33), (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(BattleRules::LowHealthAlarm(2, 6));
    EXPECT_EQ(BattleRules::HealthPercent(1, 6), 16);
    EXPECT_TRUE(BattleRules::LowHealthAlarm(1, 6));
    // A unit at 0 hit points has fainted and raises no alarm, though its percentage is the lowest.
    EXPECT_FALSE(BattleRules::LowHealthAlarm(0, 6));
    EXPECT_EQ(BattleRules::HealthColor(34), (engine::Color{1, 1, 0, 1}));
    EXPECT_EQ(BattleRules::HealthColor(67), (engine::Color{0, 1, 0, 1}));
    // A maximum of 0 counts as an empty bar instead of being divided by.
    EXPECT_EQ(BattleRules::HealthPercent(5, 0), 0);
    EXPECT_EQ(BattleRules::HealthFraction(5, 0), 0.0f);
    // Hit points are above 0 while the percentage is 0, so the alarm sounds.
    EXPECT_TRUE(BattleRules::LowHealthAlarm(5, 0));
}

} // namespace
