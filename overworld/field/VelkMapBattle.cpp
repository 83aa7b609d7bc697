#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::EnterBattle() {
    LogNotBuiltYet("EnterBattle");
}

void VelkMap::BeginTrainerBattle(const std::string& partyName) {
    LogNotBuiltYet("BeginTrainerBattle");
}

void VelkMap::PerformBattleEnter(bool trainer) {
    LogNotBuiltYet("PerformBattleEnter");
}

void VelkMap::BattleFinished() {
    LogNotBuiltYet("BattleFinished");
}

void VelkMap::BattleFinishedFromCapture() {
    LogNotBuiltYet("BattleFinishedFromCapture");
}

void VelkMap::BattleFinishedFromEvolution() {
    LogNotBuiltYet("BattleFinishedFromEvolution");
}
