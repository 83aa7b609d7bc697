// The live species table: growth values, evolutions, rareness, element and the catalogue order of every
// species. Filled once by Load during the start-up content load and read-only afterwards.
#pragma once

#include "content/species/SpeciesEntry.h"
#include "content/species/SpeciesTable.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

class VelkMonstersMetadata {
public:
    using Entry = SpeciesEntry;

    static constexpr std::string_view resourcePath = "Velk/PROJECT/resources/metadata/monsters";

    // Reads the species list, applies the growth table and the derived species and builds the catalogue.
    // Runs once per process; a further call keeps the table as it is.
    static void Load();
    // The record of the upper-cased name, or null (names from saves or opponents may be unknown).
    static const Entry* Get(std::string_view name);
    // The first stage of the name's line; empty when the name is unknown.
    static std::string GetTier1Name(std::string_view monsterName);
    // Evolution tier 0, 1 or 2 for the unit factory's evolution bonus; 0 for an unknown name.
    static int GetTierValue(std::string_view name);
    // Species names in catalogue order (empty before Load); the catalogue number is the position from 1.
    static const std::vector<std::string>& GetMonsterList();
    // Every record in load order: the prize-box draws enumerate this order.
    static const std::deque<Entry>& Data();

private:
    static SpeciesTable& Table();
    static bool loaded;
};
