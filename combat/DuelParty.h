// A duel player's party as its STARTUP command lists it, rebuilt the way the rules allow: known species,
// levels from 1 to the match's cap, rebirths from 0 to 10, only skills the species learns by that level,
// each once. The opponent's game and the server's judge build the same party from the same command.
#pragma once

#include "core/model/Party.h"
#include "engine/codec/Json.h"

#include <memory>

namespace DuelParty {

constexpr int kMaxPartySize = 6;
constexpr int kMaxRebirths = 10;

// The restored party of the STARTUP's "PARTY" array; none when any unit breaks a rule.
std::shared_ptr<Party> Rebuild(const engine::Json& units, int levelCap);

} // namespace DuelParty
