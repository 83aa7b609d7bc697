// The game's one item catalogue: 27 fixed items in a fixed order. Amounts belong to the process, not to a
// game state: every new game state clears them and reading a save sets them.
#pragma once

#include "core/model/InventoryEntry.h"
#include "engine/codec/Json.h"

#include <deque>
#include <string>
#include <string_view>

class Inventory {
public:
    Inventory() = delete;

    // Adds the 27 entries with amount 0, unequipped. A second call keeps the catalogue as it is.
    static void load();
    // The entry of `id`, or null. Entries stay at their address for the life of the process.
    static InventoryEntry* Get(std::string_view id);
    // Every entry in catalogue order.
    static std::deque<InventoryEntry>& items();
    // The amount owned, or -1 for an id that the catalogue lacks.
    // Nothing in the game calls this.
    static int amount(std::string_view id);
    // Every amount := 0; equipped flags stay.
    static void Clear();
    // One {"ID", "AMOUNT", "EQUIPPED"} object per entry, in catalogue order (the save key "INVENTORY").
    static engine::Json GetJSONData();
    // Sets the amount of every named entry and equips those marked "1"; unknown ids are skipped, entries that no
    // element names keep their amount, and nothing is ever unequipped.
    static void LoadFromJSONData(const engine::Json& data);

private:
    static void createItem(std::string id, std::string modes, int price, int category, int localization);
};
