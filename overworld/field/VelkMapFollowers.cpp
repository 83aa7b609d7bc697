#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::UpdateTamers() {
    LogNotBuiltYet("UpdateTamers");
}

void VelkMap::LoadPet() {
    LogNotBuiltYet("LoadPet");
}

void VelkMap::UpdatePetMovement() {
    LogNotBuiltYet("UpdatePetMovement");
}

void VelkMap::PlayerEventPositionChanged() {
    LogNotBuiltYet("PlayerEventPositionChanged");
}

void VelkMap::UpdateWalkMachines() {
    LogNotBuiltYet("UpdateWalkMachines");
}
