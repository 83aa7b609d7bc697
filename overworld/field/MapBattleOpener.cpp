/*
 * Lets a battle reach the map through VelkMap::instance, which is looked up afresh on every call,
 * so nothing here holds on to a map that has gone. Without a map the calls do nothing or give a
 * default.
 */
#include "overworld/field/MapBattleOpener.h"

#include "overworld/VelkMap.h"

namespace {
// Lives as long as the program, so the pointer handed to BattleOpener::Override stays valid.
MapBattleOpener mapOpener;
} // namespace

BattleOpener::Rules MapBattleOpener::TakeRules() {
    Rules rules;
    if (VelkMap* map = VelkMap::instance.get()) {
        rules = {map->incomingBattleAllowRun, map->incomingBattleAllowCapture, map->incomingBattleAllowItems,
                 map->incomingBattleAllowDefeat};
        // Taking the rules resets them, so one battle's limits do not carry over to the next: a
        // second call gives run, capture and items allowed, defeat not.
        map->incomingBattleAllowRun = true;
        map->incomingBattleAllowCapture = true;
        map->incomingBattleAllowItems = true;
        map->incomingBattleAllowDefeat = false;
    }
    return rules;
}

std::shared_ptr<Party> MapBattleOpener::IncomingEnemyParty() {
    VelkMap* map = VelkMap::instance.get();
    return map ? map->incomingEnemyPartyForBattle : nullptr;
}

void MapBattleOpener::HideTopMenu() {
    if (VelkMap* map = VelkMap::instance.get(); map && map->topMenuCanvas) {
        map->topMenuCanvas->SetActive(false);
    }
}

void MapBattleOpener::BattleFinished() {
    if (VelkMap* map = VelkMap::instance.get()) {
        map->BattleFinished();
    }
}

void MapBattleOpener::BattleFinishedFromCapture() {
    if (VelkMap* map = VelkMap::instance.get()) {
        map->BattleFinishedFromCapture();
    }
}

void MapBattleOpener::BattleFinishedFromEvolution() {
    if (VelkMap* map = VelkMap::instance.get()) {
        map->BattleFinishedFromEvolution();
    }
}

void MapBattleOpener::Install() {
    if (!BattleOpener::Current()) {
        BattleOpener::Override(&mapOpener);
    }
}

void MapBattleOpener::Uninstall() {
    // Clears the slot only if this opener holds it; another one stays installed.
    if (BattleOpener::Current() == &mapOpener) {
        BattleOpener::Override(nullptr);
    }
}
