// The duel's rules apart from the scene: one move resolved from the skill, the two units and the dice, and
// the statuses between moves. Both players of a duel resolve each move on their own machine (one as its
// own move, one as the opponent's) and the server replays it: the same dice must give bit-identical
// outcomes whichever side resolves.
#include "combat/MoveResolver.h"

#include "combat/ElementsTable.h"
#include "combat/MoveDice.h"
#include "combat/SharedDice.h"
#include "combat/StatusRules.h"
#include "content/skills/SkillDatabase.h"
#include "content/skills/SkillKind.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/UnitFactory.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

class MoveResolverTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, as the databases are static and the tests only read them. The
    // content root is set first so that the loads can find their documents.
    static void SetUpTestSuite() {
        engine::Resources::SetRoots({VELK_ASSETS_DIR});
        SkillDatabase::load();
        VelkMonstersMetadata::Load();
        ElementsTable::Load();
    }

    // Overwrites hp and mp with round figures so that expected values do not hang on the species'
    // own stats. The unit is returned as a copy, so a test can change it without affecting
    // another.
    static Unit Fighter(const std::string& species) {
        std::shared_ptr<Unit> unit = UnitFactory::CreateUnit(species, 30, 0);
        EXPECT_NE(unit, nullptr);
        unit->hp = unit->maxHP = 400;
        unit->mp = unit->maxMP = 100;
        return *unit;
    }

    // Fixed values, in order, for one move.
    class ScriptedDice : public MoveDice {
    public:
        explicit ScriptedDice(std::vector<float> values) : values_(std::move(values)) {}
        // Ignores the requested range and truncates the scripted float, so a test can feed in any
        // whole number, even one the real dice would not roll.
        int Integer(std::string_view what, int, int) override { return static_cast<int>(Next(what)); }
        float Real(std::string_view what, float, float) override { return Next(what); }
        std::vector<std::string> drawn;

    private:
        // The name is recorded first, which makes the new size minus one the index of this draw. A
        // draw beyond the script makes at() throw and fails the test, so a resolver that draws too
        // often cannot pass unnoticed.
        float Next(std::string_view what) {
            drawn.emplace_back(what);
            return values_.at(drawn.size() - 1);
        }
        std::vector<float> values_;
    };
};

// Stricter than ==, which treats 0.0 and -0.0 as equal although their bits differ.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameUnit(const Unit& a, const Unit& b, const std::string& where) {
    EXPECT_EQ(a.hp, b.hp) << where;
    EXPECT_EQ(a.mp, b.mp) << where;
    EXPECT_EQ(a.currentStatusEffect.has_value(), b.currentStatusEffect.has_value()) << where;
    // The details are compared only when both units have a status, since reading an empty optional
    // is undefined. A status on one side only has already been reported by the line above.
    if (a.currentStatusEffect && b.currentStatusEffect) {
        EXPECT_EQ(a.currentStatusEffect->name, b.currentStatusEffect->name) << where;
        EXPECT_EQ(a.currentStatusEffect->duration, b.currentStatusEffect->duration) << where;
    }
    EXPECT_EQ(a.buffers, b.buffers) << where;
}

TEST_F(MoveResolverTest, TheSameDiceGiveTheSameOutcomeOnBothSidesForEverySkillAndStatus) {
    // The empty string stands for a target without a status.
    const std::array<const char*, 8> statuses = {"",     "SLEEP",   "PARALYZE", "FREEZE",
                                                 "BIND", "CONFUSE", "POISON",   "BURN"};
    std::set<SkillKind> kinds;
    std::set<std::string> paths;
    const std::int32_t seed = 424242;
    for (int id = 1; id <= SkillDatabase::count(); ++id) {
        const SkillDatabase::Entry skill = SkillDatabase::get(id);
        ASSERT_NE(skill, nullptr) << id;
        kinds.insert(kindOf(*skill));
        for (const char* status : statuses) {
            // Visits ten nonces: 1, 12, 23, 34, 45, 56, 67, 78, 89 and 100. The special cases
            // below name 34, 56 and 89, so another start or step could skip them and leave their
            // buffers untested.
            for (int nonce = 1; nonce <= 100; nonce += 11) {
                Unit source = Fighter("GNOB");
                Unit target = Fighter("HOBYN");
                if (*status) {
                    target.currentStatusEffect = StatusEffect{status, 3};
                }
                if (nonce == 56) {
                    source.ApplyBuffer({"ACCURACY_DOWN", 2, false, "SELF", 60});
                }
                if (nonce == 34 || nonce == 89) {
                    target.ApplyBuffer({"BLOCK", 2, false, "SELF", 100});
                    source.ApplyBuffer({"ATTACK_UP", 2, false, "SELF", 30});
                }
                const std::string where =
                    "skill " + std::to_string(id) + " on " + status + " at " + std::to_string(nonce);
                // The mover's own game, the opponent's game and a replay, each with its own dice.
                SharedDice moverDice(seed, nonce);
                SharedDice opponentDice(seed, nonce);
                // The local generator is put in a different state before each call, nonce * 7 here
                // and nonce * 13 below. A draw taken from it by mistake would therefore tend to
                // make the two outcomes differ.
                engine::Random::InitState(nonce * 7); // the local generator plays no part online
                const MoveOutcome mover =
                    MoveResolver::Resolve(*skill, source, target, {true, true, false, false}, moverDice);
                engine::Random::InitState(nonce * 13);
                // Only the first flag differs from the mover's call, so the comparison shows that
                // it has no influence on the outcome. Both calls get the same source and target,
                // so Resolve must leave them unchanged.
                const MoveOutcome opponent =
                    MoveResolver::Resolve(*skill, source, target, {false, true, false, false}, opponentDice);
                EXPECT_EQ(mover.landed, opponent.landed) << where;
                EXPECT_EQ(mover.damage, opponent.damage) << where;
                EXPECT_TRUE(SameBits(mover.element, opponent.element)) << where;
                EXPECT_EQ(mover.blocked, opponent.blocked) << where;
                EXPECT_EQ(mover.wakesTarget, opponent.wakesTarget) << where;
                EXPECT_EQ(mover.healing, opponent.healing) << where;
                EXPECT_EQ(mover.statusInflicted, opponent.statusInflicted) << where;
                EXPECT_EQ(mover.status.name, opponent.status.name) << where;
                EXPECT_EQ(mover.status.duration, opponent.status.duration) << where;
                EXPECT_EQ(mover.buffersGranted, opponent.buffersGranted) << where;
                // ApplyAll changes the units it is given, so each side works on its own pair of
                // copies.
                Unit moverSource = source, moverTarget = target, opponentSource = source, opponentTarget = target;
                MoveResolver::ApplyAll(*skill, mover, moverSource, moverTarget);
                MoveResolver::ApplyAll(*skill, opponent, opponentSource, opponentTarget);
                ExpectSameUnit(moverSource, opponentSource, where + " (source)");
                ExpectSameUnit(moverTarget, opponentTarget, where + " (target)");

                // Notes which branches the loops really reached. The mover's outcome is enough, as
                // it has just been compared with the opponent's.
                paths.insert(mover.landed ? "hit" : "miss");
                if (mover.blocked)
                    paths.insert("blocked");
                if (mover.wakesTarget)
                    paths.insert("woke");
                if (mover.statusInflicted)
                    paths.insert("status");
                if (mover.statusTried && !mover.statusInflicted)
                    paths.insert("status failed");
                if (mover.healing > 0)
                    paths.insert(mover.healsStamina ? "stamina" : "heal");
                if (mover.buffersGranted && !skill->buffers.empty())
                    paths.insert("buffers");
            }
        }
    }
    // Guards against an empty success: if the skill data or the chosen nonces stopped reaching a
    // kind or a path, the two sides would still agree, but less would have been compared.
    EXPECT_EQ(kinds.size(), 6u);
    const std::set<std::string> all = {"hit",           "miss", "blocked", "woke",   "status",
                                       "status failed", "heal", "stamina", "buffers"};
    EXPECT_EQ(paths, all);
}

TEST_F(MoveResolverTest, AMoveFollowsTheRulesDrawByDraw) {
    // A damaging skill that may miss and inflicts a status; its draws come in the rules' order.
    const SkillDatabase::Entry skill = [] {
        for (int id = 1; id <= SkillDatabase::count(); ++id) {
            const SkillDatabase::Entry s = SkillDatabase::get(id);
            // Accuracy strictly between 0 and 100 makes the hit roll matter: in the cases below a
            // roll of 0.0 lands and 99.9 misses. The status must depend on the hit, or a miss
            // would not rule it out.
            if (s->hurtOther && s->power > 0 && s->hurtOtherAccuracy > 0 && s->hurtOtherAccuracy < 100 &&
                !s->statusEffect.empty() && s->statusEffectDependsOnTargetHit) {
                return s;
            }
        }
        // An empty entry means that no skill qualifies, and the assertion below then stops the
        // test before it is dereferenced.
        return SkillDatabase::Entry();
    }();
    ASSERT_NE(skill, nullptr);
    Unit source = Fighter("GNOB");
    Unit target = Fighter("HOBYN");
    struct Case {
        const char* what;
        const char* targetStatus;
        bool online;
        std::vector<float> dice;
        bool landed;
        bool inflicted;
        int duration;
    };
    // The scripts also fix how many draws a move takes. A miss ends after the hit roll; a landed
    // move draws a second value and then the status roll; only a status that takes hold draws a
    // duration. Online the duration roll of 1 gives 3 turns. Offline the roll of 5 is still drawn,
    // but the status lasts 2.
    const std::vector<Case> cases = {
        {"a roll above the accuracy misses, and no status is tried", "", true, {99.9f}, false, false, 0},
        {"a paralysed target is always hit", "PARALYZE", true, {99.9f, 1.0f, 0, 1}, true, true, 3},
        {"an asleep target is always hit", "SLEEP", true, {99.9f, 1.0f, 0, 1}, true, true, 3},
        {"a frozen target is always hit", "FREEZE", true, {99.9f, 1.0f, 0, 1}, true, true, 3},
        {"a status roll above the chance fails", "", true, {0.0f, 1.0f, 99}, true, false, 0},
        {"offline a status lasts two turns", "", false, {0.0f, 1.0f, 0, 5}, true, true, 2},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, because ApplyAll puts the inflicted status on it.
        Unit t = target;
        if (*c.targetStatus) {
            t.currentStatusEffect = StatusEffect{c.targetStatus, 2};
        }
        ScriptedDice dice(c.dice);
        const MoveOutcome outcome = MoveResolver::Resolve(*skill, source, t, {true, c.online, false, false}, dice);
        EXPECT_EQ(outcome.landed, c.landed) << c.what;
        EXPECT_EQ(outcome.statusInflicted, c.inflicted) << c.what;
        // Catches a resolver that draws too little; drawing too much already throws in
        // ScriptedDice. The count matters because a skipped draw would shift every later value of
        // the sequence.
        EXPECT_EQ(dice.drawn.size(), c.dice.size()) << c.what;
        if (c.inflicted) {
            EXPECT_EQ(outcome.status.duration, c.duration) << c.what;
            MoveResolver::ApplyAll(*skill, outcome, source, t);
            // Holds for the targets that started paralysed, asleep or frozen too: the new status
            // takes the place of the old one.
            EXPECT_EQ(t.currentStatusEffect->name, skill->statusEffect) << c.what;
        }
        if (c.landed) {
            EXPECT_GT(outcome.damage, 0) << c.what;
        }
    }
}

TEST_F(MoveResolverTest, BlockSleepAndStaminaHealing) {
    const SkillDatabase::Entry hit = SkillDatabase::get(1);
    ASSERT_TRUE(hit->hurtOther && hit->power > 0);
    Unit source = Fighter("GNOB");
    Unit target = Fighter("HOBYN");
    target.ApplyBuffer({"BLOCK", 3, false, "SELF", 100});
    // Besides setting up the waking, sleep makes the hit certain, so the test does not depend on
    // what seed 7 rolls for accuracy.
    target.currentStatusEffect = StatusEffect{"SLEEP", 2};
    SharedDice dice(7, 1);
    const MoveOutcome outcome = MoveResolver::Resolve(*hit, source, target, {true, true, false, false}, dice);
    ASSERT_TRUE(outcome.landed);
    EXPECT_TRUE(outcome.blocked);
    // Even a block of 100 lets one point through, so a landed hit is never entirely without damage
    // here: 400 becomes 399 below.
    EXPECT_EQ(outcome.damage, 1);
    EXPECT_TRUE(outcome.wakesTarget);
    EXPECT_FALSE(MoveResolver::ApplyAll(*hit, outcome, source, target));
    EXPECT_EQ(target.hp, 399);
    // The block was given a duration of 3, yet a single blocked hit uses it up. The same hit ends
    // the sleep that had 2 left.
    EXPECT_FALSE(target.HasBuffer("BLOCK"));
    EXPECT_FALSE(target.currentStatusEffect.has_value());

    const SkillDatabase::Entry stamina = SkillDatabase::get(MoveResolver::kStaminaHealSkill);
    // Leaves room for only 10 points, so a larger healing amount has to be cut off at maxMP.
    source.mp = 90;
    SharedDice more(7, 1);
    const MoveOutcome healed = MoveResolver::Resolve(*stamina, source, target, {true, true, false, false}, more);
    EXPECT_TRUE(healed.healsStamina);
    MoveResolver::ApplyAll(*stamina, healed, source, target);
    EXPECT_EQ(source.mp, 100) << "healing stops at the maximum";
    EXPECT_EQ(source.hp, 400);
}

TEST_F(MoveResolverTest, StatusesBetweenMoves) {
    struct Case {
        const char* status;
        bool blocks;
        int tick;          // trying to move, online
        int tickNotMoving; // online, not trying to move
    };
    // maxHP 400: a sixth is 66, a seventh 57.
    const std::array<Case, 7> cases{{
        {"SLEEP", true, 0, 0},
        {"PARALYZE", true, 0, 0},
        {"FREEZE", true, 0, 0},
        {"BIND", true, 0, 0},
        {"CONFUSE", true, 66, 0},
        {"POISON", false, 57, 57},
        {"BURN", false, 57, 57},
    }};
    for (const Case& c : cases) {
        Unit unit = Fighter("GNOB");
        unit.currentStatusEffect = StatusEffect{c.status, 2};
        EXPECT_EQ(StatusRules::BlocksMove(unit), c.blocks) << c.status;
        EXPECT_EQ(StatusRules::TickDamage(unit, true, true), c.tick) << c.status;
        EXPECT_EQ(StatusRules::TickDamage(unit, false, true), c.tickNotMoving) << c.status;
        // Offline the moving flag makes no difference, so a confused unit takes its 66 even when
        // it does not try to move.
        EXPECT_EQ(StatusRules::TickDamage(unit, false, false), c.tick) << c.status << " offline";
        // With a duration of 2 the first step leaves the status in place and returns true. The
        // second uses it up, returns false and removes the status from the unit.
        EXPECT_TRUE(StatusRules::StepDuration(unit)) << c.status;
        EXPECT_FALSE(StatusRules::StepDuration(unit)) << c.status;
        EXPECT_FALSE(unit.currentStatusEffect.has_value()) << c.status;
    }
    Unit big = Fighter("GNOB");
    big.hp = big.maxHP = 5000;
    big.currentStatusEffect = StatusEffect{"POISON", 2};
    // A seventh of 5000 would be 714, so the cap decides.
    EXPECT_EQ(StatusRules::TickDamage(big, true, true), 300) << "a tick takes at most 300";
    // The tick is taken from maxHP, not from what is left: a seventh of 10 would be 1 and leave
    // the unit standing. The 300 points exceed the remaining 10, and hp stops at 0 instead of
    // going negative.
    big.hp = 10;
    EXPECT_TRUE(StatusRules::ApplyTick(big, true, true));
    EXPECT_EQ(big.hp, 0);
    // A unit without a status must be accepted by these calls and come out free to move and
    // unhurt.
    Unit none = Fighter("GNOB");
    EXPECT_FALSE(StatusRules::BlocksMove(none));
    EXPECT_EQ(StatusRules::TickDamage(none, true, true), 0);
}

} // namespace
