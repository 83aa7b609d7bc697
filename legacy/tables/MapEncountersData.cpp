/*
 * Resets three fixed names in a static map to empty lists.
 */
#include "legacy/tables/MapEncountersData.h"

std::map<std::string, std::vector<std::string>> MapEncountersData::data;

void MapEncountersData::Load() {
    for (const char* name : {"ONE", "TWO", "THREE"}) {
        data[name] = {};
    }
}
