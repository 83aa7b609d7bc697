// One species record of the species table.
#pragma once

#include <string>

struct SpeciesEntry {
    std::string name;
    float hpGrowth = 0;
    float atkGrowth = 0;
    float defGrowth = 0;
    float speedGrowth = 0;
    // Empty at the last stage of a line (no evolution).
    std::string evolutionName;
    int evolutionLevel = 0;
    int rareness = 0;
    std::string element;
    std::string tier1Name;
};
