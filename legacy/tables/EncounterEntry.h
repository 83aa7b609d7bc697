// One wild monster of an older encounter block: its registry record, the levels it may have and its
// rareness, copied when the entry is made.
#pragma once

#include "content/species/MonsterDatabaseEntry.h"

#include <cstdint>
#include <vector>

struct EncounterEntry {
    EncounterEntry(const MonsterDatabaseEntry& monster, std::vector<std::int32_t> levels)
        : monster(&monster), levels(std::move(levels)), rarity(monster.rareness) {}

    const MonsterDatabaseEntry* monster;
    std::vector<std::int32_t> levels;
    std::int32_t rarity;
};
