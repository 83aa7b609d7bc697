// Checks skill-tree content against every rule the trees must keep: species keys and groups, row counts,
// level bands, rows of two ids, repeated skills, status-only repeats, top skills, coverage of all skills.
#pragma once

#include "content/skilltrees/SkillTreeSpecies.h"

#include <string>
#include <vector>

class SkillTreeValidator {
public:
    SkillTreeValidator() = delete;

    // One line per broken rule, naming the species (or skill) concerned; empty when the content is sound.
    static std::vector<std::string> validate(const std::vector<SkillTreeSpecies>& content);
};
