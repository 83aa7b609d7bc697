#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::RandomizeShakingGrassEncounters() {
    LogNotBuiltYet("RandomizeShakingGrassEncounters");
}

void VelkMap::UpdateRandomShakingGrasses() {
    LogNotBuiltYet("UpdateRandomShakingGrasses");
}

void VelkMap::PerformCollisionAtPosition(int x, int y) {
    LogNotBuiltYet("PerformCollisionAtPosition");
}

void VelkMap::TrailerWildBattle() {
    LogNotBuiltYet("TrailerWildBattle");
}
