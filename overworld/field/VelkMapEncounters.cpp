// Where the player meets wild monsters: the arrival check on every tile reached (collision events,
// shaking grass, dungeon steps), the shaking re-roll, and the scripted showcase battle.
#include "battle/VelkBattle.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "overworld/field/VelkGrass.h"
#include "overworld/field/WildEncounterRules.h"
#include "overworld/map/MapLog.h"

#include <algorithm>

namespace {

// Decides when a step on the map turns into a wild battle. The arrival check takes a collision
// event first, then a shaking grass tile, and treats a tile without grass as a dungeon step. Grass
// and dungeon both draw an encounter from a region and hand it to StartWildEncounter, which
// settles level and species, fills the incoming battle fields and calls EnterBattle. Separately, a
// timer re-rolls which tiles shake, and the flag it sets is the one the arrival check reads and
// clears.
constexpr int kRadarLegendaryLevel = 60;
constexpr int kLuhavaMinimumCaptures = 30;

// Without a save, every switch reads as off.
bool Switch(int id) {
    return VelkSaveData::current && VelkSaveData::current->GetGlobalSwitch(id);
}

// The party is never null, but it is empty when the unit cannot be created.
std::shared_ptr<Party> OneMonsterParty(const std::string& species, int level, int rebirths) {
    auto party = std::make_shared<Party>();
    if (auto unit = VelkSaveData::CreateUnit(species, level, rebirths)) {
        party->units.push_back(unit);
    }
    return party;
}

} // namespace

void VelkMap::PerformCollisionAtPosition(int x, int y) {
    if (currentExecutingEvent) {
        return;
    }
    // The player already stands on this tile, so it is left out of the search. Of several events
    // here, the first alone is considered.
    const std::vector<VelkEvent*> there = eventAtPosition(x, y, true);
    if (!there.empty() && there.front()->triggerType == "COLLISION") {
        VelkEvent* ev = there.front();
        if (joystick) {
            engine::GameObject::Destroy(joystick.get());
            joystick = engine::Ref<engine::GameObject>();
        }
        joystickTouchID = -1000;
        ev->ChangeAnimation("IDLE");
        blockNextTouchUpMessageRemoval = true;
        // Set before the commands run, so that they already find this event as the executing one;
        // UpdateCurrentEventExecution carries the script on in later frames.
        currentExecutingEvent = engine::Ref<VelkEvent>(ev);
        KeysIdlePlayer();
        ev->ExecuteCommands();
        return;
    }
    if (x < 0 || y < 0 || x >= kGrassColumns || y >= kGrassRows) {
        return;
    }
    VelkGrass* grass = GrassAt(x, y);
    if (!grass) {
        DungeonStep(x, y);
        return;
    }
    if (!grass->containsWildZarnling) {
        return;
    }
    // Cleared before any of the exits below, so a shaking tile gives one attempt. Even an arrival
    // under REPEL uses it up, and the tile rests until the next re-roll.
    grass->containsWildZarnling = false;
    if (mapID == 4 && !Switch(9)) {
        // The grass tutorial: one level 3 BERAWN, whatever the region holds.
        VelkBattle::tutorial = 0;
        incomingEnemyPartyForBattle = OneMonsterParty("BERAWN", 3, 0);
        EnterBattle();
        VelkSaveData::current->SetGlobalSwitch(10, true);
        // Switch 10 may decide which page an event shows, so the pages are evaluated again right
        // after it is turned on.
        CheckForEventPageRequirements();
        return;
    }
    if (WildEncounterRules::Worn("REPEL") || !grass->grassRegion) {
        return;
    }
    const VelkGrassRegions::Region::Encounter* encounter = grass->grassRegion->GetRandomEncounter();
    if (!encounter) {
        MapLog("No encounter for grass at " + std::to_string(grass->mapX) + "," + std::to_string(grass->mapY));
        return;
    }
    StartWildEncounter(*encounter, false);
}

void VelkMap::DungeonStep(int x, int y) {
    // Arriving twice on the same tile counts as one step.
    if (x == lastDungeonPlayerX && y == lastDungeonPlayerY) {
        return;
    }
    const std::vector<int>& dungeons = VelkSaveData::dungeonMaps;
    // A dungeon takes its encounters from region 1 of its map.
    const VelkGrassRegions::Region* region = VelkGrassRegions::Get(mapID, 1);
    if (region && std::find(dungeons.begin(), dungeons.end(), mapID) != dungeons.end()) {
        // With 2 free steps left, the next two steps use them up and the third tries for a battle.
        if (dungeonRandomBattleFreeSteps >= 1) {
            --dungeonRandomBattleFreeSteps;
        } else {
            // The new wait of 12 to 31 steps is drawn before REPEL is checked, so a repelled try
            // costs a full wait too.
            dungeonRandomBattleFreeSteps = 12 + engine::Random::Range(0, 20);
            if (!WildEncounterRules::Worn("REPEL")) {
                if (const VelkGrassRegions::Region::Encounter* encounter = region->GetRandomEncounter()) {
                    StartWildEncounter(*encounter, true);
                } else {
                    MapLog("No random encounter at map ID " + std::to_string(mapID));
                }
            }
        }
    }
    lastDungeonPlayerX = x;
    lastDungeonPlayerY = y;
}

// Needs a loaded save. No battle starts when the rules give no level or the encounter names no
// monster.
void VelkMap::StartWildEncounter(const VelkGrassRegions::Region::Encounter& encounter, bool dungeon) {
    VelkSaveData* save = VelkSaveData::current.get();
    std::optional<int> level = WildEncounterRules::WildLevel(encounter, mapID, save->expansionDifficulty);
    if (!level) {
        return;
    }
    std::string species = engine::Utf8::ToUpper(encounter.monster);
    if (species.empty()) {
        return;
    }
    const bool radarShown = radarOverlay && radarOverlay->activeSelf();
    if (radarShown && canFindLegendaries) {
        // The radar lasts for two encounters at most. The second one hides it but still gets the
        // draw below.
        if (++radarEncounterRolls >= 2) {
            radarEncounterRolls = 0;
            radarOverlay->SetActive(false);
        }
        // The draw gives 0 to 99, so 0 to 45 succeed: 46 times in 100. Success hides the radar at
        // once and replaces both species and level.
        if (engine::Random::Range(0, 100) <= 45) {
            radarEncounterRolls = 0;
            radarOverlay->SetActive(false);
            const std::vector<std::string>& tested = WildEncounterRules::RadarCaptureTest(dungeon);
            const bool allCaptured = std::all_of(tested.begin(), tested.end(), [save](const std::string& name) {
                return save->HasCapturedZarnling(name);
            });
            const std::vector<std::string> candidates = WildEncounterRules::RadarCandidates(allCaptured);
            // The index is drawn from the list's size, so the candidate list must hold at least
            // one name.
            species =
                candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
            save->SetGlobalSwitch(297, true);
            level = kRadarLegendaryLevel;
        }
    } else if (!dungeon && !save->HasCapturedZarnling("LUHAVA")) {
        const int captured = save->CountCapturedZarnling();
        if (captured < kLuhavaMinimumCaptures) {
            MapLog("Not enough for LUHAVA: " + std::to_string(captured));
        } else {
            // The chance grows with the collection: 30 captures give 0.24 and 100 give 0.8,
            // against a draw between 0 and 101. That is roughly the chance in percent.
            const float chance = static_cast<float>(captured) * 0.008f;
            MapLog("Try for LUHAVA: " + std::to_string(captured) + " --> " + std::to_string(chance));
            if (engine::Random::Range(0.0f, 101.0f) <= chance) {
                species = "LUHAVA";
            }
        }
    }
    // A replaced species keeps the rebirths of the encounter first drawn, and LUHAVA keeps its
    // level as well.
    incomingEnemyPartyForBattle = OneMonsterParty(species, *level, encounter.rebirths);
    incomingBattleAllowRun = true;
    incomingBattleAllowCapture = true;
    incomingBattleAllowItems = true;
    incomingBattleAllowDefeat = false;
    EnterBattle();
}

void VelkMap::RandomizeShakingGrassEncounters() {
    // Holds the re-roll back until the grass tutorial is over. The timer is left as it is, so once
    // expired it triggers a roll on the first update after switch 9 turns on.
    if (mapID == 4 && !Switch(9)) {
        return;
    }
    timerForRandomShakignGrasses = engine::Random::Range(10.0f, 18.0f);
    // Every tile rests first, so tiles from the previous roll do not add to the new ones.
    for (const auto& grass : grasses) {
        grass->ResetToRest();
    }
    if (grassessByRegion.size() != 8) {
        return;
    }
    for (int region = 1; region <= 8; ++region) {
        const std::vector<VelkGrass*>& tiles = grassessByRegion[region];
        const int n = static_cast<int>(tiles.size());
        const int a = engine::Random::Range(1, 3);
        const int b = engine::Random::Range(3, 3);
        // Both bounds are capped at the number of tiles. A region without tiles gets 0 for both,
        // so the loop never draws from an empty list.
        const int low = std::min(a, n);
        const int high = std::min(b, n);
        const int count = low == high ? low : engine::Random::Range(low, high);
        for (int k = 0; k < count; ++k) {
            // The same tile can be drawn twice, so fewer tiles than the count may end up shaking.
            VelkGrass* grass = tiles[static_cast<std::size_t>(engine::Random::Range(0, n))];
            grass->containsWildZarnling = true;
            // A random starting frame keeps the tiles from shaking in step.
            grass->animationIndex = engine::Random::Range(0, static_cast<int>(grass->shakingFrames.size()));
            grass->animationReversing = false;
            grass->animationTimer = 0;
            grass->steppingOn = false;
        }
    }
}

void VelkMap::UpdateRandomShakingGrasses() {
    timerForRandomShakignGrasses -= engine::Time::deltaTime();
    if (timerForRandomShakignGrasses <= 0) {
        RandomizeShakingGrassEncounters();
    }
}

void VelkMap::TrailerWildBattle() {
    VelkSaveData* save = VelkSaveData::current.get();
    if (!save) {
        return;
    }
    // The showcase unit goes to the front of the party. If it cannot be created, the battle starts
    // with the party unchanged.
    if (auto unit = VelkSaveData::CreateUnit("VULAZY", 7)) {
        Party& party = save->playerParty;
        if (!save->PartyHasRoom() && !party.units.empty()) {
            // A party holds six: the last unit moves to the storage box to make room.
            save->playerHatchery.push_back(party.units.back());
            party.units.pop_back();
        }
        party.units.insert(party.units.begin(), unit);
    }
    incomingEnemyPartyForBattle = OneMonsterParty("BERAWN", 3, 0);
    EnterBattle();
}
