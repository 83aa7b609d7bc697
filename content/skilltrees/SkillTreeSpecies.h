// The content form of the skill trees: one species and its rows, each a level and the ids learned there.
#pragma once

#include <compare>
#include <string>
#include <vector>

struct SkillTreeRow {
    int level = 0;
    std::vector<int> ids;

    auto operator<=>(const SkillTreeRow&) const = default;
};

struct SkillTreeSpecies {
    std::string name;
    std::vector<SkillTreeRow> rows;
};
