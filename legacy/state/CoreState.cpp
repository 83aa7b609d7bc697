// The older screens' game state kept by the hub: counters, the new-game reset and the world-map tables.
#include "core/model/Inventory.h"
#include "core/model/Party.h"
#include "core/model/Unit.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "legacy/state/ChipStorage.h"
#include "legacy/state/Core.h"
#include "legacy/state/Hatchery.h"
#include "legacy/tables/Emoticonator.h"
#include "legacy/tables/Switches.h"
#include "legacy/world/ProfileBox.h"

std::string Core::key;
std::string Core::playerName;
Party Core::playerParty;
std::vector<std::string> Core::seenVelkling;
std::vector<std::string> Core::capturedVelkling;
std::vector<std::string> Core::permakilledEvents;
std::map<std::string, std::vector<std::string>> Core::restrictedEvents;
std::string Core::currentMapName;
std::int32_t Core::currentPlayerX = 0;
std::int32_t Core::currentPlayerY = 0;
std::string Core::currentPlayerDirection;
std::int32_t Core::currentMapID = 0;
std::string Core::mapCheckpointName;
std::string Core::playerBodyName;
// newGame copies this into playerBodyName, and loadGame falls back to it when the save names no
// body.
std::string Core::defaultPlayerBodyName = "001";
std::map<std::int32_t, std::vector<std::int32_t>> Core::unlockedWorldMapPoints;
std::map<std::int32_t, std::vector<std::int32_t>> Core::tentativeWorldMapPoints;
std::int32_t Core::lastVisitedWorldPoint = 0;
std::vector<std::string> Core::monstersInCurrentPoint;
bool Core::returningFromBattle = false;
std::shared_ptr<Party> Core::battlePlayerParty;
std::shared_ptr<Party> Core::battleEnemyParty;
bool Core::trainerBattle = false;
std::shared_ptr<Unit> Core::capturedUnit;
std::vector<std::int32_t> Core::evolvingMonsters;
engine::Ref<engine::GameObject> Core::loadedBattleContainer;
std::map<std::string, std::string> Core::battleInfo;
std::string Core::inventorySourceScene;
std::int32_t Core::ttts = 2;
std::int32_t Core::silverEggPrice = 100;
std::int32_t Core::goldenEggPrice = 300;
std::map<std::string, std::vector<std::string>> Core::gameStrings;

// All six counters stay at zero until newGame or loadGame fills them or a setter is called.
std::int32_t Core::gold = 0;
std::int32_t Core::diamonds = 0;
std::int32_t Core::goldenEggs = 0;
std::int32_t Core::silverEggs = 0;
std::int32_t Core::energy = 0;
std::int32_t Core::maxEnergy = 0;

std::int32_t Core::GetGold() {
    return gold;
}

std::int32_t Core::GetDiamonds() {
    return diamonds;
}

std::int32_t Core::GetGoldenEggs() {
    return goldenEggs;
}

std::int32_t Core::GetSilverEggs() {
    return silverEggs;
}

std::int32_t Core::GetEnergy() {
    return energy;
}

std::int32_t Core::GetMaxEnergy() {
    return maxEnergy;
}

// The value is stored before the refresh, so boxes that read it back through GetGold see the new
// amount. It is kept as given, without a range check; the next three setters work the same way.
void Core::SetGold(std::int32_t value) {
    gold = value;
    ProfileBox::RefreshAll();
}

void Core::SetDiamonds(std::int32_t value) {
    diamonds = value;
    ProfileBox::RefreshAll();
}

void Core::SetGoldenEggs(std::int32_t value) {
    goldenEggs = value;
    ProfileBox::RefreshAll();
}

void Core::SetSilverEggs(std::int32_t value) {
    silverEggs = value;
    ProfileBox::RefreshAll();
}

// Neither energy setter refreshes the profile boxes or compares the two values: SetEnergy(15) with
// a maximum of 10 keeps 15.
void Core::SetEnergy(std::int32_t value) {
    energy = value;
}

void Core::SetMaxEnergy(std::int32_t value) {
    maxEnergy = value;
}

// Changes memory only; the stored save remains until saveGame replaces it.
void Core::newGame() {
    ChipStorage::Initialize();
    // Each new game draws its own ten capital letters, which saveGame then stores with the rest of
    // the state.
    key = RandomString(10);
    energy = 10;
    maxEnergy = 10;
    currentMapID = 0;
    // The world screen's progress belongs to the game that made it: a new game starts at point 0 of a new world.
    unlockedWorldMapPoints.clear();
    // Emptying both tables also matters to CreateWorldMapData, which adds world 0 only where it is
    // absent.
    tentativeWorldMapPoints.clear();
    lastVisitedWorldPoint = 0;
    monstersInCurrentPoint.clear();
    playerBodyName = defaultPlayerBodyName;
    playerParty = Party();
    seenVelkling.clear();
    capturedVelkling.clear();
    permakilledEvents.clear();
    restrictedEvents.clear();
    Hatchery::Clear();
    mapCheckpointName.clear();
    currentMapName = "001-FOREST";
    currentPlayerX = 7;
    currentPlayerY = 5;
    Switches::Clear();
    Inventory::Clear();
    currentPlayerDirection = "DOWN";
    // The setters are used here because they refresh the profile boxes, which by now find the
    // party and map position already reset.
    SetGold(0);
    SetGoldenEggs(0);
    SetDiamonds(0);
    SetSilverEggs(0);
    Emoticonator::Clear();
}

void Core::SpawnGameSaved() {
    // When the template gives no object, the notice is skipped and nothing else happens.
    if (engine::GameObject* notice = engine::Templates::Instantiate("GameSavedContainer")) {
        notice->transform().SetLocalScale(engine::Vector3::One());
    }
}

void Core::CreateWorldMapData() {
    // A new world opens its first route: point 1, beside the start, can be walked to and explored.
    const std::pair<std::map<std::int32_t, std::vector<std::int32_t>>*, std::vector<std::int32_t>> lists[] = {
        {&unlockedWorldMapPoints, {}}, {&tentativeWorldMapPoints, {1}}};
    for (const auto& [points, first] : lists) {
        // try_emplace leaves an existing entry untouched and reports false. The tables are handled
        // separately, so one that lacks world 0 still gets it when the other has it. A second call
        // in the same game changes nothing and logs two errors.
        if (!points->try_emplace(0, first).second) {
            engine::Log::Error("[Core] world 0 is in the world-map table already");
        }
    }
}
