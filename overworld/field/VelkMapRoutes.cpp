#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::UpdateEventMovementCommands() {
    LogNotBuiltYet("UpdateEventMovementCommands");
}

bool VelkMap::IsEventMoving(int eventID) const {
    LogNotBuiltYet("IsEventMoving");
    return false;
}

bool VelkMap::EventHasMovementTable(int id) const {
    LogNotBuiltYet("EventHasMovementTable");
    return false;
}

bool VelkMap::EventHasMovementTable(VelkEvent* ev) const {
    LogNotBuiltYet("EventHasMovementTable");
    return false;
}

void VelkMap::SpecialMove(const std::string& target, const std::string& direction, int steps, float duration) {
    LogNotBuiltYet("SpecialMove");
}

void VelkMap::PixelMove(const std::string& target, int x, int y, float duration) {
    LogNotBuiltYet("PixelMove");
}
