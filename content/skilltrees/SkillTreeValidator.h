// Checks skill-tree content against every rule the trees must keep (species keys and groups, row counts,
// level bands, rows of two ids, repeated skills, status-only repeats, top skills, coverage of all skills, the
// damaging skills of a tree, the learners of a skill, falls of power) and measures every count, distribution
// and mean the content states, with the distance of each.
#pragma once

#include "content/skilltrees/SkillTreeSpecies.h"
#include "content/skilltrees/SkillTreeStatistics.h"

#include <string>
#include <vector>

class SkillTreeValidator {
public:
    SkillTreeValidator() = delete;

    // One line per broken rule, naming the species (or skill) concerned; empty when the content is sound.
    static std::vector<std::string> validate(const std::vector<SkillTreeSpecies>& content);
    // Every stated count with the content's value and its distance from the stated one.
    static std::vector<SkillTreeStatistics::Line> report(const std::vector<SkillTreeSpecies>& content);
};
