#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::WardensMenuButtonPressed() {
    LogNotBuiltYet("WardensMenuButtonPressed");
}

void VelkMap::CloseWardensMenu() {
    LogNotBuiltYet("CloseWardensMenu");
}

void VelkMap::DisplayWarpTotem() {
    LogNotBuiltYet("DisplayWarpTotem");
}

void VelkMap::WarpTotemDestinationChosen(int destinationMapID, int destinationX, int destinationY) {
    LogNotBuiltYet("WarpTotemDestinationChosen");
}

void VelkMap::WarpTotemBackPressed() {
    LogNotBuiltYet("WarpTotemBackPressed");
}

void VelkMap::TeleportInEvent(int eventID) {
    LogNotBuiltYet("TeleportInEvent");
}

void VelkMap::TeleportOutEvent(int eventID) {
    LogNotBuiltYet("TeleportOutEvent");
}
