// The one status a unit suffers in battle, with the turns it has left.
#pragma once

#include <cstdint>
#include <string>

struct StatusEffect {
    // "CONFUSE", "BIND", "PARALYZE", "FREEZE", "POISON", "BURN" or "SLEEP".
    std::string name;
    std::int32_t duration = 0;
};
