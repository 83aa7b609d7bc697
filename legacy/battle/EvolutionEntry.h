// One evolution the evolution screen shows: the party position and the species before and after.
#pragma once

#include <string>

struct EvolutionEntry {
    int partyIndex = 0;
    std::string oldName;
    std::string newName;
};
