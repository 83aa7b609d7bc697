// The older field's per-map encounter lists by map name; kept for the legacy screens, which read none yet.
#pragma once

#include <map>
#include <string>
#include <vector>

class MapEncountersData {
public:
    MapEncountersData() = delete;

    // Sets the lists "ONE", "TWO" and "THREE" to new empty lists.
    static void Load();

private:
    static std::map<std::string, std::vector<std::string>> data;
};
