#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::UpdateGrasses() {
    LogNotBuiltYet("UpdateGrasses");
}
