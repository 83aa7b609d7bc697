/*
 * Builds one skill tree per group of species and can write the result as C++ source. Each group in
 * turn gets its given tree, a fixed one or one drawn place by place, and is counted into the
 * learner tallies that steer the draws for later groups, so the order of the groups matters.
 * Skills with too few learners are then swapped in, SkillTreeSearch improves all trees together,
 * and each species receives its group's tree. Groups, trees and the generated flags are parallel
 * lists that share one index; a run appends to them, so each run needs a fresh generator.
 */
#include "tools/skilltrees/SkillTreeGenerator.h"

#include "content/skills/SkillDatabase.h"
#include "content/skills/SkillKind.h"
#include "content/skilltrees/SkillTreeFacts.h"
#include "engine/random/Random.h"
#include "tools/skilltrees/SkillTreeSearch.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace {

// The elements a tree can have as its main or further one; "NORMAL" is left out because it is
// dealt with separately.
const std::vector<std::string> kElements = {"FIRE", "WATER", "PLANT", "WIND", "ELECTRIC", "MINERAL"};
// Sizes arrays that are indexed by a SkillKind cast to int, so it must cover every kind.
constexpr int kKindCount = 6;
// Learners are counted in species and trees in groups: one group of five species meets this bound
// but not the next one.
constexpr int kMinLearners = 5;
constexpr int kMinDistinctTrees = 3;
constexpr int kAttempts = 500;
// Enough for the search to keep every stated count from the committed seed on (about 2 minutes).
constexpr long long kSearchSteps = 150000000;

// How the banded trees mix their skills, band by band: skills of each kind (in SkillKind order), skills of
// "NORMAL", trees that reach the band, and the power the damaging skills aim at.
struct BandProfile {
    // Used as relative weights, so they need no fixed sum; a zero means the kind is not drawn at
    // this place.
    int kinds[kKindCount];
    int normal;
    int trees;
    float power;
};
// Indexed by the place in the tree, so a drawn tree can have twelve skills at most.
const BandProfile kProfiles[] = {
    {{279, 24, 0, 0, 0, 0}, 230, 303, 37.6f},
    {{288, 2, 0, 11, 0, 2}, 117, 303, 46.2f},
    {{167, 27, 2, 72, 35, 0}, 203, 303, 52.9f},
    {{146, 87, 2, 44, 24, 0}, 102, 303, 49.2f},
    {{138, 67, 10, 57, 31, 0}, 202, 303, 54.8f},
    {{75, 94, 15, 33, 81, 5}, 118, 303, 50.4f},
    {{83, 42, 8, 33, 130, 7}, 222, 303, 57.3f},
    {{49, 35, 40, 3, 170, 6}, 59, 303, 56.1f},
    {{57, 59, 21, 9, 141, 16}, 227, 303, 56.4f},
    {{62, 39, 47, 6, 80, 69}, 76, 303, 60.1f},
    {{68, 23, 37, 4, 102, 34}, 132, 268, 68.6f},
    // A closing skill that is not a top skill aims at the strongest of the others.
    {{135, 0, 12, 3, 3, 3}, 23, 156, 75.0f},
};

// Most trees per kind of skill: status only, buffer only, heal.
constexpr int kMaxStatusOnly = 3;
constexpr int kMaxBufferOnly = 5;
constexpr int kMaxHeals = 2;
// fillTree() rejects a finished tree with fewer damaging skills than this.
constexpr int kMinDamaging = 4;
// Largest distance from the band's power: the first band aims at 37.6 and so takes powers from
// 17.6 to 57.6.
constexpr float kPowerWindow = 20;

// The tree of "METTA", one of the two banded trees that hold all seven top skills and every element.
const std::vector<SkillTreeRow> kMettaRows = {{1, {37}},   {3, {124}},  {6, {125}},  {8, {97}},
                                              {11, {126}}, {15, {127}}, {20, {128}}, {24, {132}},
                                              {30, {129}}, {36, {82}},  {43, {139}}, {50, {123}}};

// The lookup is dereferenced unchecked, so the id must exist. An id of 0 marks an empty place in a
// tree and has to be filtered out before the call.
const SkillDatabaseEntry& skill(int id) {
    return *SkillDatabase::get(id);
}

// Relies on the top skills having the ids 123 to 129; an element that none of them has gives 123.
int topSkillOf(const std::string& element) {
    for (int id = 123; id <= 129; ++id) {
        if (skill(id).element == element) {
            return id;
        }
    }
    return 123;
}

// Every call uses up a random number, so adding, removing or reordering calls changes all later
// choices for the same seed.
bool chance(double probability) {
    return engine::Random::Value() < probability;
}

// An index drawn with the given weights, or -1 when they are all zero.
int pickWeighted(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) {
        total += w;
    }
    if (total <= 0) {
        return -1;
    }
    // With weights 2, 0 and 6 and a draw of 0.5 the point is 4: it lies past the first weight,
    // drops to 2, skips the zero and falls within the 6, which gives index 2.
    double point = engine::Random::Value() * total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > 0 && point <= weights[i]) {
            return static_cast<int>(i);
        }
        point -= weights[i];
    }
    // Rounding in the subtractions can leave the point just past the last weight; the last usable
    // index is taken then.
    for (std::size_t i = weights.size(); i-- > 0;) {
        if (weights[i] > 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool contains(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

// Whether the tree already holds a status-only skill with the candidate's status effect.
// `skipPosition` leaves out the place the candidate would take over; -1 compares with the whole
// tree.
bool statusOnlyClash(const std::vector<int>& ids, int candidate, int skipPosition) {
    if (kindOf(skill(candidate)) != SkillKind::StatusOnly) {
        return false;
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (static_cast<int>(i) != skipPosition && ids[i] != 0 && kindOf(skill(ids[i])) == SkillKind::StatusOnly &&
            skill(ids[i]).statusEffect == skill(candidate).statusEffect) {
            return true;
        }
    }
    return false;
}

// Any species of the group can match, not just the first; null when the group has no row of two
// ids.
const SkillTreeFacts::TwoIdRow* twoIdRowOf(const std::vector<std::string_view>& group) {
    for (const auto& row : SkillTreeFacts::twoIdRows()) {
        if (std::ranges::find(group, row.species) != group.end()) {
            return &row;
        }
    }
    return nullptr;
}

// Decided by the first species alone, so it depends on the order within the group, and the group
// must not be empty.
bool normalOnly(const std::vector<std::string_view>& group) {
    return group.front() == "MUSTINO" || group.front() == "VULAZY";
}

// The seven starters offer the seven elements: "VULAZY"'s line learns "NORMAL" skills only and "VELOKITTI"'s
// given tree is "ELECTRIC"; the other five lines hold most skills of these elements.
const std::map<std::string_view, std::string> kStarterElements = {
    {"BLIZO", "WATER"}, {"FETHRA", "FIRE"}, {"BEVY", "PLANT"}, {"SPRUNK", "WIND"}, {"PETRIL", "MINERAL"}};

// The element a group's tree must hold most skills of; empty when any will do.
std::string requiredElement(const std::vector<std::string_view>& group) {
    const auto found = kStarterElements.find(group.front());
    return found == kStarterElements.end() ? std::string() : found->second;
}

} // namespace

SkillTreeGenerator::SkillTreeGenerator(int seed) : seed_(seed) {}

std::vector<SkillTreeSpecies> SkillTreeGenerator::generate() {
    SkillDatabase::load();
    // Everything random below follows from this one seeding, so the same seed and data give the
    // same trees.
    engine::Random::InitState(seed_);
    groups_ = SkillTreeFacts::groups();
    for (const auto& group : groups_) {
        const auto given = std::ranges::find_if(SkillTreeFacts::givenTrees(), [&](const SkillTreeSpecies& tree) {
            return std::ranges::find(group, tree.name) != group.end();
        });
        Tree tree;
        if (given != SkillTreeFacts::givenTrees().end()) {
            tree = fromRows(given->rows);
            // Keeps patchCoverage() away from the tree and makes search() pass all its ids as
            // locked.
            generated_.push_back(false);
        } else if (group.front() == "METTA") {
            // Its seven top skills stay; the search may change the others and every level.
            tree = fromRows(kMettaRows);
            tree.allTops = true;
            for (std::size_t k = 0; k < tree.ids.size(); ++k) {
                // fromRows() has locked every place; this opens the five that hold no top skill.
                tree.locked[k] = isTopSkill(skill(tree.ids[k]));
            }
            generated_.push_back(true);
        } else {
            tree = authoredTree(group);
            // No attempt succeeded for this group. The whole run then gives an empty list, which
            // the caller has to take as failure.
            if (tree.ids.empty()) {
                return {};
            }
            generated_.push_back(true);
        }
        // Counted before the next group is drawn, because pickSkill() favours skills with few
        // learners so far.
        count(tree, static_cast<int>(group.size()), 1);
        trees_.push_back(std::move(tree));
    }
    patchCoverage();
    search();
    std::vector<SkillTreeSpecies> content;
    // The keys set the order of the output. Species of one group get identical rows, and a key
    // that is in no group gets no entry.
    for (const auto& key : SkillTreeFacts::speciesKeys()) {
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            if (std::ranges::find(groups_[g], key.name) != groups_[g].end()) {
                content.push_back({std::string(key.name), toRows(trees_[g])});
            }
        }
    }
    return content;
}

// Converts the trees to the form SkillTreeSearch works on, runs it and copies ids and levels back.
// A tree is found again by its index alone, so the search must keep their order.
void SkillTreeGenerator::search() {
    std::vector<SkillTreeSearch::Tree> trees;
    for (std::size_t g = 0; g < trees_.size(); ++g) {
        const Tree& tree = trees_[g];
        SkillTreeSearch::Tree searched;
        searched.size = static_cast<int>(tree.ids.size());
        // The lock fillTree() put on a closing top skill is dropped here. A pair at place 5 locks
        // places 5 and 6; a pair position of -1 locks nothing.
        for (std::size_t k = 0; k < tree.ids.size(); ++k) {
            searched.ids[k] = tree.ids[k];
            searched.levels[k] = tree.levels[k];
            // Only the ids of a row of two and the top skills of a tree that holds all seven stay in place.
            searched.locked[k] = !generated_[g] || (tree.allTops ? tree.locked[k]
                                                                 : tree.pairPosition >= 0 &&
                                                                       (static_cast<int>(k) == tree.pairPosition ||
                                                                        static_cast<int>(k) == tree.pairPosition + 1));
        }
        searched.pairPosition = tree.pairPosition;
        searched.species = static_cast<int>(groups_[g].size());
        searched.banded = !SkillTreeFacts::isUnbanded(groups_[g].front());
        searched.open = generated_[g];
        searched.allTops = tree.allTops;
        searched.normalOnly = normalOnly(groups_[g]);
        const std::string required = requiredElement(groups_[g]);
        // -1 stands for no required element.
        searched.element = required.empty() ? -1 : SkillTreeStatistics::ElementIndex(required);
        trees.push_back(searched);
    }
    SkillTreeSearch searching(std::move(trees));
    searching.Run(kSearchSteps);
    for (std::size_t g = 0; g < trees_.size(); ++g) {
        const SkillTreeSearch::Tree& searched = searching.trees()[g];
        // Only as many places as the tree already has are copied, so its size stays the same.
        std::copy_n(searched.ids.begin(), trees_[g].ids.size(), trees_[g].ids.begin());
        std::copy_n(searched.levels.begin(), trees_[g].levels.size(), trees_[g].levels.begin());
    }
}

// Each attempt starts with a blank tree, but the random sequence moves on. So does the shuffled
// element list, when the group's main element comes from it, and the next attempt takes another
// element.
SkillTreeGenerator::Tree SkillTreeGenerator::authoredTree(const std::vector<std::string_view>& group) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Tree tree;
        if (fillTree(tree, group)) {
            return tree;
        }
    }
    return {};
}

// Places the fixed pair first, then the elements, a possible closing top skill, the remaining
// skills and finally the levels. On false the tree is left half filled and must be thrown away.
bool SkillTreeGenerator::fillTree(Tree& tree, const std::vector<std::string_view>& group) {
    const int n = SkillTreeFacts::skillCount(group);
    tree.ids.assign(n, 0);
    tree.locked.assign(n, false);
    int pairPosition = -1;
    if (const auto* pair = twoIdRowOf(group)) {
        // A pair of level 4 takes places 1 and 2, any other places 5 and 6. chooseLevels() derives
        // the level back from the place, so the two must change together.
        pairPosition = pair->level == 4 ? 1 : 5;
        tree.pairPosition = pairPosition;
        tree.ids[pairPosition] = pair->first;
        tree.ids[pairPosition + 1] = pair->second;
        tree.locked[pairPosition] = tree.locked[pairPosition + 1] = true;
    }
    // Needs the pair in place already, since the pair's element can become the main element.
    std::vector<std::string> elements = positionElements(tree, group);
    // Most twelve-skill trees close with a top skill, a few shorter ones too.
    const double closingTop = n == 12 ? 0.85 : n == 11 ? 0.15 : 0.05;
    if (!tree.locked[n - 1] && chance(closingTop)) {
        elements[n - 1] = normalOnly(group) || chance(0.14) ? "NORMAL" : mainElement_;
        // pickSkill() does not offer top skills, so this one is set directly. Being set before the
        // loop, it already counts towards the limits per kind.
        tree.ids[n - 1] = topSkillOf(elements[n - 1]);
        tree.locked[n - 1] = true;
    }
    for (int k = 0; k < n; ++k) {
        if (tree.ids[k] != 0) {
            continue;
        }
        tree.ids[k] = pickSkill(tree, k, elements[k]);
        // The wanted element can run out of fitting skills at this place; "NORMAL" is the second
        // choice before the attempt is given up.
        if (tree.ids[k] == 0 && elements[k] != "NORMAL") {
            tree.ids[k] = pickSkill(tree, k, "NORMAL");
        }
        if (tree.ids[k] == 0) {
            return false;
        }
    }
    const auto damaging = std::ranges::count_if(tree.ids, [](int id) { return isDamaging(skill(id)); });
    if (damaging < kMinDamaging) {
        return false;
    }
    chooseLevels(tree, pairPosition);
    return true;
}

// Settles the main element and then one element per place. A "NORMAL"-only line comes first, then
// a required element, then the first other element among the skills already placed, and last the
// next one from the shuffled list. It also leaves the result in mainElement_, which fillTree()
// reads for the closing skill.
std::vector<std::string> SkillTreeGenerator::positionElements(const Tree& tree,
                                                              const std::vector<std::string_view>& group) {
    const int n = static_cast<int>(tree.ids.size());
    mainElement_.clear();
    for (int id : tree.ids) {
        if (id != 0 && skill(id).element != "NORMAL" && mainElement_.empty()) {
            mainElement_ = skill(id).element;
        }
    }
    if (normalOnly(group)) {
        mainElement_ = "NORMAL";
    } else if (const std::string required = requiredElement(group); !required.empty()) {
        mainElement_ = required;
    } else if (mainElement_.empty()) {
        // Refilled only when empty, so all six elements are handed out once before one comes
        // again.
        if (mainElements_.empty()) {
            mainElements_ = kElements;
            // A Fisher-Yates shuffle; the upper bound of Range() is excluded, so the first round
            // picks from 0 to 5.
            for (std::size_t i = mainElements_.size(); i > 1; --i) {
                std::swap(mainElements_[i - 1], mainElements_[engine::Random::Range(0, static_cast<int>(i))]);
            }
        }
        mainElement_ = mainElements_.back();
        mainElements_.pop_back();
    }
    std::vector<std::string> elements(n);
    std::vector<int> free;
    for (int k = 0; k < n; ++k) {
        if (tree.ids[k] != 0) {
            elements[k] = skill(tree.ids[k]).element;
            continue;
        }
        const BandProfile& profile = kProfiles[k];
        // The share of "NORMAL" follows the band: 230 of 303, about 76 %, at the first place and
        // 23 of 156, about 15 %, at the twelfth.
        elements[k] = chance(static_cast<double>(profile.normal) / profile.trees) ? "NORMAL" : mainElement_;
        // `free` lists the places a further element may take over; the last place stays out of it.
        if (elements[k] != "NORMAL" && k < n - 1) {
            free.push_back(k);
        }
    }
    if (mainElement_ == "NORMAL") {
        return elements;
    }
    // Only the two "NORMAL" lines go without an element of their own: give the main element two places.
    for (int k = 1; k < n - 1 && std::ranges::count(elements, mainElement_) < 2; ++k) {
        if (tree.ids[k] == 0 && elements[k] == "NORMAL" && chance(0.5)) {
            elements[k] = mainElement_;
            free.push_back(k);
        }
    }
    // A few skills of one or two further elements, never more than the main element holds.
    const double roll = engine::Random::Value();
    // 66 % of the trees get no further element, 29 % one and 5 % two; a roll of 0.7 gives one.
    const int extras = roll < 0.66 ? 0 : roll < 0.95 ? 1 : 2;
    std::vector<std::string> others;
    for (const auto& element : kElements) {
        if (element != mainElement_) {
            others.push_back(element);
        }
    }
    // Stopping at three free places is what keeps the main element ahead: it retains at least
    // three while each further element gets two at most.
    for (int e = 0; e < extras && free.size() > 3; ++e) {
        const int pick = engine::Random::Range(0, static_cast<int>(others.size()));
        const std::string element = others[pick];
        // Removed so that a second round cannot draw the same element again.
        others.erase(others.begin() + pick);
        const int skills = chance(0.85) ? 1 : 2;
        for (int s = 0; s < skills && free.size() > 3; ++s) {
            const int slot = engine::Random::Range(0, static_cast<int>(free.size()));
            elements[free[slot]] = element;
            free.erase(free.begin() + slot);
        }
    }
    return elements;
}

// Draws a kind by the band's weights first and then a skill of that kind. A kind without
// candidates is struck out and the draw repeated, so the loop ends after a few rounds; 0 means
// that no kind had a fitting skill.
int SkillTreeGenerator::pickSkill(const Tree& tree, int position, const std::string& element) {
    const BandProfile& profile = kProfiles[position];
    int kindsHeld[kKindCount] = {};
    // Covers the whole tree, including later places that are already filled by a pair or a closing
    // skill.
    for (int id : tree.ids) {
        if (id != 0) {
            ++kindsHeld[static_cast<int>(kindOf(skill(id)))];
        }
    }
    std::vector<double> kindWeights(profile.kinds, profile.kinds + kKindCount);
    if (position == 0) {
        // The level-1 skill deals damage.
        for (SkillKind kind :
             {SkillKind::DamageWithBuffer, SkillKind::StatusOnly, SkillKind::BufferOnly, SkillKind::Heal}) {
            kindWeights[static_cast<int>(kind)] = 0;
        }
    }
    // A tree that holds three of this kind gets weight 0 for it, so no fourth is drawn; the next
    // two limits work the same way.
    if (kindsHeld[static_cast<int>(SkillKind::StatusOnly)] >= kMaxStatusOnly) {
        kindWeights[static_cast<int>(SkillKind::StatusOnly)] = 0;
    }
    if (kindsHeld[static_cast<int>(SkillKind::BufferOnly)] >= kMaxBufferOnly) {
        kindWeights[static_cast<int>(SkillKind::BufferOnly)] = 0;
    }
    if (kindsHeld[static_cast<int>(SkillKind::Heal)] >= kMaxHeals) {
        kindWeights[static_cast<int>(SkillKind::Heal)] = 0;
    }
    for (;;) {
        const int kind = pickWeighted(kindWeights);
        if (kind < 0) {
            return 0;
        }
        std::vector<int> candidates;
        std::vector<double> weights;
        for (int id = 1; id <= SkillDatabase::count(); ++id) {
            const SkillDatabaseEntry& entry = skill(id);
            if (entry.element != element || static_cast<int>(kindOf(entry)) != kind || isTopSkill(entry) ||
                contains(tree.ids, id) || statusOnlyClash(tree.ids, id, -1)) {
                continue;
            }
            // Spreads the skills over the species: with no learners yet the weight is 1, with 25
            // it is 0.5 and with 75 it is 0.25.
            double weight = 1.0 / (1.0 + learners_[id] / 25.0);
            if (isDamaging(entry)) {
                // Damage rises along a tree: a skill far from the band's power is left out.
                const double off = (entry.power - profile.power) / 8.0;
                if (std::abs(entry.power - profile.power) > kPowerWindow) {
                    continue;
                }
                // A skill 8 away from the band's power keeps half its weight, one 16 away a fifth.
                weight /= 1.0 + off * off;
            }
            candidates.push_back(id);
            weights.push_back(weight);
        }
        const int pick = pickWeighted(weights);
        if (pick >= 0) {
            return candidates[pick];
        }
        kindWeights[kind] = 0;
    }
}

// Gives each place a level within its band, rising strictly from place to place except inside a
// pair, whose two skills share one level.
void SkillTreeGenerator::chooseLevels(Tree& tree, int pairPosition) {
    const auto bands = SkillTreeFacts::bands();
    tree.levels.assign(tree.ids.size(), 0);
    int previous = 0;
    for (std::size_t k = 0; k < tree.ids.size(); ++k) {
        const int position = static_cast<int>(k);
        if (position == pairPosition) {
            tree.levels[k] = pairPosition == 1 ? 4 : 17;
        } else if (pairPosition >= 0 && position == pairPosition + 1) {
            // The equal level is what makes toRows() put both ids into one row.
            tree.levels[k] = previous;
        } else {
            // Starts above the previous level: after a 9, a band that begins at 8 is drawn from 10
            // on. The result must not pass the band's high end, or there is nothing left to draw.
            const int low = std::max(bands[k].low, previous + 1);
            tree.levels[k] = engine::Random::Range(low, bands[k].high + 1);
        }
        previous = tree.levels[k];
    }
}

// Every swap raises the wanted skill's tallies, and the skill it replaces stays at or above both
// minimums. So no covered skill falls short again and the loop comes to an end.
void SkillTreeGenerator::patchCoverage() {
    // Swap a short-of-learners skill into a generated tree in place of a skill of the same kind and element
    // that keeps enough learners without it, as long as such a place exists; the search does the rest.
    for (;;) {
        int missing = 0;
        for (int id = 1; id <= SkillDatabase::count() && missing == 0; ++id) {
            // Looks for the lowest id that misses either minimum; the scan stops as soon as one is
            // found.
            if (learners_[id] < kMinLearners || treesWith_[id] < kMinDistinctTrees) {
                missing = id;
            }
        }
        if (missing == 0) {
            return;
        }
        const SkillDatabaseEntry& wanted = skill(missing);
        std::vector<std::pair<std::size_t, int>> places;
        for (std::size_t t = 0; t < trees_.size(); ++t) {
            const Tree& tree = trees_[t];
            const int species = static_cast<int>(groups_[t].size());
            if (!generated_[t] || contains(tree.ids, missing)) {
                continue;
            }
            for (std::size_t p = 0; p < tree.ids.size(); ++p) {
                const int current = tree.ids[p];
                const SkillDatabaseEntry& held = skill(current);
                // The skill given up must stay covered: with 8 learners in 4 trees it can leave a
                // group of three species (5 and 3 remain), but not a group of four.
                if (tree.locked[p] || held.element != wanted.element || kindOf(held) != kindOf(wanted) ||
                    learners_[current] - species < kMinLearners || treesWith_[current] - 1 < kMinDistinctTrees ||
                    statusOnlyClash(tree.ids, missing, static_cast<int>(p))) {
                    continue;
                }
                places.emplace_back(t, static_cast<int>(p));
            }
        }
        // Higher ids that are also short are not tried after this; they are left to the search as
        // well.
        if (places.empty()) {
            return;
        }
        // Drawn evenly over places, so a tree with two suitable places is twice as likely as a
        // tree with one.
        const auto [t, p] = places[engine::Random::Range(0, static_cast<int>(places.size()))];
        const int species = static_cast<int>(groups_[t].size());
        // The tree is taken out of the tallies before the change and put back after it, which
        // keeps them exact for the next round. The level of the place stays as it was.
        count(trees_[t], species, -1);
        trees_[t].ids[p] = missing;
        count(trees_[t], species, 1);
    }
}

// Adds the tree to the tallies with sign 1 and takes it out with -1: learners change by the number
// of species, trees by one. The tallies are not brought up to date after search().
void SkillTreeGenerator::count(const Tree& tree, int species, int sign) {
    for (int id : tree.ids) {
        learners_[id] += sign * species;
        treesWith_[id] += sign;
    }
}

// Flattens the rows into parallel lists, so the ids of a row of two become neighbours with the
// same level. Every place starts out locked.
SkillTreeGenerator::Tree SkillTreeGenerator::fromRows(const std::vector<SkillTreeRow>& rows) {
    Tree tree;
    for (const SkillTreeRow& row : rows) {
        for (int id : row.ids) {
            tree.ids.push_back(id);
            tree.levels.push_back(row.level);
            tree.locked.push_back(true);
        }
    }
    return tree;
}

// The reverse of fromRows(): neighbours with equal levels share a row, so levels 4, 4 and 8 give
// one row of two ids and one of a single id.
std::vector<SkillTreeRow> SkillTreeGenerator::toRows(const Tree& tree) {
    std::vector<SkillTreeRow> rows;
    for (std::size_t k = 0; k < tree.ids.size(); ++k) {
        if (rows.empty() || rows.back().level != tree.levels[k]) {
            rows.push_back({tree.levels[k], {}});
        }
        rows.back().ids.push_back(tree.ids[k]);
    }
    return rows;
}

// A species becomes one line of text such as "1:37 3:124 6:125". Names go into the string literals
// unescaped, so they must not contain quotes or backslashes.
std::string SkillTreeGenerator::toSource(const std::vector<SkillTreeSpecies>& content) {
    std::ostringstream out;
    out << "#include \"content/skilltrees/SkillTreeTable.h\"\n\n"
        << "// Written by tools/skilltrees (skilltree_generator); change the generator and run it again rather than\n"
        << "// editing this file. One line per species, in load order; rows as level:ids, two ids joined by \",\".\n"
        << "// clang-format off\n"
        << "std::span<const SkillTreeTable::Line> SkillTreeTable::lines() {\n"
        << "    static constexpr Line table[] = {\n";
    for (const SkillTreeSpecies& species : content) {
        out << "        {\"" << species.name << "\", \"";
        for (std::size_t r = 0; r < species.rows.size(); ++r) {
            out << (r == 0 ? "" : " ") << species.rows[r].level << ":";
            for (std::size_t i = 0; i < species.rows[r].ids.size(); ++i) {
                out << (i == 0 ? "" : ",") << species.rows[r].ids[i];
            }
        }
        out << "\"},\n";
    }
    out << "    };\n    return table;\n}\n// clang-format on\n";
    return out.str();
}
