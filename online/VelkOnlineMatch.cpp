#include "online/VelkOnlineMatch.h"

#include "battle/VelkBattle.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Base64.h"
#include "engine/codec/NumberText.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "online/VelkMultiplayerLobby.h"

#include <algorithm>

std::shared_ptr<VelkOnlineMatch> VelkOnlineMatch::instance;

namespace {
// Runs `draw` `count` times on the generator seeded with `seed` and keeps the last value; the game's
// generator is put back afterwards.
template <class T, class Draw> T NthDraw(std::int32_t seed, int count, Draw draw) {
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::InitState(seed);
    T value{};
    for (int i = 0; i < std::max(1, count); ++i) {
        value = draw();
    }
    engine::Random::SetState(saved);
    return value;
}
} // namespace

VelkOnlineMatch::VelkOnlineMatch() {
    localSeed = engine::Random::Range(-20000000, 20000000);
}

void VelkOnlineMatch::Setup() {
    if (!instance) {
        instance = std::make_shared<VelkOnlineMatch>();
    }
}

bool VelkOnlineMatch::DoesCurrentPlayerGetTheFirstTurn(const Party& playerParty) const {
    if (playerParty.units.empty() || !enemyParty || enemyParty->units.empty()) {
        return true;
    }
    const float mine = playerParty.units.front()->speed;
    const float theirs = enemyParty->units.front()->speed;
    if (mine != theirs) {
        return mine > theirs;
    }
    return localSeed >= enemySeed;
}

int VelkOnlineMatch::GenerateRandomInteger(int min, int max, int nonce) const {
    return NthDraw<int>(sharedSeed, nonce, [min, max] { return engine::Random::Range(min, max); });
}

float VelkOnlineMatch::GenerateRandomFloat(float min, float max, int nonce) const {
    return NthDraw<float>(sharedSeed, nonce, [min, max] { return engine::Random::Range(min, max); });
}

void VelkOnlineMatch::SendCommand(const engine::Json& command) {
    if (enemyBot) {
        return;
    }
    if (relay) {
        relay(engine::Base64::Encode(command.ToText()));
    }
}

void VelkOnlineMatch::HandleCommunicatorMessage(const std::string& text) {
    const engine::Json::ParseResult parsed = engine::Json::Parse(text);
    if (!parsed.ok || !parsed.value.IsObject()) {
        engine::Log::Warning("[VelkOnlineMatch] dropped a command that is not a JSON object");
        return;
    }
    const engine::Json& command = parsed.value;
    VelkBattle* battle = battleInstance.get();
    const std::string& type = command["TYPE"].Value();
    if (!battle) {
        engine::Log::Warning("[VelkOnlineMatch] dropped " + type + ": no battle is running");
        return;
    }
    int index = 0;
    if (type == "EXECUTE_SKILL") {
        int skill = 0;
        int nonce = 0;
        if (!engine::NumberText::ParseInt(command["SKILL_ID"].Value(), skill) ||
            !engine::NumberText::ParseInt(command["NONCE"].Value(), nonce)) {
            engine::Log::Warning("[VelkOnlineMatch] dropped EXECUTE_SKILL with a damaged skill id or nonce");
            return;
        }
        battle->GrantMeOnlineTun();
        battle->PerformSkill(false, skill, nonce);
    } else if (type == "SUMMON_BATTLER_FREE" || type == "SUMMON_BATTLER_FORCED") {
        if (!engine::NumberText::ParseInt(command["INDEX"].Value(), index) || !enemyParty || index < 0 ||
            index >= static_cast<int>(enemyParty->units.size())) {
            engine::Log::Warning("[VelkOnlineMatch] dropped " + type + " with an index outside the party");
            return;
        }
        const bool forced = type == "SUMMON_BATTLER_FORCED";
        battle->SummonBattler(false, index, true, true, forced);
        if (!forced) {
            localPlayerTurn = true;
            turnTimer = 45;
        }
    } else if (type == "BLOCKED_BY_STATUS_EFFECT") {
        battle->OnlineOpponentBlockedByStatusEffect();
    } else if (type == "RESTING") {
        battle->OnlineOpponentResting();
    } else if (type == "GIVE_TURN") {
        battle->OnlineOpponentInactiveGaveTurn();
    } else if (type == "TAKE_TURN") {
        battle->OnlineOpponentTookTurn();
    } else if (type == "INACTIVE") {
        battle->OnlineOpponentInactive();
    } else if (type == "WIN_FOR_NOT_CHOOSING_REPLACEMENT") {
        battle->OnlineOpponentWinsIDidntPickAReplacement();
    } else if (type != "HEARTBEAT") {
        engine::Log::Warning("[VelkOnlineMatch] dropped a command of unknown type \"" + type + "\"");
    }
}

void VelkOnlineMatch::UpdateOnlineMatch() {}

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
    if (!rankedMatch) {
        return 0;
    }
    const int level = HighestLocalLevel();
    int points = level >= 90 ? 16 : (level < 60 ? 8 : 12);
    if (enemyBot) {
        points = std::max(1, static_cast<int>(static_cast<float>(points) * 0.5f) - 1);
    }
    return points;
}

int VelkOnlineMatch::ExecuteDefeat() const {
    if (!rankedMatch) {
        return 0;
    }
    const int level = HighestLocalLevel();
    return level >= 90 ? 12 : (level < 60 ? 5 : 9);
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
    return [lobby = knownLobby] {
        if (lobby) {
            lobby->BattleFinished();
        }
    };
}

void VelkOnlineMatch::Reset() {
    knownLobby = nullptr;
    battleInstance = nullptr;
    enemyBot = nullptr;
    player = {};
    enemy = {};
    enemyParty = nullptr;
    enemySeed = 0;
    sharedSeed = 0;
    localSeed = engine::Random::Range(-20000000, 20000000);
}
