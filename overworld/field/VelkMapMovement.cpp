#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::UpdateJoystick() {
    LogNotBuiltYet("UpdateJoystick");
}

void VelkMap::joystickMoved(int direction) {
    LogNotBuiltYet("joystickMoved");
}

void VelkMap::UpdatePlayerMovementByJoystick() {
    LogNotBuiltYet("UpdatePlayerMovementByJoystick");
}

bool VelkMap::CanPlayerMoveTo(int x, int y, const std::string& headingDirection) {
    LogNotBuiltYet("CanPlayerMoveTo");
    return false;
}

bool VelkMap::HasEventCollision(int x, int y, bool ignorePlayer) {
    LogNotBuiltYet("HasEventCollision");
    return false;
}

void VelkMap::PlayerMoved(const std::string& direction) {
    LogNotBuiltYet("PlayerMoved");
}

void VelkMap::EnterClimbMode(const std::string& direction) {
    LogNotBuiltYet("EnterClimbMode");
}

void VelkMap::ExitClimbMode() {
    LogNotBuiltYet("ExitClimbMode");
}
