// The online match between the local player and one opponent: the seeds both sides draw the same dice
// from, the opponent and its party, the turn state the battle counts down, and the commands the battle
// sends and receives. Only what the battle needs exists so far; the lobby and the relay fill it later.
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

class VelkBattle;
class VelkMultiplayerLobby;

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
    // Hands one encoded command (Base64 of its JSON text) to the relay; none while no relay runs.
    std::function<void(const std::string& encoded)> relay;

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
    // has no known "TYPE" or arrives without a battle is logged and dropped.
    void HandleCommunicatorMessage(const std::string& text);
    // Polls the relay; nothing while no relay runs.
    void UpdateOnlineMatch() override;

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

    // Highest level in the live party, which the points go by.
    static int HighestLocalLevel();
};
