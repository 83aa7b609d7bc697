// Victory: coins, experience, level-ups and the post-battle pager.
#include "battle/VelkBattle.h"

void VelkBattle::PerformVictory() {}

void VelkBattle::PostBattleNextButtonPressed() {}

void VelkBattle::FakeVictoryPressed() {}

void VelkBattle::FakeDefeatPressed() {}

void VelkBattle::VictoryLogDismissed() {}
