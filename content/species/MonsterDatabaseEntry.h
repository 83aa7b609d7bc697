// One record of the older name-and-id species registry.
#pragma once

#include <string>

struct MonsterDatabaseEntry {
    std::string name;
    int id = 0;
    int stage = 0;
    int rareness = 0;
    std::string element;
    int hp = 0;
    int mp = 0;
    int attack = 0;
    int defense = 0;
    float speed = 0;
    float shadowScale = 0;
    int shadowOffsetX = 0;
    int shadowOffsetY = 0;
    std::string evolutionName;
    int evolutionLevel = 0;
    // Never set.
    int rarity = 0;
};
