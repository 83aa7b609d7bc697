#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::PlayerLeftATile(int x, int y, bool byPlayer) {
    LogNotBuiltYet("PlayerLeftATile");
}

void VelkMap::UpdateSteppingSounds() {
    LogNotBuiltYet("UpdateSteppingSounds");
}
