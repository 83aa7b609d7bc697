#include "platform/VelkSteam.h"

bool VelkSteam::ACTIVE = false;

void VelkSteam::CheckSteamAchievements() {}
