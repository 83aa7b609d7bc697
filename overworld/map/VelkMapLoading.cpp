#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::LoadCollisions(const std::string& collisionsFile, int width, int height) {
    LogNotBuiltYet("LoadCollisions");
}

void VelkMap::LoadRegions(const std::string& regionsFile, int width, int height) {
    LogNotBuiltYet("LoadRegions");
}

void VelkMap::LoadSand(const std::string& sandFile, int width, int height) {
    LogNotBuiltYet("LoadSand");
}

void VelkMap::LoadSplashes(const std::string& splashFile, int width, int height) {
    LogNotBuiltYet("LoadSplashes");
}

void VelkMap::LoadGrasses(const std::string& grassesFile) {
    LogNotBuiltYet("LoadGrasses");
}

void VelkMap::LoadEvents(const std::string& eventsData) {
    LogNotBuiltYet("LoadEvents");
}

void VelkMap::LoadPlayer() {
    LogNotBuiltYet("LoadPlayer");
}

VelkEvent* VelkMap::CreateEvent(int id, const engine::Json* jsonData) {
    LogNotBuiltYet("CreateEvent");
    return nullptr;
}

void VelkMap::LoadMap(int id) {
    LogNotBuiltYet("LoadMap");
}

void VelkMap::TransferToMap(int mapID, int x, int y, const std::string& direction) {
    LogNotBuiltYet("TransferToMap");
}

void VelkMap::ClearMap() {
    LogNotBuiltYet("ClearMap");
}

void VelkMap::MapTransferComplete() {
    LogNotBuiltYet("MapTransferComplete");
}

void VelkMap::ShowDarkFogLayer() {
    LogNotBuiltYet("ShowDarkFogLayer");
}
