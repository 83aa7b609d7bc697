// The wild-encounter draw of the older grass: entries are grouped by rareness, each group weighs
// max(7 - rareness, 1), a group is drawn by weight and a member of it uniformly.
#pragma once

#include "legacy/tables/EncounterEntry.h"

#include <optional>
#include <vector>

class EncounterRoll {
public:
    EncounterRoll() = delete;

    static int WeightOf(int rarity);
    // The entry met; null for an empty list.
    static const EncounterEntry* Pick(const std::vector<EncounterEntry>& mobs);
    // One of the entry's levels; none when it has no levels.
    static std::optional<int> Level(const EncounterEntry& entry);
};
