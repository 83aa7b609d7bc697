/*
 * Turns battle keywords into fights on the current map. For a named fight, a restored copy of the
 * party is fetched, stored on the map together with the battle's rules, and only then is the map
 * told to begin, either through the trainer opening or directly. The dynamic variant also shifts
 * the levels of the copy before handing it over. If the party or the map is absent, the call ends
 * before anything on the map changes.
 */
#include "events/script/BattleKeywords.h"

#include "core/config/Update2023.h"
#include "core/model/VelkEnemyParties.h"
#include "core/save/VelkSaveData.h"
#include "engine/log/Log.h"
#include "events/EventMap.h"
#include "events/script/KeywordCall.h"

#include <algorithm>
#include <memory>

namespace {

// The party named by the call, as a restored copy; none (with a log line) when the table lacks it.
std::shared_ptr<Party> RestoredCopy(KeywordCall& call, const std::string& name) {
    std::shared_ptr<const Party> source;
    // Without a loaded save this name is looked up in the enemy table like the others.
    if (name == "ULZAR-CAVE" && VelkSaveData::current) {
        // This fight is against the player's own party.
        auto own = std::make_shared<Party>(VelkSaveData::current->playerParty);
        own->restoreAllUnits();
        source = own;
    } else {
        source = VelkEnemyParties::Get(name);
    }
    if (!source) {
        call.Log("finds no party " + name);
        return nullptr;
    }
    // The table's party is const, so the battle needs an object of its own that can be restored
    // and, in BattleDynamic, given new levels.
    auto copy = std::make_shared<Party>(*source);
    copy->restoreAllUnits();
    return copy;
}

// Sets all four permissions each time, so no value from an earlier fight survives. A caller with
// exceptions must apply them after this call, or they are overwritten.
void HandOver(EventMap& map, KeywordCall& call, std::shared_ptr<Party> enemy) {
    map.incomingEnemyPartyForBattle = std::move(enemy);
    // When the call names no music, the map keeps the track it already holds.
    if (!call.Text(2).empty()) {
        map.incomingBattleBGM = call.Text(2);
    }
    map.incomingBattleAllowRun = true;
    map.incomingBattleAllowCapture = true;
    map.incomingBattleAllowItems = true;
    map.incomingBattleAllowDefeat = false;
}

} // namespace

void BattleKeywords::Battle(KeywordCall& call) {
    EventMap* map = call.Map();
    const std::string& name = call.Text(1);
    auto enemy = RestoredCopy(call, name);
    if (!map || !enemy) {
        return;
    }
    HandOver(*map, call, std::move(enemy));
    if (name == "EXPANSION-ZIEGLER") {
        map->incomingBattleAllowItems = false;
        map->incomingBattleAllowDefeat = true;
    }
    // These fights skip the trainer opening and enter the battle at once, with neither running nor
    // capturing.
    if (name == "MONKAPOW-RON" || name == "GHOST-ZARNLING" || name == "EXPANSION-MONKAPOW") {
        map->incomingBattleAllowRun = false;
        map->incomingBattleAllowCapture = false;
        map->EnterBattle();
        return;
    }
    map->BeginTrainerBattle(name);
}

void BattleKeywords::BattleDynamic(KeywordCall& call) {
    EventMap* map = call.Map();
    const std::string& name = call.Text(1);
    auto enemy = RestoredCopy(call, name);
    if (!map || !enemy) {
        return;
    }
    const int shift = Update2023::GetInt("system-difficulty-offset", 0) +
                      (VelkSaveData::current ? VelkSaveData::current->expansionDifficulty : 0);
    for (const auto& unit : enemy->units) {
        // Noted before ChangeUnitLevel, which may rewrite maxHP; read later, the comparison below
        // would have nothing to compare with.
        const int notedMaxHP = unit->maxHP;
        const int shifted = unit->level + shift;
        engine::Log::Info("Before: " + std::to_string(unit->level) + " and after : " + std::to_string(shifted));
        // The level is held within 1 to 99: level 97 with a shift of 5 becomes 99, and level 3
        // with a shift of -5 becomes 1. The log line above shows the unclamped 102 or -2.
        VelkSaveData::ChangeUnitLevel(*unit, std::clamp(shifted, 1, 99), 1);
        // A boss keeps its fixed hit points when the rebuild would lower them.
        if (unit->maxHP < notedMaxHP) {
            unit->hp = notedMaxHP;
            unit->maxHP = notedMaxHP;
        }
    }
    // Restored again because the levels, and with them the hit points, have changed since
    // RestoredCopy did it.
    enemy->restoreAllUnits();
    HandOver(*map, call, std::move(enemy));
    map->BeginTrainerBattle(name);
}

void BattleKeywords::FishingBattle(KeywordCall& call) {
    EventMap* map = call.Map();
    auto enemy = RestoredCopy(call, "FISHING");
    if (!map || !enemy) {
        return;
    }
    // Only the party is set here, so the permissions and music stay as the map last had them.
    map->incomingEnemyPartyForBattle = std::move(enemy);
    map->EnterBattle();
}

void BattleKeywords::WildBattle(KeywordCall& call) {
    if (EventMap* map = call.Map()) {
        map->TrailerWildBattle();
    }
}
