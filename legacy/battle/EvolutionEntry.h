// One evolution the evolution screen shows: the party position and the species before and after.
#pragma once

#include "content/species/MonsterDatabaseEntry.h"
#include "engine/codec/Utf8.h"

#include <string>

struct EvolutionEntry {
    int partyIndex = 0;
    std::string oldName;
    std::string newName;

    // A species evolves only into another species, at a level above 0: one whose evolution is itself or none
    // stays as it is.
    static bool Evolves(const MonsterDatabaseEntry* record) {
        return record && record->evolutionLevel > 0 && !record->evolutionName.empty() &&
               engine::Utf8::ToUpper(record->evolutionName) != record->name;
    }
};
