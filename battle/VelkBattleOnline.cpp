// The battle's side of an online duel: the turn timer, the opponent's hooks and the finish screen.
#include "battle/VelkBattle.h"

void VelkBattle::GrantMeOnlineTun() {}

void VelkBattle::OnlineOpponentResting() {}

void VelkBattle::OnlineOpponentInactiveGaveTurn() {}

void VelkBattle::OnlineOpponentTookTurn() {}

void VelkBattle::OnlineOpponentBlockedByStatusEffect() {}

void VelkBattle::OnlineOpponentWinsIDidntPickAReplacement() {}

void VelkBattle::OnlineOpponentInactive() {}

void VelkBattle::LoseByApplicationSuspension() {}

void VelkBattle::OnlineFinishOKPressed() {}
