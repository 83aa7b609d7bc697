// Every skill's combat values, recomputed from the rules the table keeps, with its listed exceptions.
#include "content/skills/SkillDatabase.h"
#include "content/skills/SkillKind.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

// Builds a set from ranges with both ends included, so a single id is written as a pair of equal
// numbers: {{44, 45}, {60, 60}} gives 44, 45 and 60.
std::set<int> ids(std::initializer_list<std::pair<int, int>> ranges) {
    std::set<int> result;
    for (auto [low, high] : ranges) {
        for (int id = low; id <= high; ++id) {
            result.insert(id);
        }
    }
    return result;
}

// Tells the kind from the id alone, so that it can be held against what kindOf derives from the
// record. The sets don't overlap, which makes the order of the tests irrelevant. An id in none of
// them counts as BufferOnly, so a new skill of another kind has to be entered here.
SkillKind expectedKind(int id) {
    static const std::set<int> plain = ids({{1, 41}, {123, 129}});
    static const std::set<int> withStatus =
        ids({{44, 45}, {48, 49}, {51, 58}, {60, 60}, {62, 62}, {64, 66}, {69, 70}, {72, 73}});
    static const std::set<int> withBuffer = ids({{77, 77},
                                                 {86, 86},
                                                 {88, 88},
                                                 {90, 90},
                                                 {92, 92},
                                                 {94, 94},
                                                 {103, 103},
                                                 {107, 107},
                                                 {109, 109},
                                                 {115, 115},
                                                 {118, 118}});
    static const std::set<int> statusOnly =
        ids({{42, 43}, {46, 47}, {50, 50}, {59, 59}, {61, 61}, {63, 63}, {67, 68}, {71, 71}});
    static const std::set<int> heal = ids({{130, 139}});
    if (plain.contains(id)) {
        return SkillKind::PlainDamage;
    }
    if (withStatus.contains(id)) {
        return SkillKind::DamageWithStatus;
    }
    if (withBuffer.contains(id)) {
        return SkillKind::DamageWithBuffer;
    }
    if (statusOnly.contains(id)) {
        return SkillKind::StatusOnly;
    }
    return heal.contains(id) ? SkillKind::Heal : SkillKind::BufferOnly;
}

// BLOCK is named apart because it helps its user without having the _UP ending. The answer decides
// whether a buffer must aim at SELF or TARGET.
bool raises(const std::string& type) {
    return type.ends_with("_UP") || type == "BLOCK";
}

// The prefixes cover both directions, so EVADE_UP costs the same as a lowering EVADE_ type. Types
// not named here cost 5.
int bufferOnlyCost(const std::string& type) {
    if (type.starts_with("EVADE_")) {
        return 6;
    }
    if (type.starts_with("ACCURACY_")) {
        return 7;
    }
    return type == "BLOCK" ? 10 : 5;
}

// Accuracy is the one type whose directions differ: ACCURACY_UP gives 35, while a lowering
// ACCURACY_ type falls through to 20.
float bufferPercentage(const std::string& type) {
    if (type.starts_with("ATTACK_") || type.starts_with("DEFENSE_")) {
        return 25;
    }
    if (type.starts_with("ELEMENTAL_")) {
        return 15;
    }
    if (type == "ACCURACY_UP") {
        return 35;
    }
    return type == "BLOCK" ? 100 : 20;
}

// Recomputes the cost from the strength of the skill, with fixed costs for some ids. The divisions
// are whole-number ones: plain damage of power 50 costs 50 / 5 - 1 = 9, and a status accuracy of
// 55 costs 55 / 5 - 3 = 8. Skills 124 to 129 have power 95 and would cost 18 by the rule, but cost
// 20.
int expectedCost(const SkillDatabaseEntry& skill, SkillKind kind) {
    const int power = static_cast<int>(skill.power);
    switch (kind) {
    case SkillKind::PlainDamage:
        return skill.id == 123 ? 25 : skill.id >= 124 ? 20 : power / 5 - 1;
    case SkillKind::DamageWithStatus:
        return power / 5 + 2;
    case SkillKind::DamageWithBuffer:
        return skill.id == 115 ? 21 : power / 5 + 1;
    case SkillKind::StatusOnly:
        return static_cast<int>(skill.statusEffectAccuracy) / 5 - 3;
    case SkillKind::BufferOnly:
        // The cost is checked before the number of buffers is, so at() matters: on a record
        // without a buffer it throws, where an index would be undefined behaviour.
        return bufferOnlyCost(skill.buffers.at(0).type);
    case SkillKind::Heal:
        return skill.id == 134 ? 0 : skill.id == 135 ? 15 : static_cast<int>(skill.healPercentage) / 5 + 6;
    }
    // Reached only by a kind without a case above.
    return -1;
}

// Stronger skills hit less often: power 40 or less gives 100, power 55 gives 140 - 55 = 85, and 60
// or more gives 80. The ids 123 to 129 must be tested first, since their power would give them 80
// instead of 90. Among the harmless skills only those whose buffer aims at the opponent drop to
// 80; a skill with just a status effect stays at 100, its own chance being kept in
// statusEffectAccuracy.
float expectedAccuracy(const SkillDatabaseEntry& skill) {
    if (skill.id >= 123 && skill.id <= 129) {
        return 90;
    }
    if (isDamaging(skill)) {
        return std::clamp(140 - skill.power, 80.0f, 100.0f);
    }
    const bool aimsAtOpponent = !skill.buffers.empty() && skill.buffers[0].target == "TARGET";
    return aimsAtOpponent ? 80 : 100;
}

class SkillCombatValuesTest : public testing::Test {
protected:
    void SetUp() override { SkillDatabase::load(); }
};

TEST_F(SkillCombatValuesTest, EverySkillFollowsTheRulesOfItsKind) {
    for (int id = 1; id <= 139; ++id) {
        SCOPED_TRACE("skill " + std::to_string(id));
        const SkillDatabaseEntry& skill = *SkillDatabase::get(id);
        const SkillKind kind = expectedKind(id);
        // The later checks choose their formula by kind, so a wrong kind ends the whole test here,
        // not just this id.
        ASSERT_EQ(kindOf(skill), kind);
        EXPECT_EQ(skill.hurtOther, skill.power > 0);
        EXPECT_FALSE(skill.hurtUser);
        EXPECT_TRUE(skill.statusEffectDependsOnTargetHit);
        // Power is zero or a whole multiple of 5 from 25 to 100. The last comparison catches
        // fractions that the cast drops: 25.5 becomes 25 and passes the remainder test, but
        // differs from 25.
        EXPECT_TRUE(skill.power == 0 ||
                    (skill.power >= 25 && skill.power <= 100 && static_cast<int>(skill.power) % 5 == 0 &&
                     skill.power == static_cast<int>(skill.power)));
        EXPECT_EQ(skill.cost, expectedCost(skill, kind));
        EXPECT_EQ(skill.hurtOtherAccuracy, expectedAccuracy(skill));
        EXPECT_EQ(isTopSkill(skill), id >= 123 && id <= 129);

        if (skill.statusEffect.empty()) {
            EXPECT_EQ(skill.statusEffectAccuracy, 0);
            EXPECT_EQ(skill.statusEffectDurationMin, 0);
            EXPECT_EQ(skill.statusEffectDurationMax, 0);
        } else if (kind == SkillKind::DamageWithStatus) {
            // The chance of the status falls as power rises and is capped at 40: power 25 gives
            // 40, power 50 gives 30.
            EXPECT_EQ(skill.statusEffectAccuracy, std::min(80 - skill.power, 40.0f));
            EXPECT_EQ(skill.statusEffectDurationMin, 1);
            EXPECT_EQ(skill.statusEffectDurationMax, 3);
        } else {
            EXPECT_TRUE(std::set<float>({40, 45, 55, 60}).contains(skill.statusEffectAccuracy));
            EXPECT_EQ(skill.statusEffectDurationMin, 2);
            EXPECT_EQ(skill.statusEffectDurationMax, 6);
        }
        if (kind != SkillKind::Heal) {
            EXPECT_EQ(skill.healConstant, 0);
            EXPECT_EQ(skill.healPercentage, 0);
        } else {
            // The percentage has no check of its own here; it is covered through the cost, except
            // for skills 134 and 135, whose costs are fixed.
            EXPECT_TRUE(std::set<int>({10, 15, 60}).contains(skill.healConstant));
        }

        const bool hasBuffer = kind == SkillKind::DamageWithBuffer || kind == SkillKind::BufferOnly;
        // Has to stop the test on a mismatch, because the first buffer is read right after.
        ASSERT_EQ(skill.buffers.size(), hasBuffer ? 1u : 0u);
        if (hasBuffer) {
            const SkillBuffer& buffer = skill.buffers[0];
            EXPECT_EQ(buffer.duration, 100);
            EXPECT_EQ(buffer.target, raises(buffer.type) ? "SELF" : "TARGET");
            // Only a buffer that comes with damage depends on the hit, and skill 107 is the
            // exception among those.
            EXPECT_EQ(buffer.onHit, kind == SkillKind::DamageWithBuffer && id != 107);
            EXPECT_EQ(buffer.percentage, bufferPercentage(buffer.type));
        }
    }
}

TEST_F(SkillCombatValuesTest, CountsByElementKindAndTarget) {
    std::map<std::string, int> elements;
    std::map<SkillKind, int> kinds;
    int damaging = 0, withStatus = 0, forUser = 0, forOpponent = 0;
    for (int id = 1; id <= 139; ++id) {
        const SkillDatabaseEntry& skill = *SkillDatabase::get(id);
        ++elements[skill.element];
        ++kinds[kindOf(skill)];
        damaging += isDamaging(skill) ? 1 : 0;
        withStatus += skill.statusEffect.empty() ? 0 : 1;
        for (const SkillBuffer& buffer : skill.buffers) {
            // Any target other than SELF is counted as the opponent's.
            ++(buffer.target == "SELF" ? forUser : forOpponent);
        }
    }
    EXPECT_EQ(elements, (std::map<std::string, int>{{"NORMAL", 34},
                                                    {"WATER", 18},
                                                    {"PLANT", 18},
                                                    {"WIND", 18},
                                                    {"MINERAL", 18},
                                                    {"ELECTRIC", 17},
                                                    {"FIRE", 16}}));
    // These add up to 139, as the elements do. The totals below follow from them: 48 + 21 + 11 =
    // 80 damaging skills, 21 + 11 = 32 with a status, and 11 + 38 = 49 buffers, split into 26 and
    // 23.
    EXPECT_EQ(kinds, (std::map<SkillKind, int>{{SkillKind::PlainDamage, 48},
                                               {SkillKind::DamageWithStatus, 21},
                                               {SkillKind::DamageWithBuffer, 11},
                                               {SkillKind::StatusOnly, 11},
                                               {SkillKind::BufferOnly, 38},
                                               {SkillKind::Heal, 10}}));
    EXPECT_EQ(damaging, 80);
    EXPECT_EQ(withStatus, 32);
    EXPECT_EQ(forUser, 26);
    EXPECT_EQ(forOpponent, 23);
}

// Holds literal values, so a mistake made both in the table and in the formulas above still shows.
// Skill 134 heals by a constant alone; its percentage of 0 would cost 0 / 5 + 6 = 6 by the rule,
// but it is free.
TEST_F(SkillCombatValuesTest, ListedExceptions) {
    const auto stamina = SkillDatabase::get(134);
    EXPECT_EQ(stamina->power, 0);
    EXPECT_EQ(stamina->cost, 0);
    EXPECT_EQ(stamina->healConstant, 60);
    EXPECT_EQ(stamina->healPercentage, 0);
    EXPECT_EQ(SkillDatabase::get(115)->cost, 21);
    // Skills 103 and 136 have no special case in expectedCost; their costs come from the ordinary
    // rules of their kinds.
    EXPECT_EQ(SkillDatabase::get(103)->cost, 12);
    EXPECT_EQ(SkillDatabase::get(135)->cost, 15);
    EXPECT_EQ(SkillDatabase::get(136)->cost, 13);
    EXPECT_FALSE(SkillDatabase::get(107)->buffers[0].onHit);
    EXPECT_EQ(SkillDatabase::get(123)->power, 100);
    EXPECT_EQ(SkillDatabase::get(123)->element, "NORMAL");
    std::set<std::string> topElements;
    for (int id = 124; id <= 129; ++id) {
        EXPECT_EQ(SkillDatabase::get(id)->power, 95);
        topElements.insert(SkillDatabase::get(id)->element);
    }
    // Six ids with six different elements, so none of them shares one.
    EXPECT_EQ(topElements.size(), 6u);
    EXPECT_EQ(SkillDatabase::get(53)->statusEffect, "BURN");
    EXPECT_EQ(SkillDatabase::get(43)->statusEffectAccuracy, 55);
}

} // namespace
