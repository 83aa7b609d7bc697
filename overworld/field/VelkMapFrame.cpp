#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::UpdateActionButtonPosition() {
    LogNotBuiltYet("UpdateActionButtonPosition");
}

void VelkMap::CheckForPlayerIdle() {
    LogNotBuiltYet("CheckForPlayerIdle");
}
