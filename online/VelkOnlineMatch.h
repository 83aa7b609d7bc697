// The online match between the local player and one opponent: the seeds both sides draw the same dice
// from, the opponent and its party, the turn state the battle counts down, the start-up exchange and the
// commands the battle sends and receives over the lobby's relay client.
#pragma once

#include "battle/BattleMatchLink.h"
#include "core/model/Party.h"
#include "engine/codec/Json.h"
#include "engine/core/Ref.h"
#include "online/tables/VelkOnlineBots.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class VelkBattle;
class VelkMultiplayerLobby;
class VelkOnlineMatchCommunicator;

class VelkOnlineMatch : public BattleMatchLink {
public:
    // The single match object; made once at start-up.
    static std::shared_ptr<VelkOnlineMatch> instance;

    engine::Ref<VelkMultiplayerLobby> knownLobby;
    engine::Ref<VelkBattle> battleInstance;
    std::int32_t localSeed = 0;
    std::int32_t enemySeed = 0;
    std::int32_t sharedSeed = 0;
    // The bot playing the opponent; none for a human.
    std::shared_ptr<VelkOnlineBots::Bot> enemyBot;
    // Replaces the lobby's relay client for the sends (Base64 of a command's JSON text); tests listen here.
    std::function<void(const std::string& encoded)> relay;
    // The local player's id on the relay (the signed-in account's id) and the opponent's, known from the
    // moment the match is found; relay messages of any other owner are dropped.
    std::string ownId;
    std::string opponentId;
    // The level cap of the search: an opponent's unit above it is refused.
    int levelCap = 100;
    bool playerStartupComplete = false;
    bool enemyStartupComplete = false;
    // The opponent the Android real-time service announced.
    OnlinePlayer latestAndroidEnemy;
    float updateTimer = 0;
    std::int32_t lastMessageID = 0;
    float communicatorUpdateLimit = 1.5f;

    static constexpr float kBotStartupDelay = 1.5f;

    VelkOnlineMatch();

    // Creates `instance` when there is none.
    static void Setup();

    // The speed of the first unit of `playerParty` against the opponent's first unit; equal speeds go to the
    // side with the greater local seed (the local side on a tie).
    bool DoesCurrentPlayerGetTheFirstTurn(const Party& playerParty) const override;
    // The `nonce`-th draw (at least the first) of the generator seeded with `sharedSeed`, in [min, max) or,
    // for reals, [min, max]; the game's own generator is left as it was.
    int GenerateRandomInteger(int min, int max, int nonce) const override;
    float GenerateRandomFloat(float min, float max, int nonce) const override;

    // Sends one battle command to the opponent; nothing against a bot.
    void SendCommand(const engine::Json& command) override;
    // Applies one command of the opponent (its JSON text) to the running battle. Text that does not parse,
    // has no known "TYPE" or arrives without a battle is logged and dropped. While a move of the battle is
    // staged the command is held, with those after it, until the move's hand-over.
    void HandleCommunicatorMessage(const std::string& text);
    // Once per frame: applies the held commands once no move is staged, polls the relay every
    // `communicatorUpdateLimit` seconds and applies the opponent's new messages in order (the relay part
    // needs a lobby and its relay client).
    void UpdateOnlineMatch() override;
    // The start-up 4 s after the match was found: both players are set, the live party goes out as
    // STARTUP; against a bot its party arrives 1.5 s later as if received.
    void StartupMatch(const OnlinePlayer& local, const OnlinePlayer& opponent);
    // The real-time service's data: PREMATCH gives the opponent's seed and prematch page.
    void HandleActionDataReceived(const std::string& data);
    void FakeReceivePrematchDataFromBot();
    // The opponent's STARTUP party, checked and rebuilt against the search's cap (see DuelParty).
    std::shared_ptr<Party> RebuildOpponentParty(const engine::Json& units) const;
    // A running battle is lost (the application closes, the local player dropped out) or won (the opponent
    // dropped out; against a person only after the relay has been read once more).
    void ApplicationClosing();
    void LocalPlayerDisconnectedFromMatch();
    void EnemyDisconnectedFromMatch();

    // The ranked points won or lost by the local player (0 in a casual match).
    int ExecuteVictory() const override;
    int ExecuteDefeat() const override;
    // Ends the battle's part of the match: forgets the lobby, battle, opponent and its party, draws a new
    // local seed. Turn state and the ranked flag stay.
    void ConcludeBattle() override;
    void Reset();
    bool AgainstBot() const override;
    // Calls the lobby's BattleFinished while that lobby lives.
    std::function<void()> LobbyReturn() const override;
    // The lobby's result submission's verdict while that lobby lives (not taken once it is gone).
    std::function<Judgement()> ResultJudgement() const override;

    // Highest level in the live party, which the points go by.
    static int HighestLocalLevel();

private:
    void ApplyStartup(const engine::Json& command, bool fromBot);
    void ApplyBattleCommand(const engine::Json& command, const std::string& type, VelkBattle& battle);
    // The opponent's commands that came while a move was staged, in their order.
    std::vector<engine::Json> heldCommands_;
    // The opponent left the running battle: its win is given once a relay fetch begun after the departure
    // has been read, so that a last move it sent before leaving is still played. -1 while it has not left.
    int fetchesToWinOnLeave_ = -1;
    // Wins the battle for the local player once that fetch is in.
    void FinishAfterTheOpponentLeft(VelkOnlineMatchCommunicator& communicator);
    // Tells the lobby once both start-ups are done and both players are set.
    void NotifyStartupComplete();
    int SubmitPoints(int points, bool victory) const;
};
