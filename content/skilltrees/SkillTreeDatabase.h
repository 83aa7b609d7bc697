// The skill-tree table: for every species, the skill ids it learns at each level, and the queries over it.
#pragma once

#include "content/skilltrees/SkillTreeSpecies.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class SkillTreeDatabase {
public:
    // Level to the ids learned there, in row order.
    using Tree = std::map<int, std::vector<int>>;
    // Upper-case species name to its tree.
    using Table = std::map<std::string, std::shared_ptr<const Tree>>;

    SkillTreeDatabase() = delete;

    // Builds a whole new table from the built-in content and installs it; trees handed out earlier stay valid.
    static void load();
    // Same from the given content; a species named twice rejects the content and the current table stays.
    // A level given twice within a species keeps its later row.
    static bool load(const std::vector<SkillTreeSpecies>& content);
    // The current table (empty before the first load).
    static std::shared_ptr<const Table> entries();

    // The tree of `name`, looked up upper-cased; none (and a log line) for a species without a tree.
    static std::shared_ptr<const Tree> get(const std::string& name);
    // Every skill learned at levels 1 to `level`, in level and row order; when `limit` > 0 ids at random
    // positions of the shared generator are removed until `limit` remain.
    static std::vector<int> getSkillsForMonster(const std::string& name, int level, int limit);
    // The skills learned at exactly `level`.
    static std::vector<int> getLearnedSkillsForMonster(const std::string& name, int level);
    // The level at which the species learns `skill`, or -1.
    static int getLevelForMonsterToLearnSkill(const std::string& monster, int skill);
    // The damaging skills learned at levels 1 to `level`, trimmed at random to four.
    static std::vector<int> getBotSkillsForMonster(const std::string& name, int level);

private:
    static std::vector<int> skillsUpTo(const Tree& tree, int level);
    static void trimAtRandom(std::vector<int>& ids, std::size_t limit);

    static std::shared_ptr<const Table> current;
};
