// Authors the skill trees that are not fixed in full: deterministic for one seed, within the level bands,
// the two-id rows, the per-band mix of kinds and elements, and the coverage every skill needs.
#pragma once

#include "content/skilltrees/SkillTreeSpecies.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class SkillTreeGenerator {
public:
    explicit SkillTreeGenerator(int seed);

    // Every species in load order with its rows; empty when a tree could not be authored.
    std::vector<SkillTreeSpecies> generate();
    // The C++ source of the built-in table for `content`.
    static std::string toSource(const std::vector<SkillTreeSpecies>& content);

private:
    // A tree as its skills in learning order and the level of each.
    struct Tree {
        std::vector<int> ids;
        std::vector<int> levels;
        std::vector<bool> locked; // fixed ids stay where they are
        int pairPosition = -1;    // the first of the two skills of a row of two
        bool allTops = false;     // the tree holds all seven top skills
    };

    Tree authoredTree(const std::vector<std::string_view>& group);
    bool fillTree(Tree& tree, const std::vector<std::string_view>& group);
    std::vector<std::string> positionElements(const Tree& tree, const std::vector<std::string_view>& group);
    // A skill of `element` for the k-th place (band k + 1), weighted by that band's mix of kinds and power.
    int pickSkill(const Tree& tree, int position, const std::string& element);
    void chooseLevels(Tree& tree, int pairPosition);
    void patchCoverage();
    // Reworks the generated trees with SkillTreeSearch until they keep every stated count.
    void search();
    void count(const Tree& tree, int species, int sign);
    static Tree fromRows(const std::vector<SkillTreeRow>& rows);
    static std::vector<SkillTreeRow> toRows(const Tree& tree);

    int seed_;
    std::vector<std::string> mainElements_; // a shuffled deck, refilled when empty
    std::string mainElement_;               // of the tree being filled
    std::vector<std::vector<std::string_view>> groups_;
    std::vector<Tree> trees_;
    std::vector<bool> generated_;
    std::map<int, int> learners_;  // skill id -> species that learn it
    std::map<int, int> treesWith_; // skill id -> distinct trees that hold it
};
