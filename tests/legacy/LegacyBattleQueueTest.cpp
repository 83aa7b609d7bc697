// The older battle's command queue and what a move queues: the command table, the opening scripts, the turn
// check, skill resolution (hit roll, damage, heal, status, buffers), the special presentations and the
// status step, on a real battle screen between two registry species.
#include "content/species/MonsterDatabase.h"
#include "effects/monster/MonsterAnimation.h"
#include "effects/player/SkillAnimation.h"
#include "engine/random/Random.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "tests/legacy/LegacyBattleFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>

namespace {

using C = BattleCommand;

// %g drops trailing zeros and keeps six significant digits, so 1.0f prints as "1" and 0.6f as
// "0.6". The expected strings in this file and in the tables depend on that form.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A command as the transcriptions write it: the kind, then its wait, amount or effect name.
std::string Short(const BattleCommand& command) {
    // Only the field that decides the kind's effect is written. A test that compares Short texts
    // therefore doesn't see the side of a DAMAGE or the ID of an effect; those are checked on the
    // command itself.
    if (command.type == "WAIT") {
        return "WAIT " + Number(command.time);
    }
    if (command.type == "DAMAGE" || command.type == "HEAL") {
        return command.type + " " + std::to_string(command.amount);
    }
    // An effect without a name stays the bare kind, with no trailing space, so it can be compared
    // with a plain table cell.
    if (command.type == "ANIMATIONENGINE" && !command.name.empty()) {
        return command.type + " " + command.name;
    }
    return command.type;
}

// The longer form, for the opening scripts, where the side, name and ID matter too. Fields that
// are unset are left out, so a table row lists just what the command carries.
std::string Full(const BattleCommand& command) {
    std::string text = command.type;
    if (!command.side.empty()) {
        text += " SIDE=" + command.side;
    }
    if (!command.name.empty()) {
        text += " NAME=" + command.name;
    }
    // The ID is optional rather than zero when absent, so an ID of 0 would still be written.
    if (command.id) {
        text += " ID=" + std::to_string(*command.id);
    }
    // Written for a SUMMON even when it is 0, because position 0 is a real party member and not a
    // missing value.
    if (command.type == "SUMMON") {
        text += " PARTY_INDEX=" + std::to_string(command.partyIndex);
    }
    if (command.type == "WAIT") {
        text += " TIME=" + Number(command.time);
    }
    return text;
}

// The commands still waiting, in the order they will run. Those already run have left the queue,
// so after ExecuteNextCommand this shows where the run stopped.
std::vector<std::string> Queued(const BattleScreenController& battle) {
    std::vector<std::string> out;
    for (const BattleCommand& command : battle.commands.entries) {
        out.push_back(Short(command));
    }
    return out;
}

// Shared setup for the queue tests. Most start from AtFirstTurn, then either push commands and run
// them with ExecuteNextCommand, or call QueueSkill and read what it queued without running it.
class LegacyBattleQueueTest : public LegacyBattleFixture {
protected:
    // A battle at the player's first turn: a level-10 SPROUTI against a level-8 TREEMI.
    BattleScreenController& AtFirstTurn() {
        BattleScreenController& battle = OpenBattle({Monster("SPROUTI", 10)}, {Monster("TREEMI", 8)});
        // A negative result means the turn never came. The queue is then emptied, so a test sees
        // only the commands it causes itself.
        EXPECT_GE(RunUntilTurn(&battle), 0);
        battle.commands.Clear();
        return battle;
    }

    // A damaging skill that always hits, of `element`, without a presentation of its own.
    static SkillDatabaseEntry Strike(const std::string& element = "NORMAL") {
        // Accuracy 100 makes the hit certain whatever the random state, and with a neutral element
        // the damage comes to 5. Tests change single fields from here.
        SkillDatabaseEntry skill;
        skill.id = 2;
        skill.hurtOther = true;
        skill.hurtOtherAccuracy = 100;
        skill.power = 10;
        skill.element = element;
        return skill;
    }

    // Counts the effect objects now under MonsterBase, or 0 when there is no such object. Effects
    // from earlier commands may still be there, so tests compare a count before with one after.
    static int EffectObjects() {
        int count = 0;
        if (engine::GameObject* base = engine::GameObject::Find("MonsterBase")) {
            for (engine::Transform* child : base->transform().children()) {
                count += child->gameObject().GetComponent<SkillAnimation>() != nullptr;
            }
        }
        return count;
    }
};

// Each row gives a command kind, the fields it needs, and "on" or "stop". The command is run with
// a marker behind it, and whether the marker ran tells if the queue moved on.
TEST_F(LegacyBattleQueueTest, EveryCommandKindGoesOnOrStopsAsTranscribed) {
    const auto rows = ReadTranscription("legacy-battle-commands.tsv");
    // Without this count, an empty or shortened table would pass, since the loop would simply
    // check fewer rows.
    ASSERT_EQ(rows.size(), 37u);
    BattleScreenController& battle = AtFirstTurn();
    // Kinds that stop the interpreter but first run the rest of the queue themselves (after their change,
    // or after appending their own script).
    const std::set<std::string> resumesItself = {"MISS", "EXECUTE_SKILL",       "DAMAGE",
                                                 "HEAL", "CHECK_STATUS_EFFECT", "CHECK_TURN"};
    for (const auto& row : rows) {
        BattleCommand command = C::Of(row.cells[0], "FOE");
        // Only the fields the row names are filled in, with values that let the command run. A
        // cell of "-" means the kind needs none.
        for (const std::string& key : SplitCells(row.cells[1], ',')) {
            if (key == "TIME") {
                command.time = 0.5f;
            } else if (key == "SKILL") {
                command.skill = SkillDatabase::get(2);
            } else if (key == "DATA") {
                command.data = SkillBuffer{"ATTACK_UP", 2, false, "SELF", 10};
            } else if (key == "NAME") {
                command.name = "BURN";
            } else if (key == "MODE") {
                command.mode = "CENTER";
            } else {
                // These keys need no work here: the side was given when the command was made and
                // the others keep their defaults. A key outside the list fails, so a new field in
                // the table can't go unnoticed.
                EXPECT_TRUE(key == "SIDE" || key == "PARTY_INDEX" || key == "ID" || key == "AMOUNT" ||
                            key == "DURATION" || key == "-")
                    << "an unknown key " << key << " in " << row.text();
            }
        }
        // Some kinds change whose turn it is, so the flag is kept and put back after the row.
        const bool wasPlayerTurn = battle.playerTurn;
        battle.commands.Clear();
        battle.commands.push(command);
        // A marker that goes on: it runs only when the queue moved on past the command.
        BattleCommand marker = C::Of("REMOVE_BUFFER", "FOE");
        marker.name = "MARKER";
        battle.commands.push(marker);
        // The buffer has to exist before the run, because its absence afterwards is the proof that
        // the marker's REMOVE_BUFFER was reached.
        battle.currentEnemyUnit->ApplyBuffer({"MARKER", 99, false, "SELF", 0});
        battle.ExecuteNextCommand();
        const bool wentOn = !battle.currentEnemyUnit->HasBuffer("MARKER");
        // For these kinds the table says "stop" while the marker has run all the same, so the two
        // facts are checked apart. For the others the marker alone decides.
        if (resumesItself.count(row.cells[0])) {
            EXPECT_EQ(row.cells[2], "stop") << row.text();
            EXPECT_TRUE(wentOn) << "it runs the rest of the queue itself: " << row.text();
        } else {
            EXPECT_EQ(wentOn ? "on" : "stop", row.cells[2]) << row.text();
        }
        // Undo what the stopping kinds opened, so the next row starts from the same turn.
        battle.commands.Clear();
        battle.playerTurn = wasPlayerTurn;
        battle.goingToLose = false;
        // The pointer is cleared along with the object, so a later row starts with no selector
        // open and doesn't destroy this one again.
        if (battle.partySelector) {
            engine::GameObject::Destroy(battle.partySelector.get());
            battle.partySelector = nullptr;
        }
        if (battle.postBattle) {
            engine::GameObject::Destroy(battle.postBattle.get());
            battle.postBattle = nullptr;
        }
    }
}

// Builds the opening queue for a wild and a trainer battle and compares every command with the
// table, in order. QueueOpening is called again on an emptied queue so the whole script can be
// read before anything in it runs.
TEST_F(LegacyBattleQueueTest, OpeningScriptsAsTranscribed) {
    const auto rows = ReadTranscription("legacy-battle-opening.tsv");
    for (const bool trainer : {false, true}) {
        // Has to be set before the battle opens, since opening reads the flag and resets it.
        Core::trainerBattle = trainer;
        // The player's first unit has fainted: the first living one is at position 1.
        BattleScreenController& battle =
            OpenBattle({Monster("SPROUTI", 5, 0), Monster("SPROUTI", 6)}, {Monster("TREEMI", 8)});
        EXPECT_FALSE(Core::trainerBattle) << "the flag is used once";
        battle.commands.Clear();
        // The screen keeps its own copy of the flag, and this one must match for QueueOpening to
        // build the script being compared.
        battle.trainerBattle = trainer;
        battle.QueueOpening();
        std::vector<std::string> expected;
        for (const auto& row : rows) {
            // Both scripts share one table; the first cell says which battle a row belongs to, and
            // the third holds the command in the form Full writes.
            if (row.cells[0] == (trainer ? "trainer" : "wild")) {
                expected.push_back(row.cells[2]);
            }
        }
        std::vector<std::string> queued;
        for (const BattleCommand& command : battle.commands.entries) {
            queued.push_back(Full(command));
        }
        EXPECT_EQ(queued, expected) << (trainer ? "trainer" : "wild");
        battle.commands.Clear();
        // The first battle screen has to be gone before the second pass opens another one, hence
        // the frame run after it.
        engine::GameObject::Destroy(&battle.gameObject());
        RunFrames(1);
    }
}

TEST_F(LegacyBattleQueueTest, AWildEnemyEntersBeforeThePlayerAndPartyIndexZeroCountsAsHavingFoughtIt) {
    BattleScreenController& battle =
        OpenBattle({Monster("SPROUTI", 5, 0), Monster("SPROUTI", 6)}, {Monster("TREEMI", 8)});
    EXPECT_TRUE(battle.currentEnemyUnit);
    EXPECT_FALSE(battle.currentPlayerUnit) << "the player's unit enters after the 1 s wait";
    // The sound belongs to the player's entry, so it must not have been heard while only the enemy
    // is on the field.
    ASSERT_EQ(Heard("MONSTER_SOUNDS/1"), 0);
    RunUntilTurn(&battle);
    EXPECT_EQ(battle.currentPlayerMonsterUnitIndex, 1);
    // Position 1 is the living unit that was summoned. Position 0 is listed as well, although that
    // unit had fainted and never entered.
    EXPECT_EQ(battle.participationTable.Positions(battle.currentEnemyUnit), (std::vector<int>{0, 1}));
    EXPECT_EQ(Heard("MONSTER_SOUNDS/1"), 1) << "the first entry of the battle";
    EXPECT_EQ(Heard("TurnSound"), 1);
}

// Covers four behaviours of ExecuteNextCommand: an empty queue, a run of instant commands, the
// stop at a wait, and an unknown kind.
TEST_F(LegacyBattleQueueTest, TheInterpreterRunsToTheFirstWaitAndReadsKindsInAnyCase) {
    BattleScreenController& battle = AtFirstTurn();
    battle.ExecuteNextCommand();
    EXPECT_EQ(battle.commands.size(), 0) << "an empty queue returns at once";
    battle.commands.push(C::Of("HIDE_INTERFACE"));
    battle.commands.push(C::WithMode("ZOOM", "OUT"));
    battle.commands.push(C::WithMode("CAMERA", "RIGHT"));
    BattleCommand wait = C::Wait(0.4f);
    // Lower case on purpose: the kind must still be recognised as a wait, or it would be dropped
    // as unknown and the timer would not be set.
    wait.type = "wait";
    battle.commands.push(wait);
    battle.commands.push(C::Of("SHOW_PLAYER_STATUS"));
    battle.ExecuteNextCommand();
    // The three commands before the wait and the wait itself have left the queue; the one behind
    // it stays until the timer runs out.
    EXPECT_EQ(Queued(battle), (std::vector<std::string>{"SHOW_PLAYER_STATUS"}));
    EXPECT_FLOAT_EQ(battle.delayTimer, 0.4f);
    EXPECT_FALSE(battle.playerStatusBox->activeSelf());
    // Tests run at 60 frames a second, so 0.4 s is 24 frames, and one more lets the queue resume.
    RunFrames(25);
    EXPECT_TRUE(battle.playerStatusBox->activeSelf()) << "the wait ran down and the queue resumed";
    // An unknown kind is dropped and stops the run.
    battle.commands.push(C::Of("DANCE"));
    battle.commands.push(C::Of("HIDE_PLAYER_STATUS"));
    battle.ExecuteNextCommand();
    // DANCE is gone but the command behind it has not run, which separates "dropped and stopped"
    // from "skipped".
    EXPECT_EQ(Queued(battle), (std::vector<std::string>{"HIDE_PLAYER_STATUS"}));
}

TEST_F(LegacyBattleQueueTest, DamageStopsAtZeroHealStopsAtMaximumAndTheirLabelsComeAfterTheRestOfTheQueue) {
    BattleScreenController& battle = AtFirstTurn();
    Unit& enemy = *battle.currentEnemyUnit;
    Unit& player = *battle.currentPlayerUnit;
    // Only 3 points are missing, so the heal of 40 queued below has to stop at the maximum, just
    // as the damage of 50 more than the enemy has must stop at 0.
    player.hp = player.maxHP - 3;
    const int effects = EffectObjects();
    battle.commands.push(C::WithAmount("DAMAGE", "FOE", enemy.hp + 50));
    battle.commands.push(C::WithAmount("HEAL", "ALLY", 40));
    battle.commands.push(C::Of("HIDE_PLAYER_STATUS"));
    battle.commands.push(C::Wait(1));
    battle.commands.push(C::Of("SHOW_PLAYER_STATUS"));
    battle.ExecuteNextCommand();
    EXPECT_EQ(enemy.hp, 0);
    EXPECT_EQ(player.hp, player.maxHP);
    EXPECT_EQ(Queued(battle), (std::vector<std::string>{"SHOW_PLAYER_STATUS"})) << "the run went on to the wait";
    EXPECT_FALSE(battle.playerStatusBox->activeSelf());
    engine::Transform* label = battle.root->transform().Find("DamageLabel");
    ASSERT_NE(label, nullptr);
    // The first label found is the heal's, although the damage was queued first: each label is
    // made after the rest of the queue has run, so the later command's label comes first. It shows
    // the queued 40, not the 3 points actually restored.
    EXPECT_EQ(LegacyWidgets::LabelOf(&label->gameObject())->text(), "40");
    EXPECT_EQ(EffectObjects(), effects + 1) << "one hit effect for the damage";
    // 50 frames are about 0.83 s, just past the labels' lifetime.
    RunFrames(50);
    EXPECT_EQ(battle.root->transform().Find("DamageLabel"), nullptr) << "labels go after 0.8 s";
}

TEST_F(LegacyBattleQueueTest, ASuppressedHitStaysSuppressedUntilTheNextSkillStarts) {
    BattleScreenController& battle = AtFirstTurn();
    SkillDatabaseEntry quiet = Strike();
    quiet.ignoreHitAnim = true;
    battle.QueueSkill(true, quiet);
    // The flag is set while the skill is being queued, not when its commands run. That is why the
    // test can clear the queue and push bare DAMAGE commands instead.
    EXPECT_TRUE(battle.ignoreNextDamageHitAnimation);
    battle.commands.Clear();
    const int before = EffectObjects();
    // Two rounds, because one would not show whether the first damage uses up the flag.
    for (int i = 0; i < 2; ++i) {
        battle.commands.push(C::WithAmount("DAMAGE", "FOE", 1));
        battle.ExecuteNextCommand();
    }
    EXPECT_EQ(EffectObjects(), before) << "no hit effect for either damage";
    battle.QueueSkill(true, Strike());
    EXPECT_FALSE(battle.ignoreNextDamageHitAnimation);
    battle.commands.Clear();
    battle.commands.push(C::WithAmount("DAMAGE", "FOE", 1));
    battle.ExecuteNextCommand();
    EXPECT_EQ(EffectObjects(), before + 1);
}

// DAMAGE runs the rest of the queue itself, so if each one did so by a nested call, 100000 of them
// would nest 100000 levels deep and exhaust the stack.
TEST_F(LegacyBattleQueueTest, ALongRunOfHitsRunsWithoutDeepeningTheStack) {
    BattleScreenController& battle = AtFirstTurn();
    // Keeps the run from creating an effect object for each of the hits.
    battle.ignoreNextDamageHitAnimation = true;
    battle.currentEnemyUnit->hp = 100000;
    for (int i = 0; i < 100000; ++i) {
        battle.commands.push(C::WithAmount("DAMAGE", "FOE", 1));
    }
    battle.ExecuteNextCommand();
    EXPECT_EQ(battle.commands.size(), 0);
    EXPECT_EQ(battle.currentEnemyUnit->hp, 0);
}

TEST_F(LegacyBattleQueueTest, AnEffectWithoutIdIsMirroredOnThePlayersSideUnlessTheSkillSaysNot) {
    BattleScreenController& battle = AtFirstTurn();
    // Every match overwrites the one before, so the result is the scale of the last effect under
    // MonsterBase, which is the newest. A negative x means it is mirrored.
    const auto lastEffectScale = [] {
        engine::GameObject* base = engine::GameObject::Find("MonsterBase");
        engine::Vector3 scale{};
        for (engine::Transform* child : base->transform().children()) {
            if (child->gameObject().GetComponent<SkillAnimation>()) {
                scale = child->localScale();
            }
        }
        return scale;
    };
    battle.commands.push(C::Effect("ALLY", "CONFUSE"));
    battle.ExecuteNextCommand();
    EXPECT_FLOAT_EQ(lastEffectScale().x, -1.28f);
    // What effect 1 schedules, from an effect object of its own.
    const auto scheduled = [](int id) {
        engine::GameObject* probe = engine::Templates::Instantiate(SkillAnimation::kTemplate);
        probe->GetComponent<SkillAnimation>()->Execute(id, true);
        const std::size_t count = probe->GetComponent<SkillAnimation>()->scheduledSprites.size();
        engine::GameObject::Destroy(probe);
        return count;
    };
    // If both effects scheduled the same number, the comparison below could not tell that effect 1
    // was chosen.
    ASSERT_NE(scheduled(1), scheduled(2)) << "effects 1 and 2 tell apart";
    engine::GameObject* base = engine::GameObject::Find("MonsterBase");
    const SkillAnimation* last = nullptr;
    for (engine::Transform* child : base->transform().children()) {
        if (auto* effect = child->gameObject().GetComponent<SkillAnimation>()) {
            last = effect;
        }
    }
    EXPECT_EQ(last->scheduledSprites.size(), scheduled(1)) << "no ID plays effect 1";
    battle.ignoreMirror = true;
    battle.commands.push(C::Effect("ALLY", "CONFUSE"));
    battle.ExecuteNextCommand();
    EXPECT_FLOAT_EQ(lastEffectScale().x, 1.28f);
    EXPECT_FALSE(battle.ignoreMirror) << "the flag holds for one effect";
    const int before = EffectObjects();
    battle.commands.push(C::Effect("NOBODY", "CONFUSE"));
    battle.ExecuteNextCommand();
    EXPECT_EQ(EffectObjects(), before) << "a side that is neither plays nothing";
}

// CHECK_TURN with no living enemy queues KILL, a wait of 1 s, a wait of 1.5 s and VICTORY.
TEST_F(LegacyBattleQueueTest, TheLastEnemyDownLeadsToTheResultsAboutTwoAndAHalfSecondsLater) {
    BattleScreenController& battle = AtFirstTurn();
    battle.currentEnemyUnit->hp = 0;
    battle.commands.push(C::Of("CHECK_TURN"));
    battle.ExecuteNextCommand();
    EXPECT_EQ(Queued(battle), (std::vector<std::string>{"WAIT 1.5", "VICTORY"})) << "KILL ran, WAIT 1.0 is running";
    const int frames = RunUntil([&] { return static_cast<bool>(battle.postBattle); }, 300);
    // 1.0 s and 1.5 s make 2.5 s, or 150 frames at 60 a second. Two frames either way allow for
    // how each wait is rounded to whole frames.
    EXPECT_GE(frames, 148);
    EXPECT_LE(frames, 152);
    EXPECT_EQ(Heard("BATTLE_FANFARE"), 1);
    EXPECT_FALSE(battle.playerMonster) << "the pictures are gone";
}

TEST_F(LegacyBattleQueueTest, BothSidesDownThePlayerIsHandledFirst) {
    BattleScreenController& battle =
        OpenBattle({Monster("SPROUTI", 10), Monster("SPROUTI", 9)}, {Monster("TREEMI", 8), Monster("TREEMI", 7)});
    RunUntilTurn(&battle);
    battle.commands.Clear();
    battle.currentPlayerUnit->hp = 0;
    battle.currentEnemyUnit->hp = 0;
    // Called directly and not through a queued CHECK_TURN, so that what it queues is still there
    // to be read. Each side has a second living unit, yet only the player's replacement is asked
    // for.
    battle.CheckTurn();
    EXPECT_EQ(Queued(battle), (std::vector<std::string>{"FORCE_PLAYER_REPLACEMENT"}));
}

// DamageAmount starts from 5, multiplies by the effectiveness and drops the fraction: 5 x 1.5 =
// 7.5 gives 7, and 5 x 0.5 = 2.5 gives 2. An effectiveness of 0 still deals 1.
TEST_F(LegacyBattleQueueTest, DamageFollowsElementEffectivenessAndTheUsersElementBuffers) {
    struct Case {
        float effectiveness;
        bool elementUp;
        int amount;
    };
    Unit user;
    // The last three cases carry ELEMENT_UP. It raises a strong hit from 7 to 8 but leaves neutral
    // and weak hits at 5 and 2.
    for (const Case& c : {Case{1.0f, false, 5}, Case{1.5f, false, 7}, Case{0.5f, false, 2}, Case{0.0f, false, 1},
                          Case{1.5f, true, 8}, Case{1.0f, true, 5}, Case{0.5f, true, 2}}) {
        user.RemoveBuffers();
        if (c.elementUp) {
            user.ApplyBuffer({"ELEMENT_UP", 2, false, "SELF", 0});
        }
        EXPECT_EQ(BattleScreenController::DamageAmount(c.effectiveness, user), c.amount)
            << c.effectiveness << (c.elementUp ? " with ELEMENT_UP" : "");
    }
    user.RemoveBuffers();
    user.ApplyBuffer({"ELEMENTAL_UP", 2, false, "SELF", 0});
    EXPECT_EQ(BattleScreenController::DamageAmount(1.5f, user), 7) << "the skill table's spelling gives no bonus";
    // ELEMENTAL_UP is still on the user here, but as it has no effect, the drop from 7 to 6 comes
    // from ELEMENT_DOWN alone.
    user.ApplyBuffer({"ELEMENT_DOWN", 2, false, "SELF", 0});
    EXPECT_EQ(BattleScreenController::DamageAmount(1.5f, user), 6);
}

TEST_F(LegacyBattleQueueTest, TheTargetSpeciesElementChoosesTheEffectiveness) {
    // A species of a known element is registered for the test, so the result doesn't depend on the
    // elements of the shipped species.
    ASSERT_TRUE(MonsterDatabase::createEntry(900, "TESTBLAZE", 50, 100, 12, 3, 0.04f, 0.7f, 0, 0, "TESTBLAZE", 6, 1, 5,
                                             "FIRE"));
    BattleScreenController& battle = AtFirstTurn();
    // Returns -1 when no DAMAGE was queued, which keeps that case apart from a queued DAMAGE 0.
    const auto damageQueued = [&] {
        for (const BattleCommand& command : battle.commands.entries) {
            if (command.type == "DAMAGE") {
                return command.amount;
            }
        }
        return -1;
    };
    // The target's element is looked up by the unit's name when the skill is queued, so renaming
    // the unit in place is enough. WATER against FIRE counts 1.5, hence 7.
    battle.currentEnemyUnit->name = "TESTBLAZE";
    battle.QueueSkill(true, Strike("WATER"));
    EXPECT_EQ(damageQueued(), 7);
    battle.commands.Clear();
    battle.currentEnemyUnit->name = "NOT-IN-THE-REGISTRY";
    battle.QueueSkill(true, Strike("WATER"));
    EXPECT_EQ(damageQueued(), 5) << "an unknown species takes neutral damage";
}

TEST_F(LegacyBattleQueueTest, ABlockedHitStillShowsAndDealsNothing) {
    BattleScreenController& battle = AtFirstTurn();
    battle.currentEnemyUnit->ApplyBuffer({"BLOCK", 2, false, "SELF", 0});
    battle.QueueSkill(true, Strike());
    const std::vector<std::string> queued = Queued(battle);
    const auto hit = std::find(queued.begin(), queued.end(), "HIT");
    ASSERT_NE(hit, queued.end());
    // A block is used up by the hit it stops: its removal is queued before the damage. The 0 lies
    // below the minimum of 1 that DamageAmount gives, so a block is not just a very weak hit.
    EXPECT_EQ(*(hit + 1), "REMOVE_BUFFER");
    EXPECT_EQ(*(hit + 2), "DAMAGE 0");
}

TEST_F(LegacyBattleQueueTest, AccuracyNinetyAgainstEvadeTwentyHitsOnDrawsUpToSeventy) {
    BattleScreenController& battle = AtFirstTurn();
    battle.currentEnemyUnit->ApplyBuffer({"EVADE_UP", 5, false, "SELF", 20});
    SkillDatabaseEntry skill = Strike();
    skill.hurtOtherAccuracy = 90;
    int hits = 0;
    int misses = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        // The generator is seeded twice with the same value: once to look at the draw, and again
        // so that QueueSkill gets the same one. This holds only while the hit roll is the first
        // random number QueueSkill takes.
        engine::Random::InitState(seed);
        const float draw = engine::Random::Range(0.0f, 100.0f);
        engine::Random::InitState(seed);
        battle.commands.Clear();
        battle.QueueSkill(true, skill);
        const std::vector<std::string> queued = Queued(battle);
        const bool hit = std::find(queued.begin(), queued.end(), "HIT") != queued.end();
        // The threshold is 90 - 20 = 70, and a draw of exactly 70 still hits.
        EXPECT_EQ(hit, draw <= 70.0f) << "seed " << seed << " draw " << draw;
        (hit ? hits : misses)++;
    }
    // Makes sure the 40 seeds covered both outcomes; otherwise the loop could pass with a roll
    // that never misses.
    EXPECT_GT(hits, 0);
    EXPECT_GT(misses, 0);
    // Accuracy 0 and 100 both mean a certain hit. Evade 100 would push either threshold to 0 or
    // below, so a hit here shows that evade isn't applied.
    for (const float always : {0.0f, 100.0f}) {
        skill.hurtOtherAccuracy = always;
        battle.currentEnemyUnit->ApplyBuffer({"EVADE_UP", 5, false, "SELF", 100});
        battle.commands.Clear();
        battle.QueueSkill(true, skill);
        const std::vector<std::string> queued = Queued(battle);
        EXPECT_NE(std::find(queued.begin(), queued.end(), "HIT"), queued.end()) << "accuracy " << always;
    }
}

TEST_F(LegacyBattleQueueTest, HealsStatusDurationsAndBuffersQueuedBySkills) {
    BattleScreenController& battle = AtFirstTurn();
    // An odd maximum, so that half of it, 40.5, shows that the fraction is dropped.
    battle.currentPlayerUnit->maxHP = 81;
    struct Heal {
        int constant;
        float percentage;
        int amount;
    };
    // The constant is added to the percentage of the maximum: 10 + 40 = 50. In the last case 1% of
    // 81 is 0.81, which drops to 0, and then no HEAL is queued at all; -1 stands for that.
    for (const Heal& h : {Heal{0, 50, 40}, Heal{10, 50, 50}, Heal{0, 1, -1}}) {
        SkillDatabaseEntry skill;
        skill.healConstant = h.constant;
        skill.healPercentage = h.percentage;
        battle.commands.Clear();
        battle.QueueSkill(true, skill);
        const std::vector<std::string> queued = Queued(battle);
        const auto heal =
            std::find_if(queued.begin(), queued.end(), [](const std::string& c) { return c.rfind("HEAL", 0) == 0; });
        EXPECT_EQ(heal == queued.end() ? -1 : std::stoi(heal->substr(5)), h.amount)
            << h.constant << " + " << h.percentage;
    }
    struct Duration {
        int low;
        int high;
        int turns;
    };
    // The range 0..1 must still give 1 turn, so a status is never inflicted with a duration of 0.
    for (const Duration& d : {Duration{2, 2, 2}, Duration{0, 1, 1}}) {
        SkillDatabaseEntry skill;
        // Spaces and lower case are there on purpose: the queued command must carry the name as
        // "BURN".
        skill.statusEffect = " burn ";
        skill.statusEffectAccuracy = 100;
        skill.statusEffectDurationMin = d.low;
        skill.statusEffectDurationMax = d.high;
        battle.commands.Clear();
        battle.QueueSkill(true, skill);
        const auto inflict = std::find_if(battle.commands.entries.begin(), battle.commands.entries.end(),
                                          [](const BattleCommand& c) { return c.type == "INFLICT_STATUS_EFFECT"; });
        ASSERT_NE(inflict, battle.commands.entries.end());
        EXPECT_EQ(inflict->name, "BURN");
        EXPECT_EQ(inflict->side, "FOE");
        EXPECT_EQ(inflict->duration, d.turns) << d.low << ".." << d.high;
    }
    // A buffer for the user, one for the target, and one given only on a hit of a skill that missed.
    SkillDatabaseEntry skill = Strike();
    // Accuracy 50 against evade 100 gives a threshold of -50, below every draw from 0 to 100, so
    // the skill is sure to miss. Accuracy 100 would not do, because it ignores evade.
    skill.hurtOtherAccuracy = 50;
    battle.currentEnemyUnit->ApplyBuffer({"EVADE_UP", 5, false, "SELF", 100});
    skill.buffers = {
        {"ATTACK_UP", 2, false, "SELF", 10}, {"DEFENSE_DOWN", 2, false, "OTHER", 10}, {"BLOCK", 1, true, "SELF", 0}};
    battle.commands.Clear();
    battle.QueueSkill(true, skill);
    std::vector<std::string> applied;
    for (const BattleCommand& command : battle.commands.entries) {
        if (command.type == "APPLY_BUFFER") {
            applied.push_back(command.side + " " + command.data->type);
        }
    }
    // SELF becomes the user's side and OTHER the target's, here ALLY and FOE as the player moves.
    // Both come through the miss; BLOCK is left out because its third field ties it to a hit.
    EXPECT_EQ(applied, (std::vector<std::string>{"ALLY ATTACK_UP", "FOE DEFENSE_DOWN"}));
}

// Each row gives a skill ID, hit or miss, the commands of its presentation, whether the hit effect
// is suppressed, and the delay before the outcome.
TEST_F(LegacyBattleQueueTest, SpecialPresentationsAsTranscribed) {
    BattleScreenController& battle = AtFirstTurn();
    for (const auto& row : ReadTranscription("legacy-battle-special-skills.tsv")) {
        SkillDatabaseEntry skill = Strike();
        skill.id = std::stoi(row.cells[0]);
        const bool hit = row.cells[1] == "hit";
        // Clears the EVADE_UP left by an earlier miss row, so each row starts from the same
        // target.
        battle.currentEnemyUnit->RemoveBuffers();
        if (!hit) {
            skill.hurtOtherAccuracy = 50;
            battle.currentEnemyUnit->ApplyBuffer({"EVADE_UP", 5, false, "SELF", 100});
        }
        battle.commands.Clear();
        battle.QueueSkill(true, skill);
        const std::vector<std::string> queued = Queued(battle);
        auto at = std::find(queued.begin(), queued.end(), "ATTACK");
        ASSERT_NE(at, queued.end()) << row.text();
        std::vector<std::string> presentation;
        // The presentation is everything after ATTACK up to the last wait before HIT or MISS. The
        // loop looks one entry ahead, so it ends on that wait and leaves it out of the list.
        for (++at; at != queued.end() && *(at + 1) != (hit ? "HIT" : "MISS"); ++at) {
            presentation.push_back(*at);
        }
        ASSERT_NE(at, queued.end()) << row.text();
        const std::vector<std::string> expected =
            row.cells[2] == "-" ? std::vector<std::string>{} : SplitCells(row.cells[2], ',');
        EXPECT_EQ(presentation, expected) << row.text();
        // The last wait is the row's delay plus 0.2 s, but at least 0.001: a delay of 0.4 gives
        // WAIT 0.6, and one of -0.5 gives WAIT 0.001.
        EXPECT_EQ(*at, "WAIT " + Number(std::max(0.001f, std::stof(row.cells[4]) + 0.2f))) << row.text();
        EXPECT_EQ(battle.ignoreNextDamageHitAnimation, row.cells[3] == "yes") << row.text();
        // The effects play on the target with the skill's own ID, for a miss as well as for a hit.
        for (const BattleCommand& command : battle.commands.entries) {
            if (command.type == "ANIMATIONENGINE") {
                EXPECT_EQ(command.side, "FOE") << row.text();
                EXPECT_EQ(command.id, skill.id) << row.text();
            }
        }
    }
}

// Each row gives a status and its duration, the commands it queues, and the duration left
// afterwards, with "-" when the status has ended. Nothing is run, so the unit's HP stays the same
// from row to row.
TEST_F(LegacyBattleQueueTest, StatusStepAsTranscribed) {
    BattleScreenController& battle = AtFirstTurn();
    Unit& unit = *battle.currentPlayerUnit;
    // Fixes the maximum, so the amounts in the table don't depend on the species or its level.
    unit.maxHP = 100;
    for (const auto& row : ReadTranscription("legacy-battle-status-step.tsv")) {
        unit.currentStatusEffect = StatusEffect{row.cells[0], std::stoi(row.cells[1])};
        battle.commands.Clear();
        battle.QueueStatusEffect(true);
        std::vector<std::string> expected =
            row.cells[2] == "-" ? std::vector<std::string>{} : SplitCells(row.cells[2], ',');
        // These two end the step whatever the status, so the table lists only the commands of the
        // status itself.
        expected.push_back("STEP_BUFFERS");
        expected.push_back("CHECK_TURN");
        EXPECT_EQ(Queued(battle), expected) << row.text();
        EXPECT_EQ(unit.currentStatusEffect ? std::to_string(unit.currentStatusEffect->duration) : "-", row.cells[3])
            << row.text();
    }
    unit.currentStatusEffect = StatusEffect{"BURN", 3};
    // A unit with no HP takes no more burn damage, but the buffers and the turn check must still
    // follow or the battle would stop here.
    unit.hp = 0;
    battle.commands.Clear();
    battle.QueueStatusEffect(true);
    EXPECT_EQ(Queued(battle), (std::vector<std::string>{"STEP_BUFFERS", "CHECK_TURN"})) << "a fainted unit";
}

TEST_F(LegacyBattleQueueTest, AFrozenPlayerPaysNothingAndTheEnemyMovesNext) {
    BattleScreenController& battle = AtFirstTurn();
    Unit& player = *battle.currentPlayerUnit;
    player.currentStatusEffect = StatusEffect{"FREEZE", 3};
    player.skills = {2, 0, 0, 0};
    const int stamina = player.mp;
    // A value other than the chosen skill's ID of 2, so that a committed move would show as a
    // change.
    Core::ttts = 7;
    battle.playerSelectedSkillAtIndex(0);
    EXPECT_EQ(player.mp, stamina);
    EXPECT_EQ(Core::ttts, 7) << "nothing was committed";
    EXPECT_FALSE(battle.playerTurn);
    EXPECT_FALSE(battle.skillsCaptureAndMainButtonsActive);
    EXPECT_EQ(Queued(battle), (std::vector<std::string>{"CHECK_TURN"})) << "the freeze effect and hit are running";
    // The freeze step waits 1 s, which is 60 frames, and two more let the turn check run.
    RunFrames(62);
    // The flag tells who moves next, not who is moving: it goes false when the player's move is
    // taken and true again as soon as the enemy's begins.
    EXPECT_TRUE(battle.playerTurn) << "the enemy's turn has begun";
}

TEST_F(LegacyBattleQueueTest, AConfusedUnitMovesOnDrawsFrom51To99) {
    BattleScreenController& battle = AtFirstTurn();
    Unit& player = *battle.currentPlayerUnit;
    player.currentStatusEffect = StatusEffect{"CONFUSE", 3};
    int moved = 0;
    for (int seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        // The upper bound of the integer range is excluded, so draws run from 1 to 99 and a
        // confused unit moves on 49 of the 99 values.
        const int draw = engine::Random::Range(1, 100);
        engine::Random::InitState(seed);
        battle.commands.Clear();
        // Does more than answer: when the unit can't move, it also queues the self-inflicted hit
        // and the turn check. The queue is therefore cleared before each seed.
        const bool moves = battle.CheckIfCanUseSkill(true);
        EXPECT_EQ(moves, draw > 50) << "seed " << seed;
        if (!moves) {
            // The unit hurts itself for an eighth of its maximum HP, with the fraction dropped: a
            // maximum of 30 would lose 3. CHECK_TURN at the end passes the turn on.
            EXPECT_EQ(Queued(battle), (std::vector<std::string>{"WAIT 0.6", "ANIMATIONENGINE CONFUSE",
                                                                "DAMAGE " + std::to_string(player.maxHP / 8), "HIT",
                                                                "WAIT 1", "CHECK_TURN"}));
        }
        moved += moves;
    }
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, 30);
}

TEST_F(LegacyBattleQueueTest, TheEnemyRepeatsThePlayersLastSkillWithoutPaying) {
    BattleScreenController& battle = AtFirstTurn();
    Unit& player = *battle.currentPlayerUnit;
    const SkillDatabase::Entry skill = SkillDatabase::get(player.skills[0]);
    ASSERT_TRUE(skill);
    const int stamina = player.mp;
    const int enemyStamina = battle.currentEnemyUnit->mp;
    battle.playerSelectedSkillAtIndex(0);
    EXPECT_EQ(player.mp, stamina - skill->cost);
    // The skill's ID is stored here when the player commits a move, and the enemy's move then
    // takes its skill from it.
    EXPECT_EQ(Core::ttts, skill->id);
    // Both moves have to play out in full before the player's turn returns, so up to 30 s are
    // allowed.
    ASSERT_GE(RunUntilTurn(&battle, 1800), 0);
    EXPECT_EQ(battle.currentEnemyUnit->mp, enemyStamina);
    EXPECT_EQ(LegacyWidgets::LabelOf(battle.commentaryLabel.get())->text(), skill->getName())
        << "the enemy used the same skill";
}

TEST_F(LegacyBattleQueueTest, AnEnemyWithoutASkillRecordPassesItsTurn) {
    BattleScreenController& battle = AtFirstTurn();
    // No skill has this ID, so the enemy's lookup finds nothing. The battle must then hand the
    // turn back instead of waiting for a move.
    Core::ttts = 9999;
    // With the flag false, the turn check starts the enemy's move.
    battle.playerTurn = false;
    battle.commands.push(C::Of("CHECK_TURN"));
    battle.ExecuteNextCommand();
    EXPECT_GE(RunUntilTurn(&battle, 120), 0);
}

TEST_F(LegacyBattleQueueTest, APartyWithoutALivingUnitEndsAtTheTurnCheck) {
    BattleScreenController& battle = OpenBattle({Monster("SPROUTI", 5, 0)}, {Monster("TREEMI", 8)});
    // Over 3 s, enough for the opening to run through to its turn check. No unit could be
    // summoned, so the check has to cope with an empty player side.
    RunFrames(200);
    EXPECT_FALSE(battle.currentPlayerUnit);
    EXPECT_TRUE(battle.goingToLose);
}

TEST_F(LegacyBattleQueueTest, NewStyleSpeciesGetAFixedSmallerSize) {
    BattleScreenController& battle = AtFirstTurn();
    auto unit = std::make_shared<Unit>();
    unit->name = "NEWCOMER";
    battle.SummonMonster(unit, true);
    // The fixed size is 1 - 0.27 = 0.73 of the normal front scale.
    EXPECT_FLOAT_EQ(battle.extraMasterScale, -0.27f);
    EXPECT_EQ(BattleScreenController::frontScale, (engine::Vector3{0.73f, 0.73f, 0.73f}));
    // This name also begins with NEW but must not get the fixed size.
    unit->name = "NEWANGALO";
    battle.SummonMonster(unit, true);
    EXPECT_FLOAT_EQ(battle.extraMasterScale, 0.0f) << "no reference width and no frames: the normal size";
    // A registry species is scaled so that its first idle frame is as wide as its reference width.
    battle.SummonMonster(VelkSaveData::current->playerParty.units[0], true);
    const auto row = MonsterDisplacements::Get("SPROUTI");
    const float width = battle.playerMonster->GetComponent<MonsterAnimation>()->idleSprites->front()->Size().x;
    // Without a reference width the species would get the normal size and the ratio below would
    // not apply.
    ASSERT_GT((*row)[4], 0);
    // extraMasterScale is the part to add to the normal scale: a reference width of 120 over a
    // frame 100 wide gives 0.2, and the back scale becomes 1.48, with x negative because the
    // picture is mirrored.
    EXPECT_FLOAT_EQ(battle.extraMasterScale, static_cast<float>((*row)[4]) / width - 1.0f);
    EXPECT_EQ(BattleScreenController::backScale,
              (engine::Vector3{-1.28f - battle.extraMasterScale, 1.28f + battle.extraMasterScale,
                               1.28f + battle.extraMasterScale}));
    EXPECT_EQ(battle.playerMonster->transform().localScale(), BattleScreenController::backScale);
}

// Of a species' displacement row, columns 0 and 1 are the offset on the player's side and 2 and 3
// the one on the enemy's side. The speed row holds idle, attack and hit, in that order.
TEST_F(LegacyBattleQueueTest, TuningHooksReadTheSpeciesTables) {
    BattleScreenController& battle = AtFirstTurn();
    const auto player = MonsterDisplacements::Get("SPROUTI");
    const auto enemy = MonsterDisplacements::Get("TREEMI");
    EXPECT_EQ(battle.PlayerMonsterDisplacementVector(),
              (engine::Vector3{static_cast<float>((*player)[0]), static_cast<float>((*player)[1]), 0}));
    EXPECT_EQ(battle.EnemyMonsterDisplacementVector(),
              (engine::Vector3{static_cast<float>((*enemy)[2]), static_cast<float>((*enemy)[3]), 0}));
    // The offset is added to the stored starting position, not to wherever the picture is at the
    // moment, so applying it again would not make it drift.
    EXPECT_EQ(battle.enemyMonster->transform().localPosition(),
              battle.originalEnemyMonsterPosition + battle.EnemyMonsterDisplacementVector());
    const auto speeds = MonsterAnimationSpeeds::Get("TREEMI");
    struct Speed {
        const char* type;
        float value;
    };
    // Spaces and letter case in the type are ignored, and an unknown type gives 0.
    for (const Speed& s : {Speed{" idle ", (*speeds)[0]}, Speed{"Attack", (*speeds)[1]}, Speed{"HIT", (*speeds)[2]},
                           Speed{"DANCE", 0.0f}}) {
        EXPECT_FLOAT_EQ(battle.GetEnemyMonsterAnimationSpeed(s.type), s.value) << s.type;
    }
    EXPECT_FLOAT_EQ(battle.enemyMonster->GetComponent<MonsterAnimation>()->hitDelay, (*speeds)[2]);
    const engine::Vector2 frame = battle.GetMonsterFrameDimensions(true);
    const auto& texture = *battle.playerMonster->GetComponent<MonsterAnimation>()->idleSprites->front()->GetTexture();
    // The scaled size is cut to whole pixels: a width of 101 with an extra scale of 0.25 is 126.25
    // and gives 126.
    EXPECT_EQ(frame.x, static_cast<int>(texture.Width() + battle.extraMasterScale * texture.Width()));
    // Without the enemy unit its offset falls back to zero, and even the player's speed reads 0
    // although the player's unit is still there.
    battle.currentEnemyUnit = nullptr;
    EXPECT_EQ(battle.EnemyMonsterDisplacementVector(), (engine::Vector3{}));
    EXPECT_FLOAT_EQ(battle.GetPlayerMonsterAnimationSpeed("IDLE"), 0.0f) << "both units are needed";
}

} // namespace
