/*
 * Matches items to units in two independent steps. The need is judged from the item's modes
 * against the unit's current stats and status, while the effect is picked by the item's id, so a
 * new item needs both a fitting mode and a branch here. Both sides upper-case the item's text
 * before comparing. An id without a branch changes nothing.
 */
#include "core/model/ItemRules.h"

#include "engine/codec/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 7> statusNames = {"BURN", "POISON", "FREEZE", "PARALYZE",
                                                         "BIND", "SLEEP",  "CONFUSE"};
constexpr std::string_view curePrefix = "ANTI_";

bool isStatus(std::string_view name) {
    return std::find(statusNames.begin(), statusNames.end(), name) != statusNames.end();
}

// The smaller of value + gain and limit, without overflow for stats read from outside.
std::int32_t raised(std::int32_t value, std::int32_t gain, std::int32_t limit) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(value) + gain, limit));
}

bool modeHolds(const Unit& unit, const std::string& mode) {
    if (mode == "DEAD") {
        return unit.hp <= 0;
    }
    if (mode == "HP") {
        // A fallen unit is left to "DEAD": healing and stamina modes hold only for a living unit
        // below its maximum.
        return unit.hp > 0 && unit.hp < unit.maxHP;
    }
    if (mode == "MP") {
        return unit.hp > 0 && unit.mp < unit.maxMP;
    }
    return isStatus(mode) && unit.HasEffect(mode);
}

} // namespace

bool ItemRules::doesUnitNeedItem(const Unit& unit, const InventoryEntry& item) {
    for (const std::string& mode : item.modes()) {
        // One fitting mode is enough, so "HP,MP" suits a unit that lacks either.
        if (modeHolds(unit, engine::Utf8::ToUpper(mode))) {
            return true;
        }
    }
    return false;
}

void ItemRules::applyItemOnUnit(Unit& unit, const InventoryEntry& item) {
    const std::string id = engine::Utf8::ToUpper(item.id);
    if (id == "POTION") {
        // With hp 50 of 100 the sum is 130, stored as 100.
        unit.hp = raised(unit.hp, 80, unit.maxHP);
    } else if (id == "SUPER_POTION") {
        unit.hp = raised(unit.hp, 120, unit.maxHP);
    } else if (id == "MAX_POTION") {
        unit.hp = raised(unit.hp, 250, unit.maxHP);
    } else if (id == "ETHER") {
        unit.mp = raised(unit.mp, 40, unit.maxMP);
    } else if (id == "SUPER_ETHER") {
        unit.mp = raised(unit.mp, 60, unit.maxMP);
    } else if (id == "MAX_ETHER") {
        unit.mp = raised(unit.mp, 100, unit.maxMP);
    } else if (id == "REVIVE") {
        // Hit points are set, not added: a maximum of 35 gives 35, a maximum of 90 gives 50.
        unit.hp = std::min(unit.maxHP, 50);
    } else if (id == "SUPER_REVIVE") {
        unit.hp = std::min(unit.maxHP, 100);
    } else if (id == "MAX_REVIVE") {
        unit.hp = std::min(unit.maxHP, 200);
    } else if (id == "ELIXIR") {
        unit.hp = raised(unit.hp, 250, unit.maxHP);
        unit.mp = raised(unit.mp, 100, unit.maxMP);
    } else if (id.starts_with(curePrefix)) {
        // "ANTI_BURN" leaves "BURN"; the view points into the local id, which outlives it.
        const std::string_view cured = std::string_view(id).substr(curePrefix.size());
        if (isStatus(cured) && unit.HasEffect(cured)) {
            // A unit holds one status at most, so clearing it removes just the one that was
            // matched above.
            unit.RemoveStatusEffects();
        }
    }
}
