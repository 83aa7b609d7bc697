// What the skill-tree content must agree with: species keys and their row counts, the groups that share
// one tree, the rows of two ids, the level bands and the trees that are fixed in full.
#pragma once

#include "content/skilltrees/SkillTreeSpecies.h"

#include <span>
#include <string_view>
#include <vector>

class SkillTreeFacts {
public:
    struct SpeciesKey {
        std::string_view name;
        int rows;
    };
    struct TwoIdRow {
        std::string_view species;
        int level;
        int first;
        int second;
    };
    struct Band {
        int low;
        int high;
    };

    SkillTreeFacts() = delete;

    // The 310 species in load order, each with its number of rows.
    static std::span<const SpeciesKey> speciesKeys();
    // The 155 groups of species with one common tree; a group's first name is its first-stage species.
    static const std::vector<std::vector<std::string_view>>& groups();
    // The 34 rows that hold two ids.
    static std::span<const TwoIdRow> twoIdRows();
    // Level bands 1 to 12: the k-th skill of a banded tree is learned within band k.
    static std::span<const Band> bands();
    // The trees fixed in full, each under one species of its group.
    static const std::vector<SkillTreeSpecies>& givenTrees();
    // The seven trees that do not follow the level bands.
    static bool isUnbanded(std::string_view species);
    // Skills a group's tree holds: 12 for three species, 11 for two, 10 for one, with the named exceptions.
    static int skillCount(const std::vector<std::string_view>& group);
};
