// Moves, status ticks and the turn cycle of an offline battle, fought headless through the battle's own
// buttons with named seeds.
#include "battle/BattleDice.h"
#include "battle/VelkGameOver.h"
#include "content/skills/SkillDatabase.h"
#include "core/model/Inventory.h"
#include "engine/core/SceneManager.h"
#include "engine/random/Random.h"
#include "tests/battle/BattleFixture.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Fights offline battles by pressing the battle's buttons and stepping frames, then judges them by
// the random draws they made and the state they left. An observer on the dice appends each draw to
// one list, stamped with the battle time. A "NONCE" draw stands for one move, so counting those
// draws counts moves and their times measure the pauses between them. A test sets both parties
// first, then opens the battle, and as a rule waits until the player may act before it presses a
// button.
class BattleTurnsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The observer is a static that outlives the test and captures `this`, so TearDown has to
        // clear it before the fixture and its list are gone.
        BattleDice::observer = [this](std::string_view what, std::string_view from, float value) {
            // The names arrive as string views and are copied into strings here, because the list
            // is read long after the draw's call has returned.
            draws.push_back({std::string(what), std::string(from), value, BattleTime()});
        };
    }
    // gtest runs this even after a failed ASSERT, so the desktop edition chosen by one test cannot
    // leak into the next, and the observer is gone before the base fixture is taken down.
    void TearDown() override {
        BattleDice::observer = nullptr;
        edition.Select(false);
        BattleFixture::TearDown();
    }

    // One random draw: what it decided, where the number came from, its value, and the battle time
    // at which it was made.
    struct Draw {
        std::string what;
        std::string from;
        float value;
        float at;
    };
    // Kept in the order of drawing. gtest builds a new fixture for each test, so the list starts
    // empty; a test that cares about a single move clears it just before that move.
    std::vector<Draw> draws;

    // Filters the list anew on each call: the size is the number of moves so far and the last
    // element is the time of the latest one. After the player's move and the enemy's answer it
    // holds two times.
    std::vector<float> NonceTimes() const {
        std::vector<float> times;
        for (const Draw& d : draws) {
            if (d.what == "NONCE") {
                times.push_back(d.at);
            }
        }
        return times;
    }
};

TEST_F(BattleTurnsTest, SeededDuelAlternatesTurnsToVictory) {
    // Seed 1517: the player's strong unit beats a two-unit wild party; every turn hands over exactly once.
    const int hit = PlainHit();
    SetParty({Fighter("GNOB", 20, hit, 200, 60, 40)});
    SetEnemies({Fighter("HOBYN", 20, hit, 60, 20, 30), Fighter("PLATYFOO", 20, hit, 60, 20, 30)});
    // Seeded before the battle opens, so draws made during the opening come from the same sequence
    // and the whole duel repeats.
    engine::Random::InitState(1517);
    VelkBattle& b = OpenBattle();
    std::vector<char> order; // 'P' a player's move, 'E' an enemy's, '|' the boxes coming back
    bool victory = false;
    bool switchAtVictory = false;
    // The limit is 7200 frames, two minutes at 60 a second; a battle that gets stuck leaves the
    // loop and fails at the assertion below instead of hanging the run.
    for (int frame = 0; frame < 60 * 120 && !victory; ++frame) {
        // Taken before the press, because a move can draw its nonce inside the button call, before
        // the next frame runs.
        const std::size_t before = draws.size();
        if (PlayerMayAct()) {
            // The mark goes in before the press, so that the nonce of this very move finds it as
            // the last entry and is counted as the player's.
            order.push_back('|');
            b.SkillButtonPressed(0);
            // The press itself must close the player's turn, without waiting for a frame.
            EXPECT_FALSE(PlayerMayAct());
        }
        RunFrames(1);
        for (std::size_t i = before; i < draws.size(); ++i) {
            if (draws[i].what == "NONCE") {
                // A nonce directly after '|' belongs to the player, every other one to the enemy.
                // A press followed by the enemy's answer, with the boxes then coming back, is
                // recorded as '|', 'P', 'E', '|'.
                order.push_back(order.empty() || order.back() != '|' ? 'E' : 'P');
            }
        }
        victory = Shown(b.postBattleScreen);
        // Read in the same frame as the screen, and the loop stops at victory, so the value that
        // remains tells whether the switch was already on when the victory screen appeared.
        switchAtVictory = VelkSaveData::current->GetGlobalSwitch(VelkBattle::kBattleWonSwitch);
    }
    ASSERT_TRUE(victory);
    EXPECT_TRUE(switchAtVictory);
    // Every enemy move is answered by exactly one return of the boxes, and never two moves of a side in a row.
    for (std::size_t i = 1; i < order.size(); ++i) {
        // A player's move that ran twice would also show up here: its second nonce is booked as
        // 'E', and the enemy's real answer then makes two in a row.
        EXPECT_FALSE(order[i] == 'E' && order[i - 1] == 'E') << "two enemy moves in a row at " << i;
        EXPECT_FALSE(order[i] == '|' && order[i - 1] == '|') << "two player turns without a move at " << i;
    }
    // There are two enemies to bring down one after the other, so a win with fewer than two
    // player's moves would mean that the moves were not counted properly.
    EXPECT_GE(std::count(order.begin(), order.end(), 'P'), 2);
    EXPECT_EQ(b.coinsToEarn >= 260 && b.coinsToEarn <= 558, true) << b.coinsToEarn;
}

TEST_F(BattleTurnsTest, BlockTakesTheNextHitAsOneAndIsUsedUpButNotByAMiss) {
    const int hit = PlainHit();
    // The accuracy must lie strictly between 0 and 100, so that the skill really rolls and can
    // miss; with no status effect and no buffers, nothing but the hit itself is left to observe.
    const int chancy = FindSkill([](const SkillDatabaseEntry& s) {
        return s.hurtOther && s.power > 0 && s.hurtOtherAccuracy > 0 && s.hurtOtherAccuracy < 100 &&
               s.statusEffect.empty() && s.buffers.empty() && !s.jump && s.cost <= 10;
    });
    std::shared_ptr<Unit> player = Fighter("GNOB", 20, chancy, 200, 60, 40);
    // Button 0 is the move meant to miss and button 1 the plain hit, so both halves of the test
    // run in one battle with the same units.
    player->skills[1] = hit;
    std::shared_ptr<Unit> enemy = Fighter("HOBYN", 20, hit, 500, 20, 30);
    SetParty({player});
    SetEnemies({enemy});
    VelkBattle& b = OpenBattle();
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 3));
    enemy->ApplyBuffer({"BLOCK", 100, false, "SELF", 100});
    // A miss (the accuracy held far below any roll) leaves the block in place.
    player->ApplyBuffer({"ACCURACY_DOWN", 100, false, "SELF", 1000});
    b.SkillButtonPressed(0);
    // Checked before any frame runs: the fate of the block is settled in the press, while the hit
    // points are read later, when the move has played out.
    EXPECT_TRUE(enemy->HasBuffer("BLOCK"));
    RunSeconds(3);
    EXPECT_EQ(enemy->hp, 500);
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 10));
    b.SkillButtonPressed(1);
    // Spent at the press as well, although the lost hit point is only checked after 2.5 seconds.
    EXPECT_FALSE(enemy->HasBuffer("BLOCK"));
    RunSeconds(2.5f);
    // The full 500 less 1: the blocked hit still lands, but takes a single point.
    EXPECT_EQ(enemy->hp, 499);
}

// Both sides have 900 hit points, so the repeated hits do not end the battle before every sleep
// has been observed.
TEST_F(BattleTurnsTest, SleepEndsWhenHitAndTwoTurnSleepCostsThePlayerOneMoveAndTheEnemyTwo) {
    const int hit = PlainHit();
    std::shared_ptr<Unit> player = Fighter("GNOB", 20, hit, 900, 10, 900);
    std::shared_ptr<Unit> enemy = Fighter("HOBYN", 20, hit, 900, 10, 900);
    SetParty({player});
    SetEnemies({enemy});
    VelkBattle& b = OpenBattle();
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 3));

    // The player's move puts the enemy to sleep for two turns, as an inflicting skill would; the player
    // then rests (a hit would wake it): the enemy misses two moves and moves at the third.
    b.SkillButtonPressed(0);
    // Written straight after the press, while the enemy has not yet answered, so that its very
    // next move is the first one lost.
    enemy->currentStatusEffect = StatusEffect{"SLEEP", 2};
    for (int turn = 0; turn < 2; ++turn) {
        ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 12));
        // The one nonce is the player's opening hit. The count is still 1 on the second pass,
        // which also shows that a rest draws no nonce.
        EXPECT_EQ(NonceTimes().size(), 1u) << "the sleeping enemy moved before rest " << turn + 1;
        b.RestingYesPressed();
    }
    // Since the rests add nothing to the list, the second nonce can only be the enemy's, made at
    // its third chance.
    ASSERT_TRUE(RunUntil([&] { return NonceTimes().size() == 2; }, 12));
    EXPECT_FALSE(enemy->currentStatusEffect.has_value());

    // Nine turns are far more than pass before the next hit, so the sleep cannot simply run out;
    // if it is gone right after the press, the hit ended it.
    enemy->currentStatusEffect = StatusEffect{"SLEEP", 9};
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 12));
    b.SkillButtonPressed(0);
    EXPECT_FALSE(enemy->currentStatusEffect.has_value());

    // The enemy's move puts the player to sleep for two turns: exactly one press is blocked.
    const std::size_t seen = NonceTimes().size();
    ASSERT_TRUE(RunUntil([&] { return NonceTimes().size() == seen + 1; }, 12));
    // Set only after the enemy has moved, so that the sleep meets the player's next press and not
    // this enemy's turn.
    player->currentStatusEffect = StatusEffect{"SLEEP", 2};
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 12));
    // The blocked press must leave this count alone yet still use up the turn. The enemy's move
    // then makes it one more and the player's next press, now awake, two more.
    const std::size_t beforeBlocked = NonceTimes().size();
    b.SkillButtonPressed(0);
    EXPECT_EQ(NonceTimes().size(), beforeBlocked) << "a sleeping unit moved";
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 14));
    EXPECT_FALSE(player->currentStatusEffect.has_value());
    b.SkillButtonPressed(0);
    EXPECT_EQ(NonceTimes().size(), beforeBlocked + 2) << "the enemy's move and then the player's";
}

TEST_F(BattleTurnsTest, OneSeededMoveDrawsInTheOrderOfTheRules) {
    // Seed 2024: a hurting skill that rolls for accuracy and may inflict a status, offline.
    const int skill = FindSkill([](const SkillDatabaseEntry& s) {
        return s.hurtOther && s.power > 0 && s.hurtOtherAccuracy > 0 && s.hurtOtherAccuracy < 100 &&
               !s.statusEffect.empty() && s.statusEffectAccuracy > 0;
    });
    const SkillDatabase::Entry record = SkillDatabase::get(skill);
    SetParty({Fighter("GNOB", 20, skill, 900, 60, 40)});
    SetEnemies({Fighter("HOBYN", 20, PlainHit(), 900, 20, 30)});
    VelkBattle& b = OpenBattle();
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 3));
    // The list is cleared and the generator seeded only now, with the player's turn already open,
    // so that draws from the opening neither appear in the list nor shift the sequence.
    draws.clear();
    engine::Random::InitState(2024);
    // The table of the rules, replayed from the same seed: nonce 1..100, accuracy [0, 100], variance
    // [1, 1.15] when it lands, status roll 0..99 when eligible, duration [min, max) when inflicted.
    std::vector<std::pair<std::string, float>> expected;
    {
        // The replay below uses up numbers from the same generator. Its state is kept here and put
        // back afterwards, so that the real move starts from the same point.
        const engine::Random::State saved = engine::Random::GetState();
        expected.push_back({"NONCE", static_cast<float>(engine::Random::Range(1, 101))});
        const float roll = engine::Random::Range(0.0f, 100.0f);
        expected.push_back({"ACCURACY", roll});
        // The margin of 15 counts in the attacker's favour: at an accuracy of 70 a roll of 85
        // still lands and 85.5 misses. From 85 upwards no roll can miss.
        const bool landed = roll <= record->hurtOtherAccuracy + 15;
        if (landed) {
            expected.push_back({"VARIANCE", engine::Random::Range(1.0f, 1.15f)});
        }
        // A skill whose status does not depend on the hit rolls for it after a miss too; the
        // variance is drawn only when the move lands.
        if (landed || !record->statusEffectDependsOnTargetHit) {
            // The roll is drawn before it is compared, so it takes a number from the sequence even
            // when nothing is inflicted. At a status accuracy of 30, a roll of 30 inflicts and 31
            // does not.
            const int status = engine::Random::Range(0, 100);
            expected.push_back({"STATUS", static_cast<float>(status)});
            if (record->statusEffectAccuracy >= static_cast<float>(status)) {
                expected.push_back(
                    {"DURATION", static_cast<float>(engine::Random::Range(record->statusEffectDurationMin,
                                                                          record->statusEffectDurationMax))});
            }
        }
        engine::Random::SetState(saved);
    }
    b.SkillButtonPressed(0);
    // Equal lengths have to be certain before the loop, which indexes both lists with the same
    // counter. A surplus or missing draw stops the test here.
    ASSERT_EQ(draws.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(draws[i].what, expected[i].first) << i;
        EXPECT_EQ(draws[i].from, "engine");
        // Compared exactly, with no tolerance: the same generator from the same state must give
        // the same floats.
        EXPECT_EQ(draws[i].value, expected[i].second) << draws[i].what;
    }
}

// The player has 2 hit points against a far stronger enemy, so the duel is soon lost; the rule set
// before the opening turns that loss into a normal return.
TEST_F(BattleTurnsTest, LostBattleThatAllowsDefeatReturnsToTheMapAsWon) {
    std::shared_ptr<Unit> player = Fighter("GNOB", 5, PlainHit(), 2, 1, 1);
    SetParty({player});
    SetEnemies({Fighter("HOBYN", 60, PlainHit(), 900, 400, 400)});
    // The field holds the number of a global switch: the lost battle turns switch 150 on and
    // leaves the field at 1.
    VelkSaveData::current->temporaryWardenSwitch = 150;
    opener.rules.allowDefeat = true;
    VelkBattle& b = OpenBattle();
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 3));
    b.SkillButtonPressed(0);
    ASSERT_TRUE(RunUntil([&] { return opener.finished > 0; }, 30));
    // One element and that one true: the opener was told of the end exactly once, and switch 300
    // was already on by then.
    EXPECT_EQ(opener.switch300AtFinish, std::vector<bool>{true});
    EXPECT_TRUE(VelkSaveData::current->GetGlobalSwitch(150));
    EXPECT_EQ(VelkSaveData::current->temporaryWardenSwitch, 1);
    // The beaten unit comes back with full hit points.
    EXPECT_EQ(player->hp, player->maxHP);
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), VelkGameOver::kScene);
}

// Each time is read right after the button call, with no frame between, and compared with a later
// nonce or state. The tolerance is two frames, about 0.033 seconds, since the battle is only
// looked at between frames.
TEST_F(BattleTurnsTest, RunRestAndSwitchTakeTheirTimes) {
    const int hit = PlainHit();
    SetParty({Fighter("GNOB", 20, hit, 900, 10, 900), Fighter("PLATYFOO", 20, hit, 900, 10, 900)});
    SetEnemies({Fighter("HOBYN", 20, hit, 900, 10, 900)});
    VelkBattle& b = OpenBattle();
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 3));

    // Resting: 20 stamina without a cap, and the enemy moves 2 s later.
    b.PlayerUnit()->mp = 95;
    b.RestingYesPressed();
    EXPECT_EQ(b.PlayerUnit()->mp, 115);
    const float restAt = BattleTime();
    ASSERT_TRUE(RunUntil([&] { return !NonceTimes().empty(); }, 5));
    EXPECT_NEAR(NonceTimes().back() - restAt, 2.0f, 2.0f / 60);

    // A voluntary switch: the new unit is on stage 1.5 s later and the enemy moves at 2.3 s.
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 12));
    b.PartyButtonPressed(false);
    ASSERT_TRUE(Shown(b.partyMenu));
    b.PartySlotPressed(1);
    const float switchAt = BattleTime();
    ASSERT_TRUE(RunUntil([&] { return b.playerMonsterIndex == 1; }, 3));
    EXPECT_NEAR(BattleTime() - switchAt, 1.5f, 2.0f / 60);
    // The first nonce followed the rest, so the second is the enemy's answer to the switch;
    // changing units draws none of its own.
    ASSERT_TRUE(RunUntil([&] { return NonceTimes().size() == 2; }, 5));
    EXPECT_NEAR(NonceTimes().back() - switchAt, 2.3f, 2.0f / 60);

    // Running away always works and ends the battle 5.1 s after the confirmation, with switch 300 on.
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 12));
    b.RunButtonPressed();
    ASSERT_TRUE(Shown(b.runScreen));
    // Confirmed twice on purpose: the second press must neither restart the wait nor end the
    // battle again, as the count of one finish below shows.
    b.RunYesPressed();
    b.RunYesPressed();
    const float runAt = BattleTime();
    ASSERT_TRUE(RunUntil([&] { return opener.finished > 0; }, 7));
    EXPECT_NEAR(BattleTime() - runAt, 5.1f, 2.0f / 60);
    EXPECT_EQ(opener.finished, 1);
    EXPECT_EQ(opener.switch300AtFinish, std::vector<bool>{true});
}

TEST_F(BattleTurnsTest, DesktopCursorWrapsAndSkipsAHiddenCaptureButton) {
    // The edition is chosen before the battle opens; TearDown sets it back.
    edition.Select(true);
    SetParty({Fighter("GNOB", 20, PlainHit(), 900, 10, 900)});
    SetEnemies({Fighter("HOBYN", 20, PlainHit(), 900, 10, 900)});
    VelkBattle& b = OpenBattle(true);
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 3));
    RunFrames(1);
    EXPECT_EQ(b.steamCursorIndex, 0);
    // The tap is scheduled for the coming frame, so frames have to run before the cursor shows its
    // effect.
    const auto press = [&](engine::Key key) {
        input().TapKey(frame() + 1, key);
        RunFrames(2);
    };
    press(engine::Key::LeftArrow);
    // The positions run from 0 to 7, and going left from the first lands on the last.
    EXPECT_EQ(b.steamCursorIndex, 7);
    press(engine::Key::RightArrow);
    EXPECT_EQ(b.steamCursorIndex, 0);
    for (int i = 0; i < 3; ++i) {
        press(engine::Key::RightArrow);
    }
    EXPECT_EQ(b.steamCursorIndex, 3);
    press(engine::Key::RightArrow);
    // Position 4 belongs to the hidden button. The cursor passes it in both directions, from 3 to
    // 5 and from 5 back to 3.
    EXPECT_EQ(b.steamCursorIndex, 5) << "the trainer battle hides the capture button";
    press(engine::Key::LeftArrow);
    EXPECT_EQ(b.steamCursorIndex, 3);
}

TEST_F(BattleTurnsTest, EnemyWithoutSkillsLosesItsMoveAndTheBattleGoesOn) {
    SetParty({Fighter("GNOB", 20, PlainHit(), 900, 10, 900)});
    // Skill 0 is an empty slot, which leaves this enemy nothing to choose from.
    std::shared_ptr<Unit> enemy = Fighter("HOBYN", 20, 0, 900, 10, 900);
    SetEnemies({enemy});
    VelkBattle& b = OpenBattle();
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 3));
    b.SkillButtonPressed(0);
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 12));
    // Only the player's move drew a nonce; the enemy's turn went by without one and still gave the
    // boxes back.
    EXPECT_EQ(NonceTimes().size(), 1u);
}

TEST_F(BattleTurnsTest, EnemyChoosesAmongItsFilledSlotsAndARefusedMoveHandsTheTurnBack) {
    const int hit = PlainHit();
    struct Case {
        std::array<std::int32_t, 4> slots;
        bool lands; // the enemy's hit reaches the player
    };
    // The filled slot is the second, then the last, so the choice has to look past empty ones. In
    // the third case the slot is filled, but its move is refused.
    for (const Case& c : {Case{{0, hit, 0, 0}, true}, Case{{0, 0, 0, hit}, true}, Case{{999, 0, 0, 0}, false}}) {
        SCOPED_TRACE(testing::Message() << c.slots[0] << "," << c.slots[1] << "," << c.slots[2] << "," << c.slots[3]);
        std::shared_ptr<Unit> player = Fighter("GNOB", 20, hit, 900, 10, 900);
        std::shared_ptr<Unit> enemy = Fighter("HOBYN", 20, hit, 900, 60, 40);
        enemy->skills = c.slots;
        SetParty({player});
        SetEnemies({enemy});
        VelkBattle& b = OpenBattle();
        ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 3));
        b.SkillButtonPressed(0);
        ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 12)) << "the player never got the turn back";
        // Less than 900 hit points after the round means that the enemy's move reached the player,
        // which must agree with the case.
        EXPECT_EQ(player->hp < 900, c.lands);
        // A second round goes the same way.
        b.SkillButtonPressed(0);
        ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 12));
        // Each case opens its own battle, so this one is removed and a frame is run before the
        // next begins.
        engine::GameObject::Destroy(&b.gameObject());
        RunFrames(1);
    }
}

// Eight seconds are time enough for an answer to the press. At most the player's own nonce may be
// in the list, and `b` must not be touched once the object is destroyed.
TEST_F(BattleTurnsTest, DestroyedBattleRunsNoMoreSteps) {
    SetParty({Fighter("GNOB", 20, PlainHit(), 900, 10, 900)});
    SetEnemies({Fighter("HOBYN", 20, PlainHit(), 900, 10, 900)});
    VelkBattle& b = OpenBattle(true);
    b.SkillButtonPressed(0);
    engine::GameObject::Destroy(&b.gameObject());
    RunSeconds(8);
    EXPECT_FALSE(battle);
    EXPECT_TRUE(NonceTimes().size() <= 1u);
}

} // namespace
