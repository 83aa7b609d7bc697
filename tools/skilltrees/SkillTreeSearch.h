// Reworks skill trees until they keep every count the content states: a late-acceptance search over single
// changes of one tree (a skill for another, two skills swapped, a skill moved within its band) that never
// breaks a rule holding without exception. Deterministic for one seed of the shared generator.
#pragma once

#include "content/skilltrees/SkillTreeStatistics.h"

#include <array>
#include <vector>

class SkillTreeSearch {
public:
    static constexpr int kMaxSkills = 12;

    struct Tree {
        std::array<int, kMaxSkills> ids{};
        std::array<int, kMaxSkills> levels{};
        std::array<bool, kMaxSkills> locked{}; // stays as it is
        int size = 0;
        int pairPosition = -1; // the first skill of a row of two
        int species = 1;       // species that learn the tree
        bool banded = true;
        bool open = false;    // the search may change it
        bool allTops = false; // holds the seven top skills
        bool normalOnly = false;
        int element = -1; // the element it must hold more skills of than of any other, when 1 to 6
    };

    explicit SkillTreeSearch(std::vector<Tree> trees);

    // Runs at most `steps` proposed changes or until every count is kept; answers the weighted distance left.
    // The trees are then the best ones met.
    long long Run(long long steps);
    const std::vector<Tree>& trees() const { return trees_; }

private:
    // The changes of one step, in undo_: none, one, or two in two trees.
    int ProposeStep();
    bool Propose(Tree& tree) const;
    // A change aimed at a count that is not kept: it may pick another tree (`t`) than the one offered.
    bool ProposeFor(const SkillTreeStatistics::Miss& miss, std::size_t& t, Tree& tree) const;
    bool KeepsTheRules(const Tree& tree) const;
    void Contribute(const Tree& tree, SkillTreeStatistics::Contribution& out) const;

    std::vector<Tree> trees_;
    std::vector<SkillTreeStatistics::Contribution> contributions_;
    std::vector<std::size_t> open_; // the trees the search may change
    // What a rejected change puts back: the tree as it was and its contribution.
    struct Undo {
        std::size_t tree = 0;
        Tree candidate;
        Tree before;
        SkillTreeStatistics::Contribution contribution;
    };
    std::array<Undo, 2> undo_;
    SkillTreeStatistics statistics_;
    // Skill ids by element ("NORMAL" first), by kind (in SkillKind order), and by both.
    std::array<std::vector<int>, 7> ofElement_;
    std::array<std::vector<int>, 6> ofKind_;
    std::array<std::array<std::vector<int>, 7>, 6> ofKindAndElement_;
};
