// One row of the built-in growth table: whole-number percentages of a species' stat growth.
#pragma once

#include <string_view>

struct SpeciesGrowth {
    std::string_view name;
    int hp;
    int atk;
    int def;
    int speed;
};
