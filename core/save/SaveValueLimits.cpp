#include "core/save/SaveValueLimits.h"

#include "core/model/Inventory.h"
#include "core/model/SaveNumbers.h"
#include "core/model/Unit.h"
#include "core/model/UnitFactory.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/NumberText.h"

#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// Overwrites `field` only when the stored value lies outside the range: a value in range is the one the
// reader already took (with its own repairs, such as a next-level threshold of 0). The log line names the
// value by `what()`, called only when a line is written: nearly every value is in range.
template <class What> bool Hold(std::int32_t& field, const engine::Json& value, int low, int high, const What& what) {
    std::int32_t number = 0;
    if (engine::NumberText::ParseInt(value.Value(), number) && number >= low && number <= high) {
        return false;
    }
    bool held = false;
    const int bounded = SaveNumbers::BoundedInt(value, low, high, what(), &held);
    if (held) {
        field = bounded;
    }
    return held;
}

// Hold for a unit's field, which the unit read from its stored member as an integer (0 when that did not
// parse): a field that read as a number other than 0 within the range was stored as that very number, so
// only the others are looked up and checked again.
bool HoldUnitField(std::int32_t& field, const engine::Json& stored, const char* key, int low, int high,
                   std::string_view list, int place) {
    if (field != 0 && field >= low && field <= high) {
        return false;
    }
    return Hold(field, stored[key], low, high,
                [&] { return std::string(list) + " unit " + std::to_string(place) + " " + key; });
}

} // namespace

// Tests name, party and map in that order and reports just the first failure. MAP_ID must be a
// JSON string, so a bare number counts as missing.
std::optional<std::string_view> SaveValueLimits::MissingGameKey(const engine::Json& data) {
    if (!data["PLAYER_NAME"].IsString()) {
        return "PLAYER_NAME";
    }
    if (!data["PARTY"].IsArray()) {
        return "PARTY";
    }
    if (!data["MAP_ID"].IsString()) {
        return "MAP_ID";
    }
    return std::nullopt;
}

void SaveValueLimits::HoldUnit(Unit& unit, const engine::Json& stored, std::string_view list, int place) {
    bool held = HoldUnitField(unit.level, stored, "LEVEL", kLowestLevel, kHighestLevel, list, place);
    held = HoldUnitField(unit.rebirths, stored, "REBIRTHS", 0, kMostRebirths, list, place) || held;
    const std::array<std::pair<std::int32_t*, const char*>, 7> stats = {{{&unit.hp, "HP"},
                                                                         {&unit.maxHP, "MAX_HP"},
                                                                         {&unit.mp, "MP"},
                                                                         {&unit.maxMP, "MAX_MP"},
                                                                         {&unit.attack, "ATTACK"},
                                                                         {&unit.defense, "DEFENSE"},
                                                                         {&unit.exp, "EXP"}}};
    for (const auto& [field, key] : stats) {
        held = HoldUnitField(*field, stored, key, 0, kIntMax, list, place) || held;
    }
    if (held) {
        UnitFactory::RebuildStats(unit);
    }
}

void SaveValueLimits::HoldCounters(VelkSaveData& save, const engine::Json& data) {
    const std::array<std::pair<std::int32_t*, const char*>, 11> counters = {{
        {&save.coins, "COINS"},
        {&save.diamonds, "DIAMONDS"},
        {&save.goldenBoxes, "GOLDEN_BOXES"},
        {&save.silverBoxes, "SILVER_BOXES"},
        {&save.freeGoldenBoxes, "FREE_GOLDEN_BOXES"},
        {&save.freeSilverBoxes, "FREE_SILVER_BOXES"},
        {&save.goldenTraps, "GOLDEN_TRAPS"},
        {&save.playtimeSeconds, "PLAYTIME"},
        {&save.zarnboxGoldenTurns, "ZARNBOX_GOLDEN_TURNS"},
        {&save.zarnboxSilverTurns, "ZARNBOX_SILVER_TURNS"},
        {&save.victories, "VICTORIES"},
    }};
    for (const auto& [field, key] : counters) {
        Hold(*field, data[key], 0, kIntMax, [key] { return std::string(key); });
    }
}

void SaveValueLimits::HoldItemAmounts(const engine::Json& inventory) {
    for (const engine::Json& element : inventory.Items()) {
        // An unknown ID gives no entry: held then stays false, nothing is written, and the log
        // name, which needs entry->id, is not built.
        InventoryEntry* entry = Inventory::Get(element["ID"].Value());
        bool held = false;
        const int amount =
            entry ? SaveNumbers::BoundedInt(element["AMOUNT"], 0, kIntMax, "INVENTORY " + entry->id + " AMOUNT", &held)
                  : 0;
        if (held) {
            entry->setAmount(amount);
        }
    }
}
