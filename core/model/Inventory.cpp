/*
 * Holds the item catalogue together with the amount and equipped state of each item, in one list
 * for the whole process. load fills the list with fixed definitions, and the JSON methods save and
 * restore only the changing state, matched by id. load therefore has to run before
 * LoadFromJSONData, which skips every id it can't find.
 */
#include "core/model/Inventory.h"

#include <algorithm>
#include <utility>

void Inventory::load() {
    // A second run would add every id again, and Get would still find only the first of each pair.
    if (!items().empty()) {
        return;
    }
    // The last number is written out for each item because it can't be derived from the position:
    // 27 is followed by 31, and 47 by 61.
    createItem("POTION", "HP", 200, 0, 1);
    createItem("SUPER_POTION", "HP", 400, 0, 3);
    createItem("MAX_POTION", "HP", 600, 0, 5);
    createItem("ETHER", "MP", 125, 0, 7);
    createItem("SUPER_ETHER", "MP", 300, 0, 9);
    createItem("MAX_ETHER", "MP", 600, 0, 11);
    createItem("REVIVE", "DEAD", 1000, 0, 13);
    createItem("SUPER_REVIVE", "DEAD", 1800, 0, 15);
    createItem("MAX_REVIVE", "DEAD", 2500, 0, 17);
    createItem("ELIXIR", "HP,MP", 2200, 0, 19);
    createItem("ANTI_BURN", "BURN", 150, 1, 21);
    createItem("ANTI_POISON", "POISON", 150, 1, 23);
    createItem("ANTI_FREEZE", "FREEZE", 150, 1, 25);
    createItem("ANTI_PARALYZE", "PARALYZE", 150, 1, 27);
    createItem("ANTI_BIND", "BIND", 150, 1, 31);
    createItem("ANTI_SLEEP", "SLEEP", 150, 1, 33);
    createItem("ANTI_CONFUSE", "CONFUSE", 150, 1, 35);
    createItem("ZARNTRAP", "", 250, 2, 37);
    // Category 39 is in no backpack or shop group: the item can be owned and saved but is never listed.
    createItem("INTERCOM", "", 0, 39, 39);
    createItem("CHARM", "", 0, 4, 41);
    createItem("SKATES", "", 0, 4, 43);
    createItem("REPEL", "", 0, 4, 45);
    createItem("EXP-SHARE", "", 0, 4, 47);
    createItem("EXP-SHARE-WEAK", "", 0, 4, 61);
    createItem("ZARNMITE", "", 0, 3, 63);
    createItem("ZARNKEY", "", 0, 3, 65);
    createItem("RADAR", "", 0, 3, 67);
}

std::deque<InventoryEntry>& Inventory::items() {
    // Created on first use. Appending to a deque doesn't move its elements, so pointers returned
    // by Get stay valid when items are added.
    static std::deque<InventoryEntry> entries;
    return entries;
}

InventoryEntry* Inventory::Get(std::string_view id) {
    auto& entries = items();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.id == id; });
    return found == entries.end() ? nullptr : &*found;
}

int Inventory::amount(std::string_view id) {
    const InventoryEntry* entry = Get(id);
    // -1 marks an unknown id, which callers can tell apart from a known item with an amount of 0.
    return entry ? entry->amount() : -1;
}

void Inventory::Clear() {
    // Only the amounts are reset; the entries stay, so Get still finds them and load still returns
    // early.
    for (InventoryEntry& entry : items()) {
        entry.setAmount(0);
    }
}

engine::Json Inventory::GetJSONData() {
    engine::Json list = engine::Json::MakeArray();
    // Every catalogue entry is written, including those with an amount of 0, so loading also
    // restores zeros.
    for (const InventoryEntry& entry : items()) {
        engine::Json item = engine::Json::MakeObject();
        item.Set("ID", entry.id);
        item.Set("AMOUNT", engine::Json::FromInt(entry.amount()));
        item.Set("EQUIPPED", engine::Json::FromFlag(entry.equipped()));
        list.Add(std::move(item));
    }
    return list;
}

void Inventory::LoadFromJSONData(const engine::Json& data) {
    for (const engine::Json& element : data.Items()) {
        InventoryEntry* entry = Get(element["ID"].Value());
        if (!entry) {
            // An id that isn't in the catalogue is ignored and the rest still loads. Items the
            // data doesn't mention keep their current amount.
            continue;
        }
        entry->setAmount(element["AMOUNT"].AsInt());
        if (element["EQUIPPED"].AsInt() == 1) {
            entry->equip();
        }
    }
}

void Inventory::createItem(std::string id, std::string modes, int price, int category, int localization) {
    items().emplace_back(std::move(id), std::move(modes), price, category, localization);
}
