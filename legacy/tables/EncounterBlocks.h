// The older field's wild encounters: per map prefix (the first three characters of a map name) and
// encounter block, the monsters met in its grass and how many of its tiles start shaking.
#pragma once

#include "legacy/tables/EncounterEntry.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class EncounterBlocks {
public:
    using List = std::shared_ptr<const std::vector<EncounterEntry>>;

    EncounterBlocks() = delete;

    // Rebuilds the whole table; the one-time content load calls it (after the older registry).
    static void Load();
    static void createMap(std::string_view name);
    static void createBlock(int id, int limit);
    // Appends the registry's species to the current block; a species the registry lacks is skipped.
    static void insertMob(std::string_view name, std::vector<std::int32_t> levels);

    // The block's list, shared by every tile of the block; an empty list for a prefix or block the table
    // lacks, or a name shorter than three characters.
    static List Get(std::string_view mapName, int blockID);
    // How many of the block's tiles start shaking; 0 where Get gives an empty list.
    static int GetShakeLimit(std::string_view mapName, int blockID);

private:
    static std::map<std::string, std::map<int, std::shared_ptr<std::vector<EncounterEntry>>>> data;
    static std::map<std::string, std::map<int, int>> shakeLimits;
    static std::string lastMapName;
    static int lastBlockID;
};
