// Online duels against a scripted opponent: the commands the battle sends, the opponent's commands it
// applies with the match's shared dice, the turn timer and the finish screen.
#include "combat/MoveResolver.h"
#include "combat/SharedDice.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "online/api/VelkOnlineMatchCommunicator.h"
#include "tests/online/OnlineDuelFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Plays whole online duels on one VelkBattle, with the opponent reduced to JSON commands that a
// test hands to Opponent(). A test fills the local party and match->enemyParty first, then opens
// the duel, because the speeds given to Fighter() settle who moves first: 50 against 10 opens with
// the local player, 10 against 50 with the opponent. Time moves on through RunSeconds, RunFrames
// and RunUntil. The outcome is read from the shared match (turn and timer), from sent (commands
// going out), from dice (each recorded draw with its source) and from the battle's labels and
// boxes.
class BattleOnlineTest : public OnlineDuelFixture {};

TEST_F(BattleOnlineTest, LocalSkillIsSentWithItsNonceAndTheTurnPasses) {
    SetParty({Fighter("GNOB", 50, 500)});
    match->enemyParty->units = {Fighter("HOBYN", 10, 500)};
    VelkBattle& b = OpenDuel();
    EXPECT_TRUE(b.trainerBattle);
    EXPECT_FALSE(Shown(b.captureBox));
    // Compares the pointers: the battle works on the match's own party object, so a unit changed
    // through one is changed for the other.
    EXPECT_EQ(b.enemyParty, match->enemyParty);
    EXPECT_TRUE(match->localPlayerTurn);
    // Set to 45 at the start, the turn line counts down in whole seconds from the first frame.
    EXPECT_NEAR(match->turnTimer, 45, 0.05f);
    EXPECT_EQ(b.onlineStatusLabel->text(), "Your turn: 44 s");
    // The opening has to play out before a skill can be chosen; the shown actions box marks that
    // moment.
    ASSERT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 4));
    b.SkillButtonPressed(0);
    ASSERT_EQ(SentTypes(), std::vector<std::string>{"EXECUTE_SKILL"});
    EXPECT_EQ(sent[0]["SKILL_ID"].Value(), std::to_string(PlainHit()));
    const int nonce = sent[0]["NONCE"].AsInt();
    // 1 to 100 is the range the receiving side accepts as well:
    // NonceOutsideTheDiceIsRefusedBeforeAnyDraw has 0 and 101 turned away.
    EXPECT_GE(nonce, 1);
    EXPECT_LE(nonce, 100);
    EXPECT_FALSE(match->localPlayerTurn);
    // The opponent's turn gets 50 s against the local 45. No frame has run since the press, so the
    // value can be compared exactly.
    EXPECT_EQ(match->turnTimer, 50);
    // The damage variance comes from the shared dice at the move's nonce (no accuracy roll for this skill).
    EXPECT_EQ(dice, (std::vector<std::string>{"NONCE/engine", "VARIANCE/engine", "VARIANCE/shared"}));
}

// Holds the order of two moves that overlap in time. The local move is still on stage when the
// answer comes in, so the answer has to be kept back and played only after the local move has
// handed over.
TEST_F(BattleOnlineTest, AnOpponentsMoveArrivingWhileTheLocalMoveIsStagedWaitsForItsHandOver) {
    SetParty({Fighter("GNOB", 50, 500)});
    match->enemyParty->units = {Fighter("HOBYN", 10, 500)};
    VelkBattle& b = OpenDuel();
    ASSERT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 4));
    b.SkillButtonPressed(0);
    // Cleared after the press, so that the local move's own draws are gone and the count at the
    // end covers the opponent's moves alone.
    dice.clear();
    // The opponent's device finished showing the local move first and answers at once, twice.
    const std::string move =
        R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": ")" + std::to_string(PlainHit()) + R"(", "NONCE": "7"})";
    Opponent(move);
    Opponent(move);
    // At 1.5 s the local hit has landed but its staging still runs: the enemy has lost health, the
    // local unit has not, and the turn is still the opponent's.
    RunSeconds(1.5f);
    EXPECT_EQ(b.PlayerUnit()->hp, 500) << "the opponent's move played over the local one";
    EXPECT_LT(b.EnemyUnit()->hp, 500);
    EXPECT_FALSE(match->localPlayerTurn);
    ASSERT_TRUE(RunUntil([&] { return b.PlayerUnit()->hp < 500; }, 6));
    EXPECT_TRUE(match->localPlayerTurn);
    ASSERT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 6));
    // One opponent's move was played (the local move drew its dice before the count started); the copy,
    // held behind it, came out of turn and was dropped.
    RunSeconds(3);
    // Each resolved move draws the shared variance once, so a count of 1 shows that the second
    // copy was never resolved.
    EXPECT_EQ(std::count(dice.begin(), dice.end(), "VARIANCE/shared"), 1);
    EXPECT_TRUE(match->localPlayerTurn);
}

TEST_F(BattleOnlineTest, AnOpponentsMoveArrivingDuringTheOpeningWaitsForTheFirstTurn) {
    // The opponent moves first and its device opened the duel a moment earlier: its move comes while the
    // local opening still plays, before the opening's own hand-over.
    SetParty({Fighter("GNOB", 10, 500)});
    match->enemyParty->units = {Fighter("HOBYN", 50, 500)};
    VelkBattle& b = OpenDuel();
    // Half a second is well inside the opening. After the 3 s that follow the command, the local
    // unit must still be at full health and the turn still the opponent's.
    RunSeconds(0.5f);
    Opponent(R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": ")" + std::to_string(PlainHit()) + R"(", "NONCE": "7"})");
    RunSeconds(3.0f);
    EXPECT_EQ(b.PlayerUnit()->hp, 500) << "the move played during the opening";
    EXPECT_FALSE(match->localPlayerTurn);
    ASSERT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 8));
    EXPECT_LT(b.PlayerUnit()->hp, 500);
    // One turn each way: the local player's turn holds until it moves.
    RunSeconds(5);
    // 5 s are far fewer than the 45 s of a local turn, so the turn cannot have ended through the
    // timer here; only a second playing of the held move could have moved it.
    EXPECT_TRUE(match->localPlayerTurn);
    EXPECT_TRUE(Shown(b.actionsBox));
    EXPECT_EQ(std::count(dice.begin(), dice.end(), "VARIANCE/shared"), 1);
}

TEST_F(BattleOnlineTest, AnOpponentsMoveInTheSameRelayBatchAsItsStartUpWaitsForTheBattlesStart) {
    // The batch that brings the opponent's STARTUP opens the battle, and its next message is already the
    // opponent's first move: the battle has not yet decided whose turn it is.
    SetParty({Fighter("GNOB", 10, 500)});
    match->enemyParty->units = {Fighter("HOBYN", 50, 500)};
    // A leftover value from before the start. Judged by it, the opponent's move would count as out
    // of turn and be dropped, so the move has to wait until the battle has set the turn from the
    // speeds.
    match->localPlayerTurn = true;
    // CreateDuel() is used here in place of OpenDuel(), so that the command reaches the battle
    // before it has started.
    VelkBattle& b = CreateDuel();
    engine::LogCapture log;
    Opponent(R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": ")" + std::to_string(PlainHit()) + R"(", "NONCE": "7"})");
    // The null check comes first because the battle may have no active local unit until it has
    // started.
    ASSERT_TRUE(RunUntil([&] { return b.PlayerUnit() && b.PlayerUnit()->hp < 500; }, 8));
    EXPECT_FALSE(log.Contains("dropped"));
    ASSERT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 8));
    EXPECT_TRUE(match->localPlayerTurn);
}

// Plays the same move twice, with the local generator seeded differently each time. Both devices
// must reach the same damage from the match's seed and the nonce, or their duels would drift
// apart.
TEST_F(BattleOnlineTest, OpponentsMoveResolvesTheSameWhateverTheLocalGenerator) {
    int hpLost[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        SetParty({Fighter("GNOB", 10, 500)});
        match->enemyParty->units = {Fighter("HOBYN", 50, 500)};
        VelkBattle& b = OpenDuelPastItsOpening();
        EXPECT_FALSE(match->localPlayerTurn);
        // Seeded after the opening, so that whatever the opening draws cannot bring the two runs'
        // generators back in step before the move.
        engine::Random::InitState(run == 0 ? 11 : 99999);
        Opponent(R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": ")" + std::to_string(PlainHit()) + R"(", "NONCE": "7"})");
        // The turn is handed over as the command is applied, before a frame has run; the hit
        // itself is seen only after the following seconds.
        EXPECT_TRUE(match->localPlayerTurn);
        RunSeconds(3);
        hpLost[run] = 500 - b.PlayerUnit()->hp;
        ASSERT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 6));
        // The first duel is removed and given a frame to go, so that the second run starts with a
        // battle of its own.
        engine::GameObject::Destroy(&b.gameObject());
        RunFrames(1);
    }
    // Without this, two moves that both did nothing would pass the comparison as 0 and 0.
    EXPECT_GT(hpLost[0], 0);
    EXPECT_EQ(hpLost[0], hpLost[1]);
}

TEST_F(BattleOnlineTest, TheOpponentsMoveIsTheResolversOutcomeAtItsNonce) {
    SetParty({Fighter("GNOB", 10, 500)});
    match->enemyParty->units = {Fighter("HOBYN", 50, 500)};
    VelkBattle& b = OpenDuelPastItsOpening();
    // What the opponent's own game and a replay work out for skill 1 at nonce 7 against the local unit.
    const SkillDatabase::Entry skill = SkillDatabase::get(1);
    // The opponent may only use a skill its active unit owns, so skill 1 is put into its slots
    // before the command names it.
    b.EnemyUnit()->skills = {1, 0, 0, 0};
    // Both units are copied by value. The expected outcome is applied to the copies, which leaves
    // the battle's units untouched for the real command.
    Unit source = *b.EnemyUnit();
    Unit target = *b.PlayerUnit();
    // The same seed and nonce as the command gives the same sequence of draws, which is what makes
    // the expected outcome comparable with the battle's.
    SharedDice shared(match->sharedSeed, 7);
    const MoveOutcome expected = MoveResolver::Resolve(*skill, source, target, {true, true, false, false}, shared);
    MoveResolver::ApplyAll(*skill, expected, source, target);
    Opponent(R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": "1", "NONCE": "7"})");
    RunSeconds(4);
    EXPECT_EQ(b.PlayerUnit()->hp, target.hp);
    // The expected stamina is the copy's after ApplyAll less the cost, so the battle has to charge
    // the cost on top of what ApplyAll does.
    EXPECT_EQ(b.EnemyUnit()->mp, source.mp - skill->cost) << "the opponent pays the skill's stamina here too";
    EXPECT_EQ(b.PlayerUnit()->currentStatusEffect.has_value(), target.currentStatusEffect.has_value());
}

// These commands come in the opponent's turn and are well formed, but the state of its unit
// forbids them. Unlike the commands dropped in the next tests, each uses up the turn: nothing is
// resolved, a warning is logged and the local player moves next.
TEST_F(BattleOnlineTest, CommandsTheRulesForbidAreFailedMovesAndTheDuelGoesOn) {
    const std::string hit = std::to_string(PlainHit());
    struct Case {
        const char* what;
        std::string command;
        const char* enemyStatus; // on the opponent's active unit
        int enemyStamina;
    };
    const std::vector<Case> cases = {
        {"a forced switch while its unit stands",
         R"({"TYPE": "SUMMON_BATTLER_FORCED", "INDEX": "1", "FORCED": "TRUE"})", "", 100},
        {"a move while asleep", R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": ")" + hit + R"(", "NONCE": "5"})", "SLEEP",
         100},
        {"a move while frozen", R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": ")" + hit + R"(", "NONCE": "5"})", "FREEZE",
         100},
        {"a move while paralysed", R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": ")" + hit + R"(", "NONCE": "5"})",
         "PARALYZE", 100},
        {"a move while bound", R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": ")" + hit + R"(", "NONCE": "5"})", "BIND", 100},
        {"a move without its stamina", R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": ")" + hit + R"(", "NONCE": "5"})", "",
         0},
    };
    // A free skill could be used with 0 stamina, and the last case would then prove nothing.
    ASSERT_GT(SkillDatabase::get(PlainHit())->cost, 0);
    for (const Case& c : cases) {
        SetParty({Fighter("GNOB", 10, 500)});
        // The second unit makes index 1 a valid and healthy choice, so the forced switch can only
        // be refused because unit 0 still stands.
        match->enemyParty->units = {Fighter("HOBYN", 50, 500), Fighter("GNOB", 40, 500)};
        VelkBattle& b = OpenDuelPastItsOpening();
        ASSERT_FALSE(match->localPlayerTurn) << c.what;
        // Tests the first character, so the empty string leaves the unit without a status.
        if (*c.enemyStatus) {
            b.EnemyUnit()->currentStatusEffect = StatusEffect{c.enemyStatus, 3};
        }
        // 100 covers the skill in the status cases, so there the status is the reason for the
        // refusal; 0 is the last case's own reason.
        b.EnemyUnit()->mp = c.enemyStamina;
        engine::LogCapture log;
        dice.clear();
        Opponent(c.command);
        EXPECT_TRUE(log.Count(engine::LogLevel::Warning) >= 1) << c.what << ": the refusal is logged";
        EXPECT_EQ(std::count(dice.begin(), dice.end(), "VARIANCE/shared"), 0) << c.what << ": no move was resolved";
        EXPECT_EQ(b.enemyMonsterIndex, 0) << c.what;
        EXPECT_EQ(b.EnemyUnit()->mp, c.enemyStamina) << c.what;
        // The duel goes on: the local player gets its turn and nothing has finished.
        ASSERT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 6)) << c.what;
        EXPECT_TRUE(match->localPlayerTurn) << c.what;
        EXPECT_EQ(b.PlayerUnit()->hp, 500) << c.what;
        EXPECT_FALSE(Shown(b.onlineFinishScreen)) << c.what;
        engine::GameObject::Destroy(&b.gameObject());
        RunFrames(1);
    }
}

TEST_F(BattleOnlineTest, TheWinForAReplacementNotChosenComesOnlyOnceTheLocalTimeRanOut) {
    SetParty({Fighter("GNOB", 10, 500), Fighter("GNOB", 10, 500)});
    match->enemyParty->units = {Fighter("HOBYN", 50, 500)};
    VelkBattle& b = OpenDuelPastItsOpening();
    // The local unit has fainted and no replacement is chosen yet, the state in which the opponent
    // may claim the win.
    b.PlayerUnit()->hp = 0;
    match->localPlayerTurn = true;
    match->turnTimer = 30;
    Opponent(R"({"TYPE": "WIN_FOR_NOT_CHOOSING_REPLACEMENT"})");
    EXPECT_FALSE(Shown(b.onlineFinishScreen)) << "30 s are left to choose";
    // The claim must be judged by the local timer and not by the opponent's word: with 30 s left
    // it changes nothing, with 4 s left the same command ends the duel.
    match->turnTimer = 4;
    Opponent(R"({"TYPE": "WIN_FOR_NOT_CHOOSING_REPLACEMENT"})");
    EXPECT_TRUE(Shown(b.onlineFinishScreen));
}

TEST_F(BattleOnlineTest, NonceOutsideTheDiceIsRefusedBeforeAnyDraw) {
    SetParty({Fighter("GNOB", 10, 500)});
    match->enemyParty->units = {Fighter("HOBYN", 50, 500)};
    VelkBattle& b = OpenDuelPastItsOpening();
    // 0 and 101 lie just outside the accepted 1 to 100. 2147483648 is one more than a signed
    // 32-bit number can hold, so it may already fail while being read, which is why either of two
    // log messages is accepted below.
    for (const char* nonce : {"0", "101", "-4", "2000000000", "2147483648"}) {
        engine::LogCapture log;
        dice.clear();
        // Each refused move hands the turn over; the next one comes in the opponent's turn again.
        match->localPlayerTurn = false;
        Opponent(R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": ")" + std::to_string(PlainHit()) + R"(", "NONCE": ")" +
                 nonce + "\"}");
        // The refusal has to come before the first draw, so that a refused nonce leaves no trace
        // in the recorded dice.
        EXPECT_TRUE(dice.empty()) << nonce;
        EXPECT_TRUE(log.Contains("refused the opponent's move") || log.Contains("damaged skill id or nonce")) << nonce;
        EXPECT_EQ(b.PlayerUnit()->hp, 500);
    }
    // Text that is no JSON, an index past the single enemy unit and an unknown type must all leave
    // the battle running.
    Opponent("not json");
    Opponent(R"({"TYPE": "SUMMON_BATTLER_FREE", "INDEX": "7"})");
    Opponent(R"({"TYPE": "SOMETHING"})");
    RunFrames(2);
    EXPECT_TRUE(b.IsAttached());
}

// Sends commands that must leave the duel exactly as it was, turn included. One battle serves all
// cases because none of them may change it; only the turn and its timer are set again for each.
TEST_F(BattleOnlineTest, HostileCommandsAreDroppedBeforeTheTurnIsGranted) {
    SetParty({Fighter("GNOB", 10, 500)});
    std::shared_ptr<Unit> fainted = Fighter("HOBYN", 40, 500);
    fainted->hp = 0;
    // Unit 0 is active, unit 1 has fainted and unit 2 is a healthy reserve, so index 2 is refused
    // only for being out of turn.
    match->enemyParty->units = {Fighter("HOBYN", 50, 500), fainted, Fighter("GNOB", 40, 500)};
    VelkBattle& b = OpenDuelPastItsOpening();
    const std::string owned = std::to_string(PlainHit());
    // Picks an id that differs from PlainHit(): 2 when that is 1, otherwise 1.
    const std::string notOwned = std::to_string(PlainHit() == 1 ? 2 : 1);
    struct Case {
        const char* what;
        std::string command;
        bool opponentsTurn;
    };
    const Case cases[] = {
        {"skill 0", R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": "0", "NONCE": "5"})", true},
        {"skill 999", R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": "999", "NONCE": "5"})", true},
        {"skill not owned", R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": ")" + notOwned + R"(", "NONCE": "5"})", true},
        {"skill out of turn", R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": ")" + owned + R"(", "NONCE": "5"})", false},
        {"index 9", R"({"TYPE": "SUMMON_BATTLER_FREE", "INDEX": "9", "FORCED": "FALSE"})", true},
        {"fainted index", R"({"TYPE": "SUMMON_BATTLER_FREE", "INDEX": "1", "FORCED": "FALSE"})", true},
        {"fainted forced", R"({"TYPE": "SUMMON_BATTLER_FORCED", "INDEX": "1", "FORCED": "TRUE"})", true},
        {"active index", R"({"TYPE": "SUMMON_BATTLER_FREE", "INDEX": "0", "FORCED": "FALSE"})", true},
        {"free switch out of turn", R"({"TYPE": "SUMMON_BATTLER_FREE", "INDEX": "2", "FORCED": "FALSE"})", false},
        {"take turn mid-turn", R"({"TYPE": "TAKE_TURN"})", false},
        {"resting out of turn", R"({"TYPE": "RESTING"})", false},
    };
    for (const Case& c : cases) {
        // The opponent's turn, or the local one with 30 s left.
        match->localPlayerTurn = !c.opponentsTurn;
        // The 30 s matter for TAKE_TURN, which is refused in mid-turn but accepted further down
        // with 4.5 s left.
        match->turnTimer = c.opponentsTurn ? 40 : 30;
        dice.clear();
        Opponent(c.command);
        // The turn stays where it was, which separates a dropped command from a failed move that
        // hands it over.
        EXPECT_EQ(match->localPlayerTurn, !c.opponentsTurn) << c.what;
        EXPECT_TRUE(dice.empty()) << c.what;
        EXPECT_EQ(b.enemyMonsterIndex, 0) << c.what;
        EXPECT_EQ(b.PlayerUnit()->hp, 500) << c.what;
    }
    // Within 5 s of the local timeout the opponent may take the turn.
    match->localPlayerTurn = true;
    match->turnTimer = 4.5f;
    Opponent(R"({"TYPE": "TAKE_TURN"})");
    EXPECT_FALSE(match->localPlayerTurn);
    RunFrames(2);
    EXPECT_TRUE(b.IsAttached());
}

// The first finish stands. Three later reasons to lose are brought about after the victory, and
// both labels must keep the texts copied here.
TEST_F(BattleOnlineTest, AnOpponentLeavingAsTheLastUnitFaintsFinishesTheMatchOnce) {
    SetParty({Fighter("GNOB", 10, 500)});
    match->enemyParty->units = {Fighter("HOBYN", 50, 500)};
    match->rankedMatch = true;
    VelkBattle& b = OpenDuel();
    b.OnlineOpponentInactive();
    const std::string result = b.onlineFinishResultLabel->text();
    const std::string description = b.onlineFinishDescriptionLabel->text();
    EXPECT_EQ(result, "VICTORY");
    // The defeat that the fainting would bring a moment later changes nothing.
    b.PlayerUnit()->hp = 0;
    b.OnlineOpponentWinsIDidntPickAReplacement();
    b.LoseByApplicationSuspension();
    RunSeconds(2);
    EXPECT_EQ(b.onlineFinishResultLabel->text(), result);
    EXPECT_EQ(b.onlineFinishDescriptionLabel->text(), description);
}

TEST_F(BattleOnlineTest, AnOpponentThatLeavesRightAfterItsLastMoveStillHasThatMovePlayed) {
    // The opponent's winning move is already on the relay when its departure is reported.
    SetParty({Fighter("GNOB", 10, 10)});
    // The local unit has only 10 health, so the opponent's one hit is enough to make it faint and
    // decide the duel.
    match->enemyParty->units = {Fighter("HOBYN", 50, 500)};
    match->ownId = "me";
    match->opponentId = "rival";
    auto* communicator = lobby->gameObject().AddComponent<VelkOnlineMatchCommunicator>();
    lobby->communicator = engine::Ref<VelkOnlineMatchCommunicator>(communicator);
    VelkBattle& b = OpenDuelPastItsOpening();
    const std::string move =
        R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": ")" + std::to_string(PlainHit()) + R"(", "NONCE": "7"})";
    // The sender matches match->opponentId, and the command is Base64 encoded as the relay carries
    // it. It is queued before the departure is reported, so the next read of the relay finds it.
    communicator->queuedMessages.push_back({1, "rival", engine::Base64::Encode(move)});
    match->EnemyDisconnectedFromMatch();
    EXPECT_FALSE(Shown(b.onlineFinishScreen)) << "the departure was judged before the relay was read";
    ASSERT_TRUE(RunUntil([&] { return Shown(b.onlineFinishScreen); }, 10));
    // The departure alone would have been a local victory, as the next test shows. The hit played
    // first takes the last unit down, and so the result is a defeat.
    EXPECT_EQ(b.PlayerUnit()->hp, 0);
    EXPECT_EQ(b.onlineFinishResultLabel->text(), "DEFEAT");
}

TEST_F(BattleOnlineTest, AnOpponentThatLeavesWithNothingMoreOnTheRelayLosesOnceTheRelayWasRead) {
    SetParty({Fighter("GNOB", 10, 500)});
    match->enemyParty->units = {Fighter("HOBYN", 50, 500)};
    match->opponentId = "rival";
    auto* communicator = lobby->gameObject().AddComponent<VelkOnlineMatchCommunicator>();
    lobby->communicator = engine::Ref<VelkOnlineMatchCommunicator>(communicator);
    VelkBattle& b = OpenDuelPastItsOpening();
    match->EnemyDisconnectedFromMatch();
    ASSERT_TRUE(RunUntil([&] { return Shown(b.onlineFinishScreen); }, 10));
    // The victory may only come after at least one read of the relay has ended, since until then a
    // last move could still be waiting there.
    EXPECT_GE(communicator->fetchesEnded, 1);
    EXPECT_EQ(b.onlineFinishResultLabel->text(), "VICTORY");
}

// Follows the local timer through two missed turns: the first gives the turn away and is counted,
// the second reports the local player as inactive and loses the match.
TEST_F(BattleOnlineTest, TurnTimerGivesTheTurnOnceThenLosesWithReasonFive) {
    SetParty({Fighter("GNOB", 50, 500)});
    match->enemyParty->units = {Fighter("HOBYN", 10, 500)};
    match->rankedMatch = true;
    VelkBattle& b = OpenDuel();
    // One second more than the 45 s turn, so the timer has run out once and the opponent's 50 s
    // have barely begun.
    RunSeconds(46);
    EXPECT_EQ(SentTypes(), std::vector<std::string>{"GIVE_TURN"});
    EXPECT_FALSE(match->localPlayerTurn);
    EXPECT_EQ(b.myInactiveTurns, 1);
    // The opponent plays, the local player lets the time run out again.
    Opponent(R"({"TYPE": "RESTING"})");
    EXPECT_TRUE(match->localPlayerTurn);
    RunSeconds(46);
    EXPECT_EQ(SentTypes(), (std::vector<std::string>{"GIVE_TURN", "INACTIVE"}));
    EXPECT_TRUE(Shown(b.onlineFinishScreen));
    EXPECT_EQ(b.onlineFinishResultLabel->text(), "DEFEAT");
    EXPECT_EQ(b.onlineFinishDescriptionLabel->text(), "YOU STOPPED PLAYING.\nYOU LOST 5 RANKED POINTS.");
    // Once finished, further commands change nothing; the OK button hands back to the lobby.
    Opponent(R"({"TYPE": "INACTIVE"})");
    EXPECT_EQ(b.onlineFinishResultLabel->text(), "DEFEAT");
    b.OnlineFinishOKPressed();
    RunFrames(1);
    EXPECT_FALSE(battle);
}

TEST_F(BattleOnlineTest, BotSummonLightsAtOneAndAHalfSecondsAndShowsAtTwoPointFour) {
    std::vector<std::pair<int, float>> effects;
    // Set before the duel opens, so that the effects of the opening are recorded from its first
    // frame.
    BattleEffects::observer = [&](int id, bool) { effects.push_back({id, BattleTime()}); };
    match->enemyBot = std::make_shared<VelkOnlineBots::Bot>();
    SetParty({Fighter("GNOB", 50, 500)});
    match->enemyParty->units = {Fighter("HOBYN", 10, 500)};
    VelkBattle& b = OpenDuel();
    ASSERT_TRUE(RunUntil([&] { return Shown(b.enemyDisplay); }, 4));
    // The tolerance is one and a half frames at 60 frames a second, 0.025 s.
    EXPECT_NEAR(BattleTime(), 2.4f, 1.5f / 60);
    float enemyLight = -1;
    for (const auto& [id, at] : effects) {
        // Effects 501 within the first second are passed over, and of the later ones the last time
        // is kept. With none found the -1 stays and fails the check below.
        if (id == 501 && at > 1.0f) {
            enemyLight = at;
        }
    }
    EXPECT_NEAR(enemyLight, 1.5f, 1.5f / 60);
    // Against a bot there is no other device, so the opening sends nothing.
    EXPECT_TRUE(sent.empty());
}

TEST_F(BattleOnlineTest, BotWithAGapInItsSkillSlotsStillMovesAndHandsTheTurnBack) {
    match->enemyBot = std::make_shared<VelkOnlineBots::Bot>();
    SetParty({Fighter("GNOB", 50, 500)});
    std::shared_ptr<Unit> bot = Fighter("HOBYN", 10, 500);
    // The first slot is empty and the only skill sits in the second, so a bot that took the first
    // slot blindly would have no move to make.
    bot->skills = {0, PlainHit(), 0, 0};
    match->enemyParty->units = {bot};
    VelkBattle& b = OpenDuel();
    ASSERT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 4));
    b.SkillButtonPressed(0);
    // The box must first be seen to go. Otherwise the wait after it would be met at once by the
    // box of the turn just played.
    ASSERT_TRUE(RunUntil([&] { return !Shown(b.actionsBox); }, 1));
    ASSERT_TRUE(RunUntil([&] { return Shown(b.actionsBox); }, 12)) << "the bot's move never handed the turn back";
    EXPECT_LT(b.PlayerUnit()->hp, 500);
    EXPECT_TRUE(match->localPlayerTurn);
}

} // namespace
