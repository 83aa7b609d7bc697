/*
 * Holds the state of one online duel and carries commands between the two players. The prematch
 * exchange adds both seeds into sharedSeed, from which dice are drawn by nonce, so rolls need not
 * be sent. StartupMatch sends the local party, ApplyStartup takes the opponent's, and once both
 * are done the lobby is told. From then on UpdateOnlineMatch has to run every frame: it fetches
 * messages, plays those of the opponent through ApplyBattleCommand and holds back what arrives
 * while the stage is busy. Reset clears the match, and a changed sharedSeed tells the running
 * loops that this happened.
 */
#include "online/VelkOnlineMatch.h"

#include "battle/VelkBattle.h"
#include "combat/DuelParty.h"
#include "combat/SharedDice.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Base64.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "online/VelkMultiplayerLobby.h"
#include "online/api/VelkOnlineMatchCommunicator.h"
#include "online/ranked/VelkOnlinePrematcher.h"
#include "online/ranked/VelkOnlineResultSubmission.h"

#include <algorithm>

std::shared_ptr<VelkOnlineMatch> VelkOnlineMatch::instance;

VelkOnlineMatch::VelkOnlineMatch() {
    localSeed = engine::Random::Range(-20000000, 20000000);
}

// Later calls keep the existing instance and with it the state of a running match.
void VelkOnlineMatch::Setup() {
    if (!instance) {
        instance = std::make_shared<VelkOnlineMatch>();
    }
}

bool VelkOnlineMatch::DoesCurrentPlayerGetTheFirstTurn(const Party& playerParty) const {
    // Without two filled parties there is nothing to compare, so the local player begins; the test
    // also keeps front() from being called on an empty list.
    if (playerParty.units.empty() || !enemyParty || enemyParty->units.empty()) {
        return true;
    }
    const float mine = playerParty.units.front()->speed;
    const float theirs = enemyParty->units.front()->speed;
    if (mine != theirs) {
        return mine > theirs;
    }
    // Equal speeds are settled by seeds that both sides know. With 500 here and 300 there this
    // gives true, while the other game compares 300 with 500 and gets false.
    return localSeed >= enemySeed;
}

// No generator state is kept here: the result is asked for by seed and nonce, so drawing other
// numbers in between does not shift it.
int VelkOnlineMatch::GenerateRandomInteger(int min, int max, int nonce) const {
    return SharedDice::IntegerAt(sharedSeed, nonce, min, max);
}

float VelkOnlineMatch::GenerateRandomFloat(float min, float max, int nonce) const {
    return SharedDice::RealAt(sharedSeed, nonce, min, max);
}

void VelkOnlineMatch::SendCommand(const engine::Json& command) {
    if (enemyBot) {
        return;
    }
    // The relay, when set, takes the place of the lobby's communicator. With neither there is no
    // way out, and the command is dropped without a message. The communicator is given sharedSeed,
    // so the prematch exchange has to come before any send.
    const std::string encoded = engine::Base64::Encode(command.ToText());
    if (relay) {
        relay(encoded);
    } else if (knownLobby && knownLobby->communicator) {
        knownLobby->communicator->ExecuteSend(sharedSeed, ownId, encoded);
    }
}

void VelkOnlineMatch::HandleCommunicatorMessage(const std::string& text) {
    const engine::Json::ParseResult parsed = engine::Json::Parse(text);
    if (!parsed.ok || !parsed.value.IsObject()) {
        engine::Log::Warning("[VelkOnlineMatch] dropped a command that is not a JSON object");
        return;
    }
    const engine::Json& command = parsed.value;
    const std::string& type = command["TYPE"].Value();
    // A start-up comes before there is a battle, so it is handled ahead of the test for one.
    if (type == "STARTUP") {
        ApplyStartup(command, false);
        return;
    }
    VelkBattle* battle = battleInstance.get();
    if (!battle) {
        engine::Log::Warning("[VelkOnlineMatch] dropped " + type + ": no battle is running");
        return;
    }
    // A command also waits when the stage is free but earlier ones are still held; otherwise it
    // would overtake them and the moves would be played out of order.
    if (battle->stageBusy || !heldCommands_.empty()) {
        heldCommands_.push_back(command);
        return;
    }
    ApplyBattleCommand(command, type, *battle);
}

void VelkOnlineMatch::ApplyStartup(const engine::Json& command, bool fromBot) {
    // Only the first start-up counts. A repeated one would otherwise swap the opponent's party
    // under a running battle.
    if (enemyStartupComplete || enemyParty) {
        return;
    }
    std::shared_ptr<Party> party;
    // A bot's party is read unit by unit, and a unit that cannot be read is left out. A player's
    // party goes through the duel rules with the level cap instead, and comes back null if it
    // breaks them.
    if (fromBot) {
        party = std::make_shared<Party>();
        const engine::Json& units = command["PARTY"];
        for (int i = 0; i < units.Count(); ++i) {
            if (std::shared_ptr<Unit> unit = Unit::FromJsonData(units[i])) {
                party->units.push_back(std::move(unit));
            }
        }
    } else {
        party = RebuildOpponentParty(command["PARTY"]);
    }
    if (!party) {
        // A party the rules cannot make: the match ends before any battle, and nothing is submitted.
        engine::Log::Warning("[VelkOnlineMatch] the opponent's party breaks the rules; the match ends");
        if (VelkMultiplayerLobby* lobby = knownLobby.get()) {
            lobby->BattleFinished();
        } else {
            Reset();
        }
        return;
    }
    party->restoreAllUnits();
    // The party is stored before the notification, because the lobby may open the battle within
    // that call.
    enemyParty = std::move(party);
    enemyStartupComplete = true;
    NotifyStartupComplete();
}

void VelkOnlineMatch::NotifyStartupComplete() {
    // The opponent's start-up may come before the local one; the battle waits until both are done, so that
    // it never opens with the players unset.
    if (!enemyStartupComplete || !playerStartupComplete || battleInstance) {
        // StartupMatch and ApplyStartup both end here, and whichever finishes second gets past
        // this test. A battle that already exists stops a second opening.
        return;
    }
    if (VelkMultiplayerLobby* lobby = knownLobby.get()) {
        engine::Log::Info("00000 Calling Lobby for startup complete!");
        lobby->BothPlayersStartupComplete();
    }
}

std::shared_ptr<Party> VelkOnlineMatch::RebuildOpponentParty(const engine::Json& units) const {
    return DuelParty::Rebuild(units, levelCap);
}

// Checks a command against the battle's own view of the match before it acts on it. A dropped
// command leaves the battle untouched and is only logged, whereas OnlineOpponentMoveFailed passes
// the failure on to the battle.
void VelkOnlineMatch::ApplyBattleCommand(const engine::Json& command, const std::string& type, VelkBattle& battle) {
    const auto drop = [&type](const std::string& why) {
        engine::Log::Warning("[VelkOnlineMatch] dropped " + type + ": " + why);
    };
    int index = 0;
    if (type == "EXECUTE_SKILL") {
        int skill = 0;
        int nonce = 0;
        // Both numbers must be readable before anything is played. The turn, the skill, a blocking
        // status and the cost are then checked in that order, so each answer can rely on those
        // before it.
        if (!engine::NumberText::ParseInt(command["SKILL_ID"].Value(), skill) ||
            !engine::NumberText::ParseInt(command["NONCE"].Value(), nonce)) {
            drop("a damaged skill id or nonce");
        } else if (!battle.OnlineOpponentsTurn()) {
            drop("not the opponent's turn");
        } else if (!battle.OnlineOpponentHasSkill(skill)) {
            drop("the active unit has no such skill");
        } else if (battle.OnlineOpponentBlocked()) {
            // Its unit cannot act: the move is the one its status blocks, as its own game plays it.
            engine::Log::Warning("[VelkOnlineMatch] the opponent's skill " + std::to_string(skill) +
                                 " came while a status keeps its unit from acting; it is a blocked move");
            battle.OnlineOpponentBlockedByStatusEffect();
        } else if (!battle.OnlineOpponentPaysFor(skill)) {
            battle.OnlineOpponentMoveFailed("skill " + std::to_string(skill) + " costs more stamina than its unit has");
        } else {
            battle.GrantMeOnlineTun();
            // The sender's nonce is passed on, so that the dice for this skill are drawn from the
            // same place as in the opponent's game.
            battle.PerformSkill(false, skill, nonce);
        }
    } else if (type == "SUMMON_BATTLER_FREE" || type == "SUMMON_BATTLER_FORCED") {
        const bool forced = type == "SUMMON_BATTLER_FORCED";
        if (!engine::NumberText::ParseInt(command["INDEX"].Value(), index) ||
            !battle.OnlineOpponentMaySummon(index, forced)) {
            drop("the index is not a unit it may summon");
        } else if (forced && !battle.OnlineOpponentMustReplace()) {
            // In the opponent's own turn a wrong forced switch counts as its failed move; outside
            // that turn it is only ignored.
            if (battle.OnlineOpponentsTurn()) {
                battle.OnlineOpponentMoveFailed("a forced switch while its active unit still stands");
            } else {
                drop("a forced switch while its active unit still stands");
            }
        } else if (!forced && !battle.OnlineOpponentsTurn()) {
            drop("not the opponent's turn");
        } else {
            battle.SummonBattler(false, index, true, true, forced);
            // A free switch uses up the opponent's turn, so the local turn starts here with a full
            // timer of 45. A forced replacement leaves turn and timer alone.
            if (!forced) {
                localPlayerTurn = true;
                turnTimer = 45;
            }
        }
    } else if (type == "BLOCKED_BY_STATUS_EFFECT" || type == "RESTING" || type == "GIVE_TURN") {
        if (!battle.OnlineOpponentsTurn()) {
            drop("not the opponent's turn");
        } else if (type == "BLOCKED_BY_STATUS_EFFECT") {
            battle.OnlineOpponentBlockedByStatusEffect();
        } else if (type == "RESTING") {
            battle.OnlineOpponentResting();
        } else {
            battle.OnlineOpponentInactiveGaveTurn();
        }
    } else if (type == "TAKE_TURN") {
        // The opponent may take the turn only when the battle here agrees that the local time is
        // over; its word alone is not enough. The claim about a missing replacement is tested in
        // the same way below.
        if (!battle.OnlineTakeTurnDue()) {
            drop("the local turn has not run out");
        } else {
            battle.OnlineOpponentTookTurn();
        }
    } else if (type == "INACTIVE") {
        battle.OnlineOpponentInactive();
    } else if (type == "WIN_FOR_NOT_CHOOSING_REPLACEMENT") {
        if (!battle.OnlineReplacementTimeRanOut()) {
            drop("the local side's time to choose a replacement has not run out");
        } else {
            battle.OnlineOpponentWinsIDidntPickAReplacement();
        }
    } else if (type != "HEARTBEAT") {
        // HEARTBEAT is a known type with nothing to do, so it passes without this warning.
        engine::Log::Warning("[VelkOnlineMatch] dropped a command of unknown type \"" + type + "\"");
    }
}

void VelkOnlineMatch::UpdateOnlineMatch() {
    // A held command may start a move, end the match or the battle: the rest waits for the next frame then.
    const std::int32_t sharedBefore = sharedSeed;
    while (!heldCommands_.empty() && battleInstance && !battleInstance->stageBusy && sharedSeed == sharedBefore) {
        // The command is moved out and removed before it is played, because playing it may reset
        // the match and clear the list, which would leave a reference to its front dangling.
        const engine::Json command = std::move(heldCommands_.front());
        heldCommands_.erase(heldCommands_.begin());
        ApplyBattleCommand(command, command["TYPE"].Value(), *battleInstance);
    }
    VelkMultiplayerLobby* lobby = knownLobby.get();
    VelkOnlineMatchCommunicator* communicator = lobby ? lobby->communicator.get() : nullptr;
    if (!communicator) {
        return;
    }
    // Fetches are spaced by communicatorUpdateLimit, while messages already queued are handled in
    // every frame.
    updateTimer += engine::Time::deltaTime();
    if (updateTimer >= communicatorUpdateLimit) {
        updateTimer = 0;
        communicator->ExecuteFetch(sharedSeed, lastMessageID);
    }
    // The batch is taken whole: a message that ends the match resets it, and the rest is dropped.
    const std::vector<VelkOnlineMatchCommunicator::Message> batch = std::move(communicator->queuedMessages);
    // Leaves the queue empty whatever state the move left it in, so no message is played twice.
    communicator->queuedMessages.clear();
    const std::int32_t sharedAtStart = sharedSeed;
    std::int32_t highest = lastMessageID;
    // Ids are compared in upper case, so a difference in case alone does not turn a player into a
    // stranger.
    const std::string own = engine::Utf8::ToUpper(ownId);
    const std::string opponent = engine::Utf8::ToUpper(opponentId);
    for (const VelkOnlineMatchCommunicator::Message& message : batch) {
        // The message before this one may have reset the match or changed the lobby; the rest of
        // the batch then belongs to a match that is over.
        if (sharedSeed != sharedAtStart || knownLobby.get() != lobby) {
            return;
        }
        // The highest id is gathered apart from lastMessageID, so that a batch may be out of
        // order: after 10, the ids 12 and 11 are both played and 12 is stored at the end. Raising
        // lastMessageID at once would skip 11. An unreadable message still counts, so it is not
        // asked for again.
        highest = std::max(highest, message.id);
        if (message.id <= lastMessageID) {
            continue;
        }
        std::string text;
        if (!engine::Base64::Decode(message.data, text)) {
            continue;
        }
        const std::string owner = engine::Utf8::ToUpper(message.owner);
        // The local player's own messages come back in the fetch as well; they are logged but not
        // played a second time.
        if (owner == own) {
            engine::Log::Info(ownId + " received data " + std::to_string(message.id) + " from myself: " + text);
        } else if (opponent.empty() || owner != opponent) {
            engine::Log::Warning("[VelkOnlineMatch] dropped message " + std::to_string(message.id) +
                                 " of a player outside the match");
        } else {
            engine::Log::Info(ownId + " received data " + std::to_string(message.id) +
                              " from the other player: " + text);
            HandleCommunicatorMessage(text);
        }
    }
    // Reset has put lastMessageID back to 0. Storing the old match's highest id now would make the
    // next match skip its first messages.
    if (sharedSeed != sharedAtStart) {
        return;
    }
    lastMessageID = highest;
    if (fetchesToWinOnLeave_ >= 0 && battleInstance) {
        FinishAfterTheOpponentLeft(*communicator);
    }
}

void VelkOnlineMatch::StartupMatch(const OnlinePlayer& local, const OnlinePlayer& opponent) {
    player = local;
    enemy = opponent;
    // Cleared before the send, so that an answer arriving during the send cannot report both sides
    // ready too early.
    playerStartupComplete = false;
    engine::Json command = engine::Json::MakeObject();
    command.Set("TYPE", "STARTUP");
    // Without a loaded save an empty party is sent.
    command.Set("PARTY",
                VelkSaveData::current ? VelkSaveData::current->playerParty.getJsonData() : engine::Json::MakeArray());
    SendCommand(command);
    playerStartupComplete = true;
    if (enemyBot) {
        engine::Json botStartup = engine::Json::MakeObject();
        botStartup.Set("TYPE", "STARTUP");
        botStartup.Set("PARTY", enemyBot->party.getJsonData());
        // This copy is compared by identity when the delay ends. Holding it also keeps the old bot
        // alive, so a new bot cannot be given the same address and be mistaken for it.
        const std::shared_ptr<VelkOnlineBots::Bot> bot = enemyBot;
        engine::Tweens::NewSequence()->InsertCallback(kBotStartupDelay, [this, bot, botStartup] {
            // A match reset or a new bot since then takes no stale start-up.
            if (enemyBot == bot) {
                ApplyStartup(botStartup, true);
            }
        });
    }
    NotifyStartupComplete();
}

void VelkOnlineMatch::HandleActionDataReceived(const std::string& data) {
    const engine::Json::ParseResult parsed = engine::Json::Parse(data);
    if (!parsed.ok || parsed.value["TYPE"].Value() != "PREMATCH" || !knownLobby) {
        return;
    }
    std::int32_t seed = 0;
    std::int32_t size = 0;
    // The accepted seeds run from -20000000 up to but not including 20000000. The sum of two such
    // seeds stays within 40 million either way, which fits 32 bits.
    if (!engine::NumberText::ParseInt(parsed.value["SEED"].Value(), seed) || seed < -20000000 || seed >= 20000000 ||
        !engine::NumberText::ParseInt(parsed.value["PARTY_SIZE"].Value(), size)) {
        engine::Log::Warning("[VelkOnlineMatch] dropped a PREMATCH with a damaged seed or party size");
        return;
    }
    enemySeed = seed;
    // The order of addition does not matter, so both games reach the same number: 500 here and
    // -200 there give 300 on either side.
    sharedSeed = localSeed + enemySeed;
    // The size is brought into range rather than refused: -3 becomes 0, and a number too large
    // becomes kMaxPartySize.
    knownLobby->GotEnemyPrematchData(std::clamp(size, 0, DuelParty::kMaxPartySize), parsed.value["AVATAR"].Value());
}

// A bot sends no PREMATCH, so its seed and party size are put in directly; the lobby is then
// called just as it is for a player.
void VelkOnlineMatch::FakeReceivePrematchDataFromBot() {
    if (!enemyBot) {
        return;
    }
    enemySeed = enemyBot->seed;
    sharedSeed = localSeed + enemySeed;
    if (knownLobby) {
        knownLobby->GotEnemyPrematchData(static_cast<int>(enemyBot->party.units.size()), enemyBot->body);
    }
}

void VelkOnlineMatch::ApplicationClosing() {
    if (VelkBattle* battle = battleInstance.get()) {
        engine::Json command = engine::Json::MakeObject();
        // The notice goes out before the loss is played, while the lobby and sharedSeed needed for
        // sending are still set; the loss may end the match.
        command.Set("TYPE", "INACTIVE");
        SendCommand(command);
        battle->LoseByApplicationSuspension();
    }
}

void VelkOnlineMatch::LocalPlayerDisconnectedFromMatch() {
    ApplicationClosing();
}

void VelkOnlineMatch::EnemyDisconnectedFromMatch() {
    VelkBattle* battle = battleInstance.get();
    if (!battle) {
        return;
    }
    VelkMultiplayerLobby* lobby = knownLobby.get();
    VelkOnlineMatchCommunicator* communicator = lobby ? lobby->communicator.get() : nullptr;
    // Without messages to wait for, the battle is told at once that the opponent is gone.
    if (enemyBot || !communicator) {
        battle->OnlineOpponentInactive();
        return;
    }
    // Only the first report sets the goal. With 7 fetches ended and one in flight the goal is 9:
    // the eighth may be too old, but the ninth starts after the opponent left. With none in flight
    // it is 8.
    if (fetchesToWinOnLeave_ < 0) {
        // A fetch in flight may have left before the opponent's last message reached the server.
        fetchesToWinOnLeave_ = communicator->fetchesEnded + (communicator->Fetching() ? 2 : 1);
    }
}

void VelkOnlineMatch::FinishAfterTheOpponentLeft(VelkOnlineMatchCommunicator& communicator) {
    // Its last commands, read or held, are played first: a last move may still decide the battle.
    if (!heldCommands_.empty() || battleInstance->stageBusy) {
        return;
    }
    if (communicator.fetchesEnded < fetchesToWinOnLeave_) {
        // Fetch at once rather than at the next poll.
        communicator.ExecuteFetch(sharedSeed, lastMessageID);
        return;
    }
    // Cleared before the battle is told, so the next frame does not report the departure again.
    fetchesToWinOnLeave_ = -1;
    if (VelkBattle* battle = battleInstance.get()) {
        battle->OnlineOpponentInactive();
    }
}

// Gives 0 without a save or with an empty party, which puts the player in the lowest band of
// points.
int VelkOnlineMatch::HighestLocalLevel() {
    int highest = 0;
    if (VelkSaveData::current) {
        for (const auto& unit : VelkSaveData::current->playerParty.units) {
            highest = std::max(highest, unit->level);
        }
    }
    return highest;
}

int VelkOnlineMatch::ExecuteVictory() const {
    int points = 0;
    if (rankedMatch) {
        const int level = HighestLocalLevel();
        // Level 90 and above earns 16, 60 to 89 earns 12 and below 60 earns 8. Against a bot these
        // become 7, 5 and 3, half less one, and the max keeps a win worth at least 1. An unranked
        // win is submitted with 0.
        points = level >= 90 ? 16 : (level < 60 ? 8 : 12);
        if (enemyBot) {
            points = std::max(1, static_cast<int>(static_cast<float>(points) * 0.5f) - 1);
        }
    }
    return SubmitPoints(points, true);
}

int VelkOnlineMatch::ExecuteDefeat() const {
    int points = 0;
    if (rankedMatch) {
        const int level = HighestLocalLevel();
        // A defeat counts 12, 9 or 5 by the same level bands, with no reduction against a bot. The
        // number stays positive; the false passed on marks it as a loss.
        points = level >= 90 ? 12 : (level < 60 ? 5 : 9);
    }
    return SubmitPoints(points, false);
}

int VelkOnlineMatch::SubmitPoints(int points, bool victory) const {
    VelkMultiplayerLobby* lobby = knownLobby.get();
    if (lobby && lobby->resultSubmitter) {
        // The token is -1 when there is no prematcher. Without a submitter nothing is sent, yet
        // the points are still returned to the caller.
        const int token = lobby->prematcher ? lobby->prematcher->lastToken : -1;
        lobby->resultSubmitter->SubmitResult(ownId, token, points, victory, lobby);
    }
    return points;
}

void VelkOnlineMatch::ConcludeBattle() {
    Reset();
}

bool VelkOnlineMatch::AgainstBot() const {
    return enemyBot != nullptr;
}

std::function<void()> VelkOnlineMatch::LobbyReturn() const {
    if (!knownLobby) {
        return nullptr;
    }
    // The function holds its own copy of the lobby reference, so it still works after Reset has
    // cleared knownLobby. Where there is no lobby an empty function is returned, which the caller
    // must test before calling.
    return [lobby = knownLobby] {
        if (lobby) {
            lobby->BattleFinished();
        }
    };
}

std::function<VelkOnlineMatch::Judgement()> VelkOnlineMatch::ResultJudgement() const {
    VelkMultiplayerLobby* lobby = knownLobby.get();
    if (!lobby || !lobby->resultSubmitter) {
        return nullptr;
    }
    // Each call reads the verdict as it stands then, so the caller can ask repeatedly until it is
    // no longer Waiting. A submitter that is gone counts as NotTaken, which keeps the caller from
    // waiting without end.
    return [submitter = lobby->resultSubmitter] {
        if (!submitter) {
            return Judgement::NotTaken;
        }
        switch (submitter->verdict) {
        case VelkOnlineResultSubmission::Verdict::Taken:
            return Judgement::Taken;
        case VelkOnlineResultSubmission::Verdict::NotTaken:
            return Judgement::NotTaken;
        default:
            return Judgement::Waiting;
        }
    };
}

// Afterwards knownLobby and opponentId have to be set again before another match. ownId, levelCap,
// rankedMatch and relay are left as they are.
void VelkOnlineMatch::Reset() {
    knownLobby = nullptr;
    battleInstance = nullptr;
    enemyBot = nullptr;
    player = {};
    enemy = {};
    enemyParty = nullptr;
    enemySeed = 0;
    sharedSeed = 0;
    lastMessageID = 0;
    updateTimer = 0;
    playerStartupComplete = false;
    enemyStartupComplete = false;
    opponentId.clear();
    heldCommands_.clear();
    fetchesToWinOnLeave_ = -1;
    // A fresh local seed gives the next match its own sum and so its own dice.
    localSeed = engine::Random::Range(-20000000, 20000000);
}
