// The older species registry: one placeholder record per species, used as a list of names with ids by
// the older screens and the legacy unit factory.
#pragma once

#include "content/species/MonsterDatabaseEntry.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class MonsterDatabase {
public:
    // Registers the 302 species with ids 1 to 302; a second call stops at its first, already known, name.
    static void load();
    // Adds a record under the upper-cased name; false (with a log line) when the name is already registered.
    static bool createEntry(int id, std::string_view name, int hp, int mp, int attack, int defense, float speed,
                            float shadowScale, int shadowOffsetX, int shadowOffsetY, std::string_view evolutionName,
                            int evolutionLevel, int stage, int rareness, std::string_view element);
    // The record of the upper-cased name, or null.
    static const MonsterDatabaseEntry* get(std::string_view name);
    // Field of the upper-cased name's record; an unknown name gives 0 (or an empty element) and a log line.
    static int idForMonster(std::string_view name);
    static int stageForMonster(std::string_view name);
    static int rarenessForMonster(std::string_view name);
    static std::string elementForMonster(std::string_view name);
    // The first record with this id, or null.
    static const MonsterDatabaseEntry* monsterForID(int id);
    // A new list of the registered names, by rareness and then by id.
    static std::vector<std::string> monsterList();

private:
    static const MonsterDatabaseEntry* Known(std::string_view name);
    static std::unordered_map<std::string, MonsterDatabaseEntry>& Data();
};
