/*
 * Improves a set of skill trees by small random changes until the counted targets are met or the
 * steps run out. The constructor sorts the skill ids into lists to draw from and adds up what the
 * trees contribute. Run then has ProposeStep write candidate trees into undo_, puts them in place,
 * reads the new cost and either keeps them or restores the old state. The trees, their
 * contributions and the statistics must change together, since the cost is read from the
 * statistics alone. A candidate reaches Run only after KeepsTheRules has passed it, so a lower
 * cost never buys a broken rule.
 */
#include "tools/skilltrees/SkillTreeSearch.h"

#include "content/skilltrees/SkillTreeFacts.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Ids run from 1 to this number; 0 is left free to mean "no skill found" in ProposeFor.
constexpr int kSkillCount = 139;
constexpr int kStatusOnly = 3; // SkillKind order
// How many costs back a change is compared with: the longer, the further the search wanders before it settles.
constexpr int kHistory = 4000;
// Shares of the kinds of change, in percent: skills trading places between two trees at one place, two changes
// at once, and (of each change) one aimed at a count that is not kept.
constexpr int kCross = 45;
constexpr int kTwoChanges = 15;
constexpr int kAimed = 30;
// Steps without a lower cost after which the counts still missed weigh more.
constexpr long long kSettled = 1000000;
constexpr long long kReportEvery = 10000000;

// Callers use the result as an index, so count must be at least 1. The result for a seed depends
// on the number and order of these draws: one draw added or left out changes every later choice.
int Pick(int count) {
    return engine::Random::Range(0, count);
}

} // namespace

// All trees are counted, also those that are not open, because the targets concern the whole set
// while the search may change only a part of it.
SkillTreeSearch::SkillTreeSearch(std::vector<Tree> trees) : trees_(std::move(trees)) {
    for (int id = 1; id <= kSkillCount; ++id) {
        const SkillTreeStatistics::SkillFacts& skill = SkillTreeStatistics::Facts(id);
        ofElement_[static_cast<std::size_t>(skill.element)].push_back(id);
        ofKind_[static_cast<std::size_t>(skill.kind)].push_back(id);
        ofKindAndElement_[static_cast<std::size_t>(skill.kind)][static_cast<std::size_t>(skill.element)].push_back(id);
    }
    // Entry t belongs to trees_[t] and is kept so that a later change can take out exactly what
    // was added for the old tree.
    contributions_.resize(trees_.size());
    for (std::size_t t = 0; t < trees_.size(); ++t) {
        Contribute(trees_[t], contributions_[t]);
        statistics_.Add(contributions_[t], trees_[t].species, 1);
    }
}

// Only the first `size` places are passed on; the rest of the fixed array is padding. Run hands in
// a buffer that still holds an earlier contribution, so its old content must not count.
void SkillTreeSearch::Contribute(const Tree& tree, SkillTreeStatistics::Contribution& out) const {
    std::array<SkillTreeStatistics::Skill, kMaxSkills> skills{};
    for (int k = 0; k < tree.size; ++k) {
        skills[static_cast<std::size_t>(k)] = {tree.levels[static_cast<std::size_t>(k)],
                                               tree.ids[static_cast<std::size_t>(k)]};
    }
    SkillTreeStatistics::Contribute(tree.banded, std::span(skills.data(), static_cast<std::size_t>(tree.size)), out);
}

// Judges the whole tree, not just the changed place. A tree that breaks a rule from the start
// therefore accepts only changes that also mend it.
bool SkillTreeSearch::KeepsTheRules(const Tree& tree) const {
    const auto bands = SkillTreeFacts::bands();
    std::array<int, 16> statusOnly{};
    std::array<int, 7> elementSkills{};
    std::array<int, 7> elementDamaging{};
    int tops = 0;
    for (int k = 0; k < tree.size; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const SkillTreeStatistics::SkillFacts& skill = SkillTreeStatistics::Facts(tree.ids[at]);
        const int level = tree.levels[at];
        if (level < bands[at].low || level > bands[at].high) {
            return false;
        }
        if (k > 0) {
            const bool secondOfPair = tree.pairPosition >= 0 && k == tree.pairPosition + 1;
            // Levels rise strictly, except inside the pair. With pairPosition 3, place 4 must have
            // the level of place 3, and place 5 must be higher again.
            if (secondOfPair ? level != tree.levels[at - 1] : level <= tree.levels[at - 1]) {
                return false;
            }
        }
        for (int j = 0; j < k; ++j) {
            if (tree.ids[static_cast<std::size_t>(j)] == tree.ids[at]) {
                return false;
            }
        }
        // At most one status-only skill for the same status; the second one found raises the
        // counter to 2 and fails the tree.
        if (skill.kind == kStatusOnly && ++statusOnly[static_cast<std::size_t>(skill.status)] > 1) {
            return false;
        }
        if (skill.top && !tree.allTops && k != tree.size - 1) {
            return false;
        }
        if (tree.normalOnly && skill.element != 0) {
            return false;
        }
        tops += skill.top ? 1 : 0;
        ++elementSkills[static_cast<std::size_t>(skill.element)];
        elementDamaging[static_cast<std::size_t>(skill.element)] += skill.damaging ? 1 : 0;
    }
    const SkillTreeStatistics::SkillFacts& first = SkillTreeStatistics::Facts(tree.ids[0]);
    // The top test matters here only for a tree of one skill, where the first place is also the
    // last and the loop let a top skill through.
    if (!first.damaging || (first.top && !tree.allTops)) {
        return false;
    }
    // A line takes its element from its damaging skills: the element the tree holds most often deals damage.
    const int most = *std::max_element(elementSkills.begin() + 1, elementSkills.end());
    // A tie is not enough: with 3 skills of its own element and 3 of another the tree fails, with
    // 4 and 3 it passes. Element 0 is left out, so any number of those skills may outnumber the
    // own element.
    if (tree.element > 0) {
        const auto own = static_cast<std::size_t>(tree.element);
        for (std::size_t e = 1; e < elementSkills.size(); ++e) {
            if (e != own && elementSkills[e] >= elementSkills[own]) {
                return false;
            }
        }
    }
    // Elements tied for the most are all tested. Without the check on `most`, a tree holding only
    // element 0 would fail, as its other counts are all 0 and equal the maximum.
    for (std::size_t e = 1; e < elementSkills.size(); ++e) {
        if (most > 0 && elementSkills[e] == most && elementDamaging[e] == 0) {
            return false;
        }
    }
    return tree.allTops ? tops == 7 : tops <= 1;
}

// Changes the caller's copy in place; on false the copy may be half changed and must be dropped.
bool SkillTreeSearch::Propose(Tree& tree) const {
    std::array<int, kMaxSkills> open{};
    int opened = 0;
    for (int k = 0; k < tree.size; ++k) {
        if (!tree.locked[static_cast<std::size_t>(k)]) {
            open[static_cast<std::size_t>(opened++)] = k;
        }
    }
    const int move = Pick(100);
    const auto randomOf = [](const std::vector<int>& ids) {
        return ids[static_cast<std::size_t>(Pick(static_cast<int>(ids.size())))];
    };
    // Out of 100 draws, 55 replace a skill, 10 swap two and 35 move a level. Draws that lack
    // enough unlocked places fall through to the level move, so a fully locked tree only has its
    // levels moved.
    if (move < 55 && opened > 0) {
        int& id = tree.ids[static_cast<std::size_t>(open[static_cast<std::size_t>(Pick(opened))])];
        const SkillTreeStatistics::SkillFacts& held = SkillTreeStatistics::Facts(id);
        if (move < 25) {
            // A skill of the same kind, of an element the tree already holds.
            const int element = SkillTreeStatistics::Facts(tree.ids[static_cast<std::size_t>(Pick(tree.size))]).element;
            const auto& same =
                ofKindAndElement_[static_cast<std::size_t>(held.kind)][static_cast<std::size_t>(element)];
            if (same.empty()) {
                return false;
            }
            id = randomOf(same);
        } else if (move < 40) {
            id = randomOf(ofKind_[static_cast<std::size_t>(held.kind)]);
        } else if (move < 50) {
            id = randomOf(ofElement_[static_cast<std::size_t>(held.element)]);
        } else {
            id = 1 + Pick(kSkillCount);
        }
    } else if (move < 65 && opened > 1) {
        // Both draws may hit the same place, which leaves the tree unchanged. Levels stay where
        // they are; only the ids trade places.
        const auto a = static_cast<std::size_t>(open[static_cast<std::size_t>(Pick(opened))]);
        const auto b = static_cast<std::size_t>(open[static_cast<std::size_t>(Pick(opened))]);
        std::swap(tree.ids[a], tree.ids[b]);
    } else {
        // Place 0 keeps its level, and so does the pair, since moving one half alone would break
        // their equality. Locks are not asked here: they hold the skill, not its level. The tree
        // needs at least two skills for this draw.
        const int k = 1 + Pick(tree.size - 1);
        if (k == tree.pairPosition || k == tree.pairPosition + 1) {
            return false;
        }
        // Both ends of the band can be drawn: for a band from 10 to 14, Pick(5) gives 0 to 4 and
        // so a level from 10 to 14.
        const auto band = SkillTreeFacts::bands()[static_cast<std::size_t>(k)];
        tree.levels[static_cast<std::size_t>(k)] = band.low + Pick(band.high - band.low + 1);
    }
    return KeepsTheRules(tree);
}

// Reads the hint from the most specific field down: a skill, then a level, a kind, normal or not,
// and last just a place. Negative fields are unset. `t` and `tree` are overwritten together, so
// the caller must use the returned `t`.
bool SkillTreeSearch::ProposeFor(const SkillTreeStatistics::Miss& miss, std::size_t& t, Tree& tree) const {
    const SkillTreeStatistics::Hint& hint = miss.hint;
    const auto randomOf = [](const std::vector<int>& ids) {
        return ids.empty() ? 0 : ids[static_cast<std::size_t>(Pick(static_cast<int>(ids.size())))];
    };
    // A tree that holds `id` (at the level-1 row only when `first`); none when no open tree does.
    const auto treeHolding = [this](int id, bool first) -> std::optional<std::size_t> {
        std::vector<std::size_t> holding;
        for (const std::size_t candidate : open_) {
            const Tree& held = trees_[candidate];
            for (int k = 0; k < (first ? 1 : held.size); ++k) {
                if (held.ids[static_cast<std::size_t>(k)] == id && !held.locked[static_cast<std::size_t>(k)]) {
                    holding.push_back(candidate);
                    break;
                }
            }
        }
        if (holding.empty()) {
            return std::nullopt;
        }
        return holding[static_cast<std::size_t>(Pick(static_cast<int>(holding.size())))];
    };
    if (hint.skill > 0) {
        const bool first = hint.band == 0;
        // Too few holders: write the skill into a random open tree. Too many: find a tree that has
        // it unlocked and draw another of the same kind, which can turn out to be the same skill
        // again.
        if (miss.below) {
            t = open_[static_cast<std::size_t>(Pick(static_cast<int>(open_.size())))];
            tree = trees_[t];
            const int k = first ? 0 : Pick(tree.size);
            if (tree.locked[static_cast<std::size_t>(k)]) {
                return false;
            }
            tree.ids[static_cast<std::size_t>(k)] = hint.skill;
        } else {
            const auto holding = treeHolding(hint.skill, first);
            if (!holding) {
                return false;
            }
            t = *holding;
            tree = trees_[t];
            for (int k = 0; k < tree.size; ++k) {
                int& id = tree.ids[static_cast<std::size_t>(k)];
                if (id == hint.skill) {
                    id = randomOf(ofKind_[static_cast<std::size_t>(SkillTreeStatistics::Facts(id).kind)]);
                    break;
                }
            }
        }
        return KeepsTheRules(tree);
    }
    if (hint.band < 0) {
        return false;
    }
    t = open_[static_cast<std::size_t>(Pick(static_cast<int>(open_.size())))];
    tree = trees_[t];
    const int k = hint.band;
    // Shorter trees have no such place, so the attempt is simply lost.
    if (k >= tree.size) {
        return false;
    }
    const auto at = static_cast<std::size_t>(k);
    if (hint.level >= 0) {
        if (k == tree.pairPosition || k == tree.pairPosition + 1) {
            return false;
        }
        const auto band = SkillTreeFacts::bands()[at];
        tree.levels[at] = miss.below ? hint.level : band.low + Pick(band.high - band.low + 1);
        return KeepsTheRules(tree);
    }
    if (tree.locked[at]) {
        return false;
    }
    const SkillTreeStatistics::SkillFacts& held = SkillTreeStatistics::Facts(tree.ids[at]);
    int replacement = 0;
    // When there are too many of a kind, the new skill is drawn from all ids and may be of that
    // kind again; the cost decides whether it helped.
    if (hint.kind >= 0) {
        replacement = miss.below ? randomOf(ofKind_[static_cast<std::size_t>(hint.kind)]) : 1 + Pick(kSkillCount);
    } else if (hint.normal >= 0) {
        // Element 0 when too few are normal, otherwise one of 1 to 6. The kind of the held skill
        // is kept, so the count of kinds at this place does not move.
        const std::size_t element = miss.below ? 0 : static_cast<std::size_t>(1 + Pick(6));
        replacement = randomOf(ofKindAndElement_[static_cast<std::size_t>(held.kind)][element]);
    } else {
        replacement = randomOf(ofKind_[static_cast<std::size_t>(held.kind)]);
    }
    if (replacement == 0) {
        return false;
    }
    tree.ids[at] = replacement;
    return KeepsTheRules(tree);
}

int SkillTreeSearch::ProposeStep() {
    const auto randomTree = [this] { return open_[static_cast<std::size_t>(Pick(static_cast<int>(open_.size())))]; };
    const int kind = Pick(100);
    if (kind < kCross) {
        // The skills at one place of two trees trade places: what the two trees hold together stays, but the
        // species counts move by the difference of the trees' sizes.
        const std::size_t a = randomTree();
        const std::size_t b = randomTree();
        const int k = Pick(std::min(trees_[a].size, trees_[b].size));
        const auto at = static_cast<std::size_t>(k);
        // Two candidates copied from one tree would overwrite each other, and equal ids would
        // change nothing.
        if (a == b || trees_[a].locked[at] || trees_[b].locked[at] || trees_[a].ids[at] == trees_[b].ids[at]) {
            return 0;
        }
        undo_[0].tree = a;
        undo_[0].candidate = trees_[a];
        undo_[1].tree = b;
        undo_[1].candidate = trees_[b];
        std::swap(undo_[0].candidate.ids[at], undo_[1].candidate.ids[at]);
        return KeepsTheRules(undo_[0].candidate) && KeepsTheRules(undo_[1].candidate) ? 2 : 0;
    }
    // One change, or now and then two at once in two trees: some counts move only together.
    const int changes = kind < kCross + kTwoChanges ? 2 : 1;
    int made = 0;
    for (int c = 0; c < changes; ++c) {
        // The slot is chosen by the changes made so far, so a failed first attempt is overwritten
        // by the second and the filled slots stay at the front.
        Undo& undo = undo_[static_cast<std::size_t>(made)];
        undo.tree = randomTree();
        undo.candidate = trees_[undo.tree];
        // The count is tested first because Pick needs at least one miss to choose from.
        const bool aimed = statistics_.MissCount() > 0 && Pick(100) < kAimed;
        if (aimed ? !ProposeFor(statistics_.MissAt(Pick(statistics_.MissCount())), undo.tree, undo.candidate)
                  : !Propose(undo.candidate)) {
            continue;
        }
        // Both candidates start from the tree as it stands in trees_, so a second one for the same
        // tree would lose the first change.
        if (made == 1 && undo.tree == undo_[0].tree) {
            continue;
        }
        ++made;
    }
    return made;
}

long long SkillTreeSearch::Run(long long steps) {
    open_.clear();
    for (std::size_t t = 0; t < trees_.size(); ++t) {
        if (trees_[t].open) {
            open_.push_back(t);
        }
    }
    // Two measures: the stressed cost steers the search, the plain cost decides which trees are
    // best and when to stop.
    long long current = statistics_.StressedCost();
    long long best = statistics_.Cost();
    long long settledSince = 0;
    std::vector<Tree> bestTrees = trees_;
    std::vector<long long> history(kHistory, current);
    SkillTreeStatistics::Contribution changed;
    for (long long step = 0; step < steps && best > 0 && !open_.empty(); ++step) {
        // Settled with some counts missed: those weigh more from now on, which moves the search on.
        if (step - settledSince > kSettled) {
            statistics_.Stress();
            current = statistics_.StressedCost();
            // The remembered costs were measured with the old weights and cannot be compared with
            // the new ones.
            std::fill(history.begin(), history.end(), current);
            settledSince = step;
        }
        const int made = ProposeStep();
        for (int u = 0; u < made; ++u) {
            Undo& undo = undo_[static_cast<std::size_t>(u)];
            const std::size_t t = undo.tree;
            undo.before = trees_[t];
            Contribute(undo.candidate, changed);
            // Needs the old and the new contribution, so it must come before the swaps. They then
            // leave the new one in contributions_ and the old one in undo, without copying.
            statistics_.Replace(contributions_[t], changed, undo.candidate.species);
            std::swap(contributions_[t], changed);
            std::swap(undo.contribution, changed);
            trees_[t] = undo.candidate;
        }
        // A failed proposal still uses up a step, but leaves the history as it is and skips the
        // report.
        if (made == 0) {
            continue;
        }
        const long long cost = statistics_.StressedCost();
        long long& remembered = history[static_cast<std::size_t>(step % kHistory)];
        // A worse cost can pass: with current 120 and remembered 130, a cost of 125 is accepted
        // and 135 is refused. Equal costs pass too, which lets the search drift sideways.
        if (cost <= current || cost <= remembered) {
            // Any fall below the current cost restarts the wait, even without a new best.
            if (cost < current) {
                settledSince = step;
            }
            current = cost;
            if (statistics_.Cost() < best) {
                best = statistics_.Cost();
                bestTrees = trees_;
            }
        } else {
            // Puts back all changes of the step, as they were judged by one common cost.
            for (int u = made - 1; u >= 0; --u) {
                Undo& undo = undo_[static_cast<std::size_t>(u)];
                statistics_.Replace(contributions_[undo.tree], undo.contribution, trees_[undo.tree].species);
                std::swap(contributions_[undo.tree], undo.contribution);
                trees_[undo.tree] = undo.before;
            }
        }
        // Written after a refusal as well; the slot then receives the unchanged current cost.
        remembered = current;
        if (step % kReportEvery == 0) {
            std::fprintf(stderr, "skilltree_generator: step %lld, distance %lld\n", step, best);
        }
    }
    // The search may have wandered uphill since, so the last state can be worse than the best one
    // met.
    trees_ = std::move(bestTrees);
    return best;
}
