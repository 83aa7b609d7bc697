/*
 * Checks a unit's record through its life: copying, writing to JSON and reading back, equipping
 * skills, and holding battle effects. Most tests start from one poisoned, buffed unit or a blank
 * one, change it through its methods and compare the fields afterwards. The recurring split is
 * between the lasting record, which copies and JSON carry, and the status and buffers, which they
 * leave behind. Skill slots hold 0 when empty, and many expectations turn on where those zeros end
 * up.
 */
#include "core/model/Unit.h"

#include "core/model/ProtectedStringExtension.h"
#include "core/model/UnitFactory.h"
#include "engine/log/LogCapture.h"
#include "tests/core/UnitTestContent.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Slots = std::array<std::int32_t, 4>;

class UnitTest : public UnitTestContent {};

// Leaves the remaining fields at their defaults, for tests where just type and duration matter.
SkillBuffer buffer(const char* type, int duration) {
    SkillBuffer made;
    made.type = type;
    made.duration = duration;
    return made;
}

// A poisoned level-12 RATAPON with an attack buffer, as a battle leaves it.
Unit poisonedRatapon() {
    Unit unit;
    unit.name = "RATAPON";
    unit.level = 12;
    unit.hp = 40;
    unit.maxHP = 61;
    unit.mp = 30;
    unit.maxMP = 100;
    unit.attack = 38;
    unit.defense = 14;
    // 9.5 is exact in binary, so it can be written as "9.5" and still compare equal after reading
    // back.
    unit.speed = 9.5f;
    unit.exp = 77;
    unit.nextEXP = 349;
    // The last slot stays empty so that the zero is also seen to survive copying and JSON.
    unit.skills = {5, 7, 3, 0};
    unit.rebirths = 2;
    unit.currentStatusEffect = StatusEffect{"POISON", 3};
    unit.ApplyBuffer({"ATTACK_UP", 2, false, "SELF", 0.25f});
    return unit;
}

// Status and buffers are left out on purpose: neither a copy nor the JSON form carries them, so
// callers check those separately. A new stored field of the unit has to be added here, or its loss
// would go unnoticed.
void expectSameRecord(const Unit& a, const Unit& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.hp, b.hp);
    EXPECT_EQ(a.maxHP, b.maxHP);
    EXPECT_EQ(a.mp, b.mp);
    EXPECT_EQ(a.maxMP, b.maxMP);
    EXPECT_EQ(a.attack, b.attack);
    EXPECT_EQ(a.defense, b.defense);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.exp, b.exp);
    EXPECT_EQ(a.nextEXP, b.nextEXP);
    EXPECT_EQ(a.skills, b.skills);
    EXPECT_EQ(a.rebirths, b.rebirths);
}

TEST_F(UnitTest, CopyIsBattleReadyAndOwnsItsSkills) {
    const Unit original = poisonedRatapon();
    Unit copy(original);
    expectSameRecord(copy, original);
    EXPECT_FALSE(copy.currentStatusEffect);
    EXPECT_TRUE(copy.buffers.empty());
    // A write to the copy's slots must not show through in the original, which still holds 5
    // there.
    copy.skills[0] = 9;
    EXPECT_EQ(original.skills[0], 5);
    EXPECT_TRUE(original.HasEffect("POISON"));
}

TEST_F(UnitTest, JsonFormWritesEveryFieldAsTextAndReadsBack) {
    const Unit original = poisonedRatapon();
    const engine::Json data = original.getJsonData();
    // The comparison is on exact text, so member order, the spaces after commas and the quotes
    // around numbers all count.
    EXPECT_EQ(data.ToText(), R"({"NAME":"RATAPON", "LEVEL":"12", "HP":"40", "MAX_HP":"61", "MP":"30", )"
                             R"("MAX_MP":"100", "ATTACK":"38", "DEFENSE":"14", "SPEED":"9.5", "EXP":"77", )"
                             R"("NEXT_EXP":"349", "REBIRTHS":"2", "SKILLS":[ "5", "7", "3", "0" ]})");
    const Unit read(data);
    expectSameRecord(read, original);
    EXPECT_FALSE(read.currentStatusEffect);
    EXPECT_TRUE(read.buffers.empty());

    // The save writes its units straight to text: the same text as the tree's.
    engine::JsonTextWriter text;
    original.WriteJsonText(text);
    EXPECT_EQ(text.Take(), data.ToText());

    // A whole speed is written without a decimal part: 11, not 11.0.
    Unit whole;
    whole.speed = 11;
    EXPECT_EQ(whole.getJsonData()["SPEED"].Value(), "11");
}

TEST_F(UnitTest, LenientReadingOfStoredUnits) {
    struct Case {
        const char* text;
        std::int32_t level;
        std::int32_t rebirths;
        Slots skills;
    };
    // Numbers are read whole or not at all: "7.5" and "x" give 0, while " -3 " is trimmed to -3.
    // Slots take the first four usable ids and close up over "abc" and "0", so 5, abc, 7 becomes
    // 5, 7, 0, 0. SKILLS that is not an array gives four empty slots.
    for (const Case& c : std::vector<Case>{
             {R"({"NAME":"GNOB","LEVEL":"7","SKILLS":["5","7"]})", 7, 0, {5, 7, 0, 0}},
             {R"({"NAME":"GNOB","LEVEL":"7","SKILLS":["1","2","3","4","5","6"],"REBIRTHS":"1"})", 7, 1, {1, 2, 3, 4}},
             {R"({"NAME":"GNOB","LEVEL":"7.5","SKILLS":[]})", 0, 0, {0, 0, 0, 0}},
             {R"({"NAME":"GNOB","LEVEL":" -3 ","SKILLS":"5"})", -3, 0, {0, 0, 0, 0}},
             {R"({"NAME":"GNOB","LEVEL":"x","SKILLS":["5","abc","7"]})", 0, 0, {5, 7, 0, 0}},
             {R"({"NAME":"GNOB","LEVEL":"7","SKILLS":["5","0","7"]})", 7, 0, {5, 7, 0, 0}},
             {R"({"NAME":"GNOB","LEVEL":"7","SKILLS":["0","5","0","0"]})", 7, 0, {5, 0, 0, 0}},
             // Members in another order than the written one, and one the unit does not know.
             {R"({"SKILLS":["5"],"REBIRTHS":"1","EXTRA":{"LEVEL":"9"},"LEVEL":"7","NAME":"GNOB"})", 7, 1, {5, 0, 0, 0}},
         }) {
        SCOPED_TRACE(c.text);
        const Unit unit(engine::Json::Parse(c.text).value);
        EXPECT_EQ(unit.name, "GNOB");
        EXPECT_EQ(unit.level, c.level);
        EXPECT_EQ(unit.rebirths, c.rebirths);
        EXPECT_EQ(unit.skills, c.skills);
        // Members absent from the text read as 0.
        EXPECT_EQ(unit.hp, 0);
        EXPECT_EQ(unit.speed, 0);
    }
}

// The victory levels a unit up once its exp reaches nextEXP: a stored unit never reads with a threshold of 0
// or less, which every victory would reach without a level to gain.
TEST_F(UnitTest, StoredUnitWithoutAUsableNextExpGetsTheOneOfItsLevel) {
    // A missing, zero, negative or unreadable threshold is replaced by the level's own. The last
    // row shows that a positive value is kept, even 7 at level 30.
    for (const auto& [stored, expected] : std::vector<std::pair<std::string, int>>{
             {R"("LEVEL":"12")", UnitFactory::NextExpForLevel(12)},
             {R"("LEVEL":"12","NEXT_EXP":"0")", UnitFactory::NextExpForLevel(12)},
             {R"("LEVEL":"12","NEXT_EXP":"-40")", UnitFactory::NextExpForLevel(12)},
             {R"("LEVEL":"12","NEXT_EXP":"many")", UnitFactory::NextExpForLevel(12)},
             {R"("LEVEL":"30","NEXT_EXP":"7")", 7},
         }) {
        SCOPED_TRACE(stored);
        const Unit unit(engine::Json::Parse(R"({"NAME":"GNOB",)" + stored + "}").value);
        EXPECT_EQ(unit.nextEXP, expected);
        EXPECT_GT(unit.nextEXP, 0);
    }
}

// A dropped id leaves no gap between the slots in use: the slots are packed as unequipping packs them.
TEST_F(UnitTest, UnknownSkillIdIsDroppedAndTheSlotsArePacked) {
    // The capture has to exist before the unit is read, since the line is logged during
    // construction.
    engine::LogCapture log;
    const Unit unit(engine::Json::Parse(R"({"NAME":"GNOB","SKILLS":["5","999","-2","7"]})").value);
    EXPECT_EQ(unit.skills, (Slots{5, 7, 0, 0}));
    EXPECT_TRUE(log.Contains("unknown skill id 999"));
}

TEST_F(UnitTest, DamagedStoredUnitsAreSkippedWithALogLine) {
    engine::LogCapture log;
    EXPECT_EQ(Unit::FromJsonData(engine::Json("RATAPON")), nullptr);
    EXPECT_EQ(Unit::FromJsonData(engine::Json::Parse(R"({"NAME":"NOT-A-SPECIES","LEVEL":"5"})").value), nullptr);
    EXPECT_TRUE(log.Contains("not an object"));
    EXPECT_TRUE(log.Contains("NOT-A-SPECIES"));
    // An intact record still gets through, so the null results above come from the damage.
    const auto unit = Unit::FromJsonData(poisonedRatapon().getJsonData());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->level, 12);
}

// A new skill takes the first 0 slot, so 9 lands between 5 and 7. Asking for skill 0 therefore
// tells whether a slot is free. A duplicate such as the second 5 is accepted, and with all four
// slots taken a further skill changes nothing.
TEST_F(UnitTest, EquippingFillsTheFirstGapAndUnequippingPacks) {
    Unit unit;
    unit.skills = {5, 0, 7, 0};
    unit.EquipSkill(9);
    EXPECT_EQ(unit.skills, (Slots{5, 9, 7, 0}));
    EXPECT_EQ(unit.countRealSkills(), 3);
    EXPECT_TRUE(unit.HasSkillEquipped(0));
    unit.EquipSkill(5);
    EXPECT_EQ(unit.skills, (Slots{5, 9, 7, 5}));
    EXPECT_FALSE(unit.HasSkillEquipped(0));
    unit.EquipSkill(3);
    EXPECT_EQ(unit.skills, (Slots{5, 9, 7, 5}));

    // Removal takes out every copy of the id and moves the rest forward in order: 7, 3, 7, 9
    // without 7 is 3, 9, 0, 0. Packing happens even when the id is not there, as the row removing
    // 8 shows.
    for (const auto& [before, removed, after] : std::vector<std::tuple<Slots, int, Slots>>{
             {{7, 3, 7, 9}, 7, {3, 9, 0, 0}},
             {{0, 0, 0, 4}, 8, {4, 0, 0, 0}},
             {{1, 2, 3, 4}, 1, {2, 3, 4, 0}},
             {{6, 6, 6, 6}, 6, {0, 0, 0, 0}},
         }) {
        unit.skills = before;
        unit.UnequipSkill(removed);
        EXPECT_EQ(unit.skills, after);
    }
}

TEST_F(UnitTest, BuffersReplaceTheirOwnTypeAndRunOut) {
    Unit unit;
    unit.ApplyBuffer(buffer("ATTACK_UP", 1));
    unit.ApplyBuffer(buffer("DEFENSE_DOWN", 2));
    unit.ApplyBuffer(buffer("ATTACK_UP", 3));
    unit.ApplyBuffer(buffer("ATTACK_DOWN", 5));
    ASSERT_EQ(unit.buffers.size(), 3u);
    // Reapplying ATTACK_UP drops the old entry and appends the new one, so DEFENSE_DOWN moves to
    // the front.
    EXPECT_EQ(unit.buffers[0].type, "DEFENSE_DOWN");
    EXPECT_EQ(unit.buffers[1].type, "ATTACK_UP");
    EXPECT_EQ(unit.buffers[1].duration, 3);
    ASSERT_NE(unit.GetBuffer("attack_up"), nullptr);
    EXPECT_EQ(unit.GetBuffer("attack_up")->duration, 3);

    // One step takes 1 off each duration and removes what reaches 0: DEFENSE_DOWN goes, ATTACK_UP
    // falls from 3 to 2 and ATTACK_DOWN from 5 to 4.
    unit.buffers[0].duration = 1;
    unit.StepOnBuffers();
    ASSERT_EQ(unit.buffers.size(), 2u);
    EXPECT_EQ(unit.buffers[0].duration, 2);
    EXPECT_EQ(unit.buffers[1].duration, 4);
    EXPECT_FALSE(unit.HasBuffer("DEFENSE_DOWN"));

    unit.ApplyBuffer(buffer("BLOCK", 1));
    unit.RemoveBuffer("block");
    EXPECT_FALSE(unit.HasBuffer("BLOCK"));
    unit.RemoveBuffer("EVADE_UP");
    EXPECT_EQ(unit.buffers.size(), 2u);

    // Lookups upper-case the type asked for but not the stored one, so a buffer stored in lower
    // case is neither found nor removed, and the count stays at 3. Types must be stored in upper
    // case.
    unit.ApplyBuffer(buffer("evade_up", 2));
    EXPECT_FALSE(unit.HasBuffer("evade_up"));
    EXPECT_EQ(unit.GetBuffer("EVADE_UP"), nullptr);
    unit.RemoveBuffer("evade_up");
    EXPECT_EQ(unit.buffers.size(), 3u);
}

TEST_F(UnitTest, BufferCopiesBelongToTheUnit) {
    const SkillBuffer fromSkill{"ELEMENTAL_UP", 3, true, "SELF", 0.5f};
    Unit unit;
    unit.ApplyBuffer(fromSkill);
    // The returned pointer leads to the unit's own entry, so this edit and the step below change
    // the unit's buffer and not the skill's.
    unit.GetBuffer("ELEMENTAL_UP")->percentage = 0.1f;
    unit.StepOnBuffers();
    EXPECT_EQ(fromSkill.percentage, 0.5f);
    EXPECT_EQ(fromSkill.duration, 3);
    EXPECT_TRUE(unit.GetBuffer("ELEMENTAL_UP")->onHit);
}

TEST_F(UnitTest, StatusIsMatchedUpperCasedAndTrimmedAndRestoreClearsIt) {
    Unit unit = poisonedRatapon();
    // Stored and requested names are both normalised, so " sleep" and "  Sleep \t" meet as SLEEP.
    unit.currentStatusEffect = StatusEffect{" sleep", 2};
    EXPECT_TRUE(unit.HasEffect("  Sleep \t"));
    EXPECT_FALSE(unit.HasEffect("POISON"));
    unit.Restore();
    EXPECT_EQ(unit.hp, 61);
    EXPECT_EQ(unit.mp, 100);
    EXPECT_FALSE(unit.HasEffect("SLEEP"));
    EXPECT_TRUE(unit.buffers.empty());
    EXPECT_EQ(unit.level, 12);
    EXPECT_EQ(unit.exp, 77);
    EXPECT_EQ(unit.skills, (Slots{5, 7, 3, 0}));
    EXPECT_EQ(unit.rebirths, 2);
}

TEST(UnitNameTest, NameOperationsOfTheGameCulture) {
    EXPECT_EQ(ProtectedStringExtension::ToUpper("gnob"), "GNOB");
    EXPECT_EQ(ProtectedStringExtension::ToUpper(""), "");
    EXPECT_LT(ProtectedStringExtension::CompareTo("ABC", "abd"), 0);
    EXPECT_GT(ProtectedStringExtension::CompareTo("RATAPON", "GNOB"), 0);
    // Case decides only between names otherwise equal, and lower case then comes first; a plain
    // byte comparison would give the opposite sign.
    EXPECT_LT(ProtectedStringExtension::CompareTo("gnob", "GNOB"), 0);
    EXPECT_EQ(ProtectedStringExtension::CompareTo("GNOB", "GNOB"), 0);
    EXPECT_LT(ProtectedStringExtension::CompareTo("", "A"), 0);
    EXPECT_TRUE(ProtectedStringExtension::StartsWith("EXP-SHARE", "EXP"));
    EXPECT_FALSE(ProtectedStringExtension::StartsWith("", "EXP"));
    EXPECT_TRUE(ProtectedStringExtension::Contains("MONKAPOW", "KAP"));
    EXPECT_FALSE(ProtectedStringExtension::Contains("MONKAPOW", "kap"));
}

} // namespace
