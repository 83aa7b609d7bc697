// One move: the skill buttons and the resolution and staging of a skill.
#include "battle/VelkBattle.h"

void VelkBattle::SkillButtonPressed(int index) {}

void VelkBattle::PerformSkill(bool ally, int skillID, int enemyOnlineNonce) {}
