// The older screens' unit factory, level change, unit receiving and checkpoint return.
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/MonsterDatabase.h"
#include "core/model/ItemRules.h"
#include "core/model/Party.h"
#include "core/model/Unit.h"
#include "core/model/UnitFactory.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "legacy/screens/HatcheryScreenController.h"
#include "legacy/state/Core.h"
#include "legacy/state/Hatchery.h"
#include "legacy/tables/MapCheckpoints.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A unit received while the party already holds this many goes to the storage list instead.
constexpr std::size_t kPartySize = 6;

// base + trunc(base / divisor × level), in 32-bit floats one operation at a time.
std::int32_t Grown(int base, float divisor, std::int32_t level) {
    // The order matters: dividing first, in floats, keeps the fraction until the end. With base
    // 45, divisor 6 and level 5 this is 7.5 × 5 = 37.5, truncated to 37, so the result is 82; an
    // integer division would give 7 × 5 = 35 and a result of 80.
    const float increase = static_cast<float>(base) / divisor * static_cast<float>(level);
    return base + UnitFactory::Truncate(increase);
}

void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
    }
}

} // namespace

std::shared_ptr<Unit> Core::createUnit(const std::string& name, std::int32_t level) {
    const MonsterDatabaseEntry* base = MonsterDatabase::get(name);
    if (!base) {
        engine::Log::Error("[Core] no registry species " + name);
        return nullptr;
    }
    auto unit = std::make_shared<Unit>();
    unit->name = name;
    unit->maxHP = Grown(base->hp, 6.0f, level);
    unit->hp = unit->maxHP;
    unit->maxMP = Grown(base->mp, 10.0f, level);
    unit->mp = unit->maxMP;
    unit->attack = Grown(base->attack, 5.0f, level);
    unit->defense = Grown(base->defense, 6.0f, level);
    // Speed grows by the same rule but is not truncated.
    unit->speed = base->speed + base->speed / 12.0f * static_cast<float>(level);
    unit->level = level;
    unit->exp = 0;
    // Linear in the level: a level 7 unit gets 70.
    unit->nextEXP = 10 * level;
    const std::vector<int> skills = SkillTreeDatabase::getSkillsForMonster(name, level, Unit::skillSlots);
    // The copy stops at the shorter of the two lists, so slots without a skill keep the value that
    // the Unit constructor gave them.
    std::copy_n(skills.begin(), std::min(skills.size(), unit->skills.size()), unit->skills.begin());
    return unit;
}

Core::LevelGains Core::changeUnitLevel(Unit& unit, std::int32_t level) {
    // The new values come from a throwaway unit built at the wanted level, so they depend on
    // species and level alone and overwrite whatever the unit had gathered before. Its skills are
    // not carried over. An unknown species returns empty gains and leaves the unit untouched.
    const std::shared_ptr<Unit> target = createUnit(unit.name, level);
    if (!target) {
        return {};
    }
    LevelGains gains;
    // The gains are sizes of change without a sign, so going down a level also gives positive
    // numbers. They must be taken before the assignments below overwrite the old values.
    gains["HP"] = static_cast<float>(std::abs(target->maxHP - unit.maxHP));
    gains["MP"] = static_cast<float>(std::abs(target->maxMP - unit.maxMP));
    gains["ATTACK"] = static_cast<float>(std::abs(target->attack - unit.attack));
    gains["DEFENSE"] = static_cast<float>(std::abs(target->defense - unit.defense));
    gains["LEVEL"] = static_cast<float>(std::abs(target->level - unit.level));
    gains["SPEED"] = std::abs(target->speed - unit.speed);
    unit.maxHP = target->maxHP;
    unit.maxMP = target->maxMP;
    // The fresh unit's hp is its maximum, so this only caps and never heals: 20 hp stays 20 under
    // a new maximum of 36 and becomes 15 under a new maximum of 15. The next line does the same
    // for mp.
    unit.hp = std::min(unit.hp, target->hp);
    unit.mp = std::min(unit.mp, target->mp);
    unit.attack = target->attack;
    unit.defense = target->defense;
    unit.speed = target->speed;
    unit.level = level;
    unit.exp = 0;
    unit.nextEXP = 10 * level;
    return gains;
}

void Core::ReceiveUnit(const std::shared_ptr<Unit>& unit) {
    // createUnit gives none for a species the registry lacks; nothing is received then.
    if (!unit) {
        engine::Log::Error("[Core] ReceiveUnit: no unit to receive");
        return;
    }
    if (playerParty.units.size() < kPartySize) {
        playerParty.units.push_back(unit);
    } else {
        // Storing restores the unit, while a unit that joins the party above keeps its current hp
        // and mp.
        Hatchery::AddUnit(unit);
        HatcheryScreenController::hatcheryChanged = true;
    }
    // AddOnce compares exact text, so one spelling per species keeps a second catch from adding a
    // second entry.
    const std::string species = engine::Utf8::ToUpper(unit->name);
    AddOnce(seenVelkling, species);
    AddOnce(capturedVelkling, species);
}

void Core::ApplyCheckpoint() {
    const std::string name = engine::Utf8::ToUpper(engine::Utf8::Trim(mapCheckpointName));
    if (name.empty()) {
        return;
    }
    // A map without a checkpoint entry leaves map, position and direction as they were.
    // "003-route-101-1" is found and puts the player on tile 7, 6 facing down, with the map name
    // stored in upper case.
    if (const MapCheckpoints::Entry* entry = MapCheckpoints::Get(name)) {
        currentMapName = name;
        currentPlayerX = entry->x;
        currentPlayerY = entry->y;
        currentPlayerDirection = "DOWN";
    }
}

bool Core::doesUnitNeedItem(const Unit& unit, const InventoryEntry& item) {
    return ItemRules::doesUnitNeedItem(unit, item);
}

void Core::applyItemOnUnit(Unit& unit, const InventoryEntry& item) {
    ItemRules::applyItemOnUnit(unit, item);
}
