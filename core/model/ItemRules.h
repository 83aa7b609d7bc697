// The two item rules: whether an item may be used on a unit, and what it does to it.
#pragma once

#include "core/model/InventoryEntry.h"
#include "core/model/Unit.h"

class ItemRules {
public:
    ItemRules() = delete;

    // True when one of the item's modes holds for the unit ("DEAD", "HP", "MP" or a status name).
    static bool doesUnitNeedItem(const Unit& unit, const InventoryEntry& item);
    // Heals, revives or cures by the item's id; does not consume the item and does not test the need.
    static void applyItemOnUnit(Unit& unit, const InventoryEntry& item);
};
