#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::LoadPresetGFX(int mapID) {
    LogNotBuiltYet("LoadPresetGFX");
}

void VelkMap::LoadLiquidLayer() {
    LogNotBuiltYet("LoadLiquidLayer");
}

void VelkMap::SpawnCruiseOcean() {
    LogNotBuiltYet("SpawnCruiseOcean");
}

void VelkMap::SpawnWardenParticles() {
    LogNotBuiltYet("SpawnWardenParticles");
}

void VelkMap::StopWardenParticles() {
    LogNotBuiltYet("StopWardenParticles");
}

void VelkMap::spawnLeavesGenerator() {
    LogNotBuiltYet("spawnLeavesGenerator");
}

void VelkMap::spawnLeavesGeneratorIntense() {
    LogNotBuiltYet("spawnLeavesGeneratorIntense");
}

void VelkMap::KillLeavesGenerator() {
    LogNotBuiltYet("KillLeavesGenerator");
}

void VelkMap::LoadClouds() {
    LogNotBuiltYet("LoadClouds");
}
