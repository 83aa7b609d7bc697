// What statuses do between moves: which keep their holder from acting, how their turns run out and the
// health a damaging one takes at its tick. Also the stamina a rest gives.
#pragma once

#include "core/model/Unit.h"

namespace StatusRules {

// "BIND", "CONFUSE", "FREEZE", "PARALYZE" and "SLEEP" keep their holder from acting.
bool BlocksMove(const Unit& unit);
// One turn of the unit's status passes; it ends below one turn left. True while the status stays.
bool StepDuration(Unit& unit);
// Whether the status's tick hurts: confusion, poison and burn do; online a confused unit only when it tries
// to move.
bool Damages(const Unit& unit, bool tryingToPerformMove, bool online);
// What the status's tick takes: min(300, maxHP / 6) for confusion, / 7 for poison and burn, 0 when it does
// not hurt.
int TickDamage(const Unit& unit, bool tryingToPerformMove, bool online);
// Applies the tick's damage; true when the unit fainted by it.
bool ApplyTick(Unit& unit, bool tryingToPerformMove, bool online);

// The stamina a rest gives, with no cap at the maximum.
constexpr int kRestStamina = 20;
void Rest(Unit& unit);

} // namespace StatusRules
