// The end of a move: status ticks, the enemy's move, faints, the player's turn and the defeat.
#include "battle/VelkBattle.h"

void VelkBattle::SkillExecutionFinished(bool ally) {}

float VelkBattle::InterpretStatusEffect(bool ally, bool decreaseTimer, bool tryingToPerformMove,
                                        bool fromAllySkillExecutionFinished) {
    return 0;
}

void VelkBattle::KillEnemyButtonPressed() {}
