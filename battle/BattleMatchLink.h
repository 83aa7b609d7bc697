// The online match as the battle plays it: both players' names, the opponent's party, the turn state the
// battle counts down, the dice both sides draw alike, the commands it sends and the ranked points. The
// online match is the one link; the lobby hands it to the battle it opens.
#pragma once

#include "core/model/Party.h"
#include "engine/codec/Json.h"

#include <functional>
#include <memory>
#include <string>

class BattleMatchLink {
public:
    struct OnlinePlayer {
        std::string PlayerId;
        std::string DisplayName;
        std::string Alias;
    };

    OnlinePlayer player;
    OnlinePlayer enemy;
    std::shared_ptr<Party> enemyParty;
    bool localPlayerTurn = false;
    float turnTimer = 0;
    bool rankedMatch = false;

    virtual ~BattleMatchLink() = default;

    // Whether the first unit of `playerParty` moves first.
    virtual bool DoesCurrentPlayerGetTheFirstTurn(const Party& playerParty) const = 0;
    // The `nonce`-th draw of the dice both sides share.
    virtual int GenerateRandomInteger(int min, int max, int nonce) const = 0;
    virtual float GenerateRandomFloat(float min, float max, int nonce) const = 0;
    // Sends one battle command to the opponent.
    virtual void SendCommand(const engine::Json& command) = 0;
    virtual void UpdateOnlineMatch() = 0;
    // The ranked points won or lost by the local player.
    virtual int ExecuteVictory() const = 0;
    virtual int ExecuteDefeat() const = 0;
    // Ends the battle's part of the match.
    virtual void ConcludeBattle() = 0;
    // Whether a bot plays the opponent.
    virtual bool AgainstBot() const = 0;
    // What the server made of the result the latest ExecuteVictory or ExecuteDefeat sent.
    enum class Judgement { Waiting, Taken, NotTaken };
    // Asks for it; it outlives ConcludeBattle. Empty when no result went to a server.
    virtual std::function<Judgement()> ResultJudgement() const = 0;
    // The call that gives the lobby back when the battle's finish screen is confirmed; it outlives
    // ConcludeBattle and does nothing once the lobby is gone. Empty without a lobby.
    virtual std::function<void()> LobbyReturn() const = 0;

    // The highest nonce a move may carry; the battle refuses an opponent's command beyond it.
    static constexpr int kMaxNonce = 100;
};
