/*
 * Keeps running counts over the skill trees and scores how far they lie from the counts the
 * content states. The constructor turns the stated tables into measures, each tied to one counter
 * (two for a mean) with a rule, a target and a weight. Contribute turns one tree into a list of
 * counter changes; Add and Replace apply such lists to the counters, and Recost then updates only
 * the measures that hang on a changed counter. The sum of all weighted distances is the cost, and
 * it is 0 when each statement is met to within its rule. Stress and MissAt work on the list of
 * measures currently missed, and Report prints every measure beside its target.
 */
#include "content/skilltrees/SkillTreeStatistics.h"

#include "content/skills/SkillDatabase.h"
#include "content/skills/SkillKind.h"
#include "content/skills/SkillTableContent.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Ids run from 1 to 139. Blocks indexed by id are one larger, so the id itself is the offset and
// slot 0 stays without a measure.
constexpr int kSkills = 139;
constexpr int kLevels = 52; // levels 0 to 51
constexpr int kBands = 12;
// The order matters beyond the names: Contribute takes kinds 0 to 2 as the damaging ones, 3 as
// status only, 4 as buffer only and 5 as heal, and the stated tables use the same columns.
constexpr int kKinds = 6;    // in SkillKind order
constexpr int kPerTree = 13; // a count of 0 to 12 skills of a tree
constexpr int kElements = 7; // "NORMAL" first
// The position here is the element index used throughout. "NORMAL" must stay at 0, because the
// code tests for element 0 and starts its loops over the other elements at 1; kDominantTrees
// follows the same order.
const std::array<const char*, kElements> kElementNames = {"NORMAL", "FIRE",     "WATER",  "PLANT",
                                                          "WIND",   "ELECTRIC", "MINERAL"};
const std::array<const char*, kKinds> kKindNames = {"plain damage", "damage with status", "damage with buffer",
                                                    "status only",  "buffer only",        "heal"};

// Weights of the distances: a count the content states is worth one step of the search per species off; a
// rule worded as holding without exception far more; a mean one step per hundredth beyond its rounding.
constexpr int kCountWeight = 10;
// One breach of such a rule weighs as much as a stated count that is 100 off.
constexpr int kRuleWeight = 1000;
constexpr int kMeanWeight = 3;
// A mean stated to one decimal is kept while it lies within 0.04 of it.
constexpr long long kMeanSlack = 4;

using SkillFacts = SkillTreeStatistics::SkillFacts;

// Flattens the skill table into one array indexed by id, so that Contribute needs no lookups by
// name. Ids outside 1 to 139 are skipped, and an id without a table entry keeps the default facts.
std::array<SkillFacts, kSkills + 1> MakeFacts() {
    std::array<SkillFacts, kSkills + 1> out{};
    SkillDatabase::Table table;
    std::map<std::string, int> statuses;
    std::map<std::string, int> buffers;
    for (const SkillRow& row : SkillTableContent::rows()) {
        SkillDatabase::createEntry(table, row);
    }
    for (const auto& [id, entry] : table) {
        if (id < 1 || id > kSkills) {
            continue;
        }
        SkillFacts& f = out[static_cast<std::size_t>(id)];
        f.element = SkillTreeStatistics::ElementIndex(entry->element);
        f.kind = static_cast<int>(kindOf(*entry));
        f.power = static_cast<int>(entry->power);
        f.cost = entry->cost;
        f.damaging = isDamaging(*entry);
        f.top = isTopSkill(*entry);
        if (!entry->statusEffect.empty()) {
            // Numbers the effects in the order they first turn up: the first gets 0, the next new
            // one 1, and a known effect gets its earlier number back, since emplace leaves an
            // existing key alone. Contribute counts these numbers in arrays of 16 slots, so 15 is
            // the highest number that fits. Buffer types below work the same way.
            f.status = statuses.emplace(entry->statusEffect, static_cast<int>(statuses.size())).first->second;
        }
        if (!entry->buffers.empty()) {
            // Only the type of the first buffer is recorded; further buffers of the same skill do
            // not enter the statistics.
            const std::string type(entry->buffers.front().type);
            f.buffer = buffers.emplace(type, static_cast<int>(buffers.size())).first->second;
        }
    }
    return out;
}

// Where each count lives in the flat table of counters.
struct Layout {
    // Must stay the first member: member initializers run in declaration order, and each Block
    // call below reads and advances it. After the last one it holds the total number of counters.
    int size = 0;
    // Reserves a run of counters and returns its first index. The rows block takes 0 to 51,
    // highest 52 to 103, gaps 104 to 155, and bandLevel starts at 156. Band 2 at level 3 is
    // therefore counter 156 + 1 * 52 + 3 = 211.
    int Block(int count) {
        const int first = size;
        size += count;
        return first;
    }
    int rows = Block(kLevels);    // rows at each level, every species
    int highest = Block(kLevels); // species whose last row lies at the level
    int gaps = Block(kLevels);    // levels between consecutive rows of a banded tree
    int bandLevel = Block(kBands * kLevels);
    int bandNormal = Block(kBands);
    int bandKind = Block(kBands * kKinds);
    int bandPower = Block(kBands);
    // Has no measure of its own; it is the divisor for the mean power, as only damaging skills add
    // to bandPower.
    int bandDamaging = Block(kBands);
    int bandCost = Block(kBands);
    int bandSkills = Block(kBands);
    int firstId = Block(kSkills + 1); // the level-1 skill of a banded tree
    int firstKind = Block(kKinds);
    int firstNormal = Block(1);
    int firstPower = Block(21); // by power / 5
    int firstCostOutside = Block(1);
    int treeDamaging = Block(kPerTree);
    int treeStatusOnly = Block(kPerTree);
    int treeBufferOnly = Block(kPerTree);
    int treeHeal = Block(kPerTree);
    int kindTotal = Block(kKinds);
    int treeElements = Block(kElements); // elements besides "NORMAL", every tree
    int dominant = Block(kElements);     // the element that holds more skills than any other
    int withDominant = Block(1);
    int dominantHolds = Block(kPerTree);
    int furtherHolds = Block(kPerTree); // skills of each element besides the dominant one
    int normalInBanded = Block(kPerTree);
    int falls = Block(kPerTree);
    int tops = Block(kPerTree);
    int oneTopDominant = Block(1);
    int oneTopNormal = Block(1);
    int oneTopOther = Block(1);
    int oneTopNotLast = Block(1);
    int band12Top = Block(1);
    int learners = Block(kSkills + 1);
    int distinct = Block(kSkills + 1);
    int sameStatus = Block(1);
    int sameBuffer = Block(1);
};

// The constructor and Contribute must agree on every index, so both read this one layout, built on
// the first call.
const Layout& Where() {
    static const Layout layout;
    return layout;
}

// Formats a fixed-point value with two decimals: 3760 becomes "37.60" and 5 becomes "0.05".
std::string Hundredths(long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", value / 100, std::llabs(value % 100));
    return text;
}

// The stated counts, as the content's description gives them.
struct LevelCount {
    int level;
    int count;
};
const LevelCount kRowsPerLevel[] = {{1, 310}, {2, 98},  {3, 125},  {4, 146},  {5, 108},  {6, 129},  {7, 116}, {8, 104},
                                    {9, 101}, {10, 91}, {11, 119}, {12, 110}, {13, 76},  {14, 48},  {15, 81}, {16, 51},
                                    {17, 94}, {18, 60}, {19, 41},  {20, 81},  {21, 71},  {22, 52},  {23, 51}, {24, 80},
                                    {25, 61}, {26, 59}, {29, 108}, {30, 94},  {31, 101}, {35, 105}, {36, 99}, {37, 99},
                                    {41, 92}, {42, 55}, {43, 58},  {44, 63},  {48, 55},  {49, 41},  {50, 36}, {51, 24}};
// The counts add up to 310, one per species. Each of the 303 banded trees has a tenth skill at
// level 35 or above, which leaves levels 1, 11 and 12 (1 + 1 + 5 = 7) to the unbanded ones.
const LevelCount kHighestLevels[] = {{1, 1},   {11, 1},  {12, 5},  {35, 11}, {36, 13}, {37, 11}, {41, 38},
                                     {42, 20}, {43, 24}, {44, 30}, {48, 55}, {49, 41}, {50, 36}, {51, 24}};
// The gaps add up to 3118. With one first row for each of the 303 banded trees that makes 3421
// rows for 3454 skills, so 33 skills share a row with another one.
const LevelCount kGaps[] = {{1, 308}, {2, 436}, {3, 555}, {4, 436}, {5, 439},
                            {6, 358}, {7, 321}, {8, 187}, {9, 75},  {10, 3}};

// One band's stated figures. Both byLevel and kinds split the band's skills completely, so each
// must add up to trees; in band 2 that is 92 + 119 + 92 = 303 and 288 + 2 + 11 + 2 = 303. An edit
// that breaks this makes a cost of 0 impossible.
struct BandRow {
    int trees;
    std::vector<LevelCount> byLevel;
    int normal;
    std::array<int, kKinds> kinds;
    int power; // hundredths
    int cost;  // hundredths
};
// Neighbouring bands can share a level: 4 closes band 2 and opens band 3, and 17 does the same for
// bands 6 and 7. The tree counts fall at the end because 35 trees stop after 10 skills and 112
// after 11, which leaves 156 with 12.
const BandRow kBandTable[kBands] = {
    {303, {{1, 303}}, 230, {279, 24, 0, 0, 0, 0}, 3760, 680},
    {303, {{2, 92}, {3, 119}, {4, 92}}, 117, {288, 2, 0, 11, 0, 2}, 4620, 810},
    {303, {{4, 78}, {5, 102}, {6, 123}}, 203, {167, 27, 2, 72, 35, 0}, 5290, 880},
    {303, {{7, 110}, {8, 98}, {9, 95}}, 102, {146, 87, 2, 44, 24, 0}, 4920, 920},
    {303, {{10, 85}, {11, 113}, {12, 105}}, 202, {138, 67, 10, 57, 31, 0}, 5480, 960},
    {303, {{13, 76}, {14, 48}, {15, 81}, {16, 51}, {17, 47}}, 118, {75, 94, 15, 33, 81, 5}, 5040, 900},
    {303, {{17, 50}, {18, 60}, {19, 41}, {20, 81}, {21, 71}}, 222, {83, 42, 8, 33, 130, 7}, 5730, 870},
    {303, {{22, 52}, {23, 51}, {24, 80}, {25, 61}, {26, 59}}, 59, {49, 35, 40, 3, 170, 6}, 5610, 840},
    {303, {{29, 108}, {30, 94}, {31, 101}}, 227, {57, 59, 21, 9, 141, 16}, 5640, 940},
    {303, {{35, 105}, {36, 99}, {37, 99}}, 76, {62, 39, 47, 6, 80, 69}, 6010, 1140},
    {268, {{41, 92}, {42, 55}, {43, 58}, {44, 63}}, 132, {68, 23, 37, 4, 102, 34}, 6860, 1170},
    {156, {{48, 55}, {49, 41}, {50, 36}, {51, 24}}, 23, {135, 0, 12, 3, 3, 3}, 9200, 1940},
};

struct IdCount {
    int id;
    int count;
};
// Adds up to 303, one level-1 skill per banded tree. An id that is not listed is expected to open
// no banded tree.
const IdCount kFirstIds[] = {{2, 42}, {3, 85}, {4, 46},  {6, 39}, {8, 3},  {12, 3}, {17, 8}, {18, 2},
                             {21, 2}, {22, 5}, {23, 2},  {27, 8}, {28, 4}, {32, 6}, {33, 9}, {37, 12},
                             {38, 3}, {45, 3}, {49, 12}, {58, 3}, {62, 2}, {64, 2}, {66, 2}};
const LevelCount kFirstPowers[] = {{25, 3}, {30, 90}, {35, 50}, {40, 88}, {45, 62}, {50, 3}, {55, 5}, {70, 2}};

// Trees by how many skills of a kind they hold.
const LevelCount kDamagingPerTree[] = {{4, 3}, {5, 25}, {6, 41}, {7, 89}, {8, 89}, {9, 39}, {10, 16}, {11, 1}};
const LevelCount kStatusOnlyPerTree[] = {{0, 90}, {1, 157}, {2, 50}, {3, 6}};
const LevelCount kBufferOnlyPerTree[] = {{0, 7}, {1, 46}, {2, 77}, {3, 107}, {4, 54}, {5, 12}};
const LevelCount kHealsPerTree[] = {{0, 170}, {1, 124}, {2, 9}};
// Equal to the column sums of kBandTable and to the per-tree tables: 124 trees with one heal and 9
// with two give the 142 heals. Change these tables together.
const std::array<int, kKinds> kKindTotals = {1547, 499, 194, 275, 797, 142};

const LevelCount kElementsPerTree[] = {{0, 5}, {1, 208}, {2, 86}, {3, 8}, {6, 3}};
const std::array<int, kElements> kDominantTrees = {0, 48, 45, 51, 51, 44, 52};
const LevelCount kFurtherHolds[] = {{1, 72}, {2, 11}, {3, 6}, {4, 2}};
const LevelCount kFalls[] = {{0, 20}, {1, 146}, {2, 112}, {3, 22}, {4, 3}};
// The 171 trees with one top skill split further in the constructor into 147 of the dominant
// element and 24 of "NORMAL".
const LevelCount kTops[] = {{0, 130}, {1, 171}, {7, 2}};

struct Learners {
    int id;
    int species;
    int trees;
};
// Skill 1, for example, is learned by 88 species through 44 distinct trees, because species that
// share a tree are counted singly in the first figure and once in the second.
const Learners kMostAndLeastLearned[] = {{1, 88, 44},  {3, 85, 38}, {49, 80, 38}, {2, 78, 37}, {6, 72, 35}, {4, 66, 34},
                                         {84, 64, 30}, {104, 5, 3}, {100, 6, 3},  {105, 7, 4}, {138, 7, 3}};
// Every other skill lies between the least and the most learned ones.
constexpr int kOtherLearnersLow = 8;
// The two limits lie just inside the stated extremes: one above the 7 species of skills 105 and
// 138, one below the 64 of skill 84.
constexpr int kOtherLearnersHigh = 63;

} // namespace

// Sizes the counter arrays, registers every measure and then takes the first cost. With all
// counters still 0, that cost comes from the targets that ask for something to be present; it
// drops as trees are added.
SkillTreeStatistics::SkillTreeStatistics() {
    const Layout& at = Where();
    counters_.assign(static_cast<std::size_t>(at.size), 0);
    dependents_.resize(static_cast<std::size_t>(at.size));
    isDirty_.assign(static_cast<std::size_t>(at.size), 0);
    delta_.assign(static_cast<std::size_t>(at.size), 0);
    // Registers one measure for every value of a block, including those the table leaves out,
    // whose target is 0. The weight passed in applies only to these; stated values take
    // kCountWeight. With kGaps a gap of 11 levels thus costs 1000 each time, while 554 gaps of 3
    // instead of 555 cost 10.
    const auto exactByValue = [this](int base, int size, std::span<const LevelCount> stated, const std::string& what,
                                     int weight) {
        for (int value = 0; value < size; ++value) {
            const auto found =
                std::find_if(stated.begin(), stated.end(), [value](const LevelCount& c) { return c.level == value; });
            AddMeasure(Rule::Exact, base + value, found == stated.end() ? 0 : found->count,
                       found == stated.end() ? weight : kCountWeight, what + " " + std::to_string(value));
        }
    };

    exactByValue(at.rows, kLevels, kRowsPerLevel, "rows at level", kCountWeight);
    exactByValue(at.highest, kLevels, kHighestLevels, "species whose highest level is", kCountWeight);
    exactByValue(at.gaps, kLevels, kGaps, "consecutive rows of a banded tree apart by", kRuleWeight);
    for (int b = 0; b < kBands; ++b) {
        const BandRow& row = kBandTable[b];
        const std::string band = "band " + std::to_string(b + 1) + ": ";
        AddMeasure(Rule::Exact, at.bandSkills + b, row.trees, kRuleWeight, band + "trees");
        // Only the levels listed for the band get a measure. A skill placed at another level has
        // no cost of its own here, but it shows as a shortfall at the listed levels.
        for (const LevelCount& level : row.byLevel) {
            AddMeasure(Rule::Exact, at.bandLevel + b * kLevels + level.level, level.count, kCountWeight,
                       band + "skills at level " + std::to_string(level.level), -1, {.band = b, .level = level.level});
        }
        AddMeasure(Rule::Exact, at.bandNormal + b, row.normal, kCountWeight, band + "\"NORMAL\" skills", -1,
                   {.band = b, .normal = 1});
        for (int k = 0; k < kKinds; ++k) {
            AddMeasure(Rule::Exact, at.bandKind + b * kKinds + k, row.kinds[static_cast<std::size_t>(k)], kCountWeight,
                       band + kKindNames[static_cast<std::size_t>(k)], -1, {.band = b, .kind = k});
        }
        // Mean power divides by the damaging skills of the band, mean cost below by all its
        // skills, matching what Contribute adds to each sum.
        AddMeasure(Rule::Mean, at.bandPower + b, row.power, kMeanWeight, band + "mean power", at.bandDamaging + b,
                   {.band = b});
        AddMeasure(Rule::Mean, at.bandCost + b, row.cost, kMeanWeight, band + "mean cost", at.bandSkills + b,
                   {.band = b});
    }

    for (int id = 1; id <= kSkills; ++id) {
        const auto found =
            std::find_if(std::begin(kFirstIds), std::end(kFirstIds), [id](const IdCount& c) { return c.id == id; });
        AddMeasure(Rule::Exact, at.firstId + id, found == std::end(kFirstIds) ? 0 : found->count, kCountWeight,
                   "level-1 row: skill " + std::to_string(id), -1, {.band = 0, .skill = id});
    }
    // The level-1 skill is also skill 1 of band 1, so a wrong kind is counted here and under
    // bandKind and costs twice as much as in later bands. The same holds for "NORMAL" just below.
    for (int k = 0; k < kKinds; ++k) {
        AddMeasure(Rule::Exact, at.firstKind + k, kBandTable[0].kinds[static_cast<std::size_t>(k)], kCountWeight,
                   std::string("level-1 row: ") + kKindNames[static_cast<std::size_t>(k)]);
    }
    AddMeasure(Rule::Exact, at.firstNormal, kBandTable[0].normal, kCountWeight, "level-1 row: \"NORMAL\"");
    for (int step = 0; step < 21; ++step) {
        // Slots stand for steps of 5: power 30 is slot 6, with 90 trees stated.
        const auto found = std::find_if(std::begin(kFirstPowers), std::end(kFirstPowers),
                                        [step](const LevelCount& c) { return c.level == step * 5; });
        AddMeasure(Rule::Exact, at.firstPower + step, found == std::end(kFirstPowers) ? 0 : found->count, kCountWeight,
                   "level-1 row: power " + std::to_string(step * 5));
    }
    AddMeasure(Rule::Exact, at.firstCostOutside, 0, kRuleWeight, "level-1 row: cost outside 5 to 13");

    exactByValue(at.treeDamaging, kPerTree, kDamagingPerTree, "banded trees with damaging skills:", kRuleWeight);
    exactByValue(at.treeStatusOnly, kPerTree, kStatusOnlyPerTree, "banded trees with status-only skills:", kRuleWeight);
    exactByValue(at.treeBufferOnly, kPerTree, kBufferOnlyPerTree, "banded trees with buffer-only skills:", kRuleWeight);
    exactByValue(at.treeHeal, kPerTree, kHealsPerTree, "banded trees with heals:", kRuleWeight);
    for (int k = 0; k < kKinds; ++k) {
        AddMeasure(Rule::Exact, at.kindTotal + k, kKindTotals[static_cast<std::size_t>(k)], kCountWeight,
                   std::string("ids of banded trees: ") + kKindNames[static_cast<std::size_t>(k)]);
    }

    exactByValue(at.treeElements, kElements, kElementsPerTree, "trees with elements besides \"NORMAL\":", kRuleWeight);
    // The six-element trees are named: "OMNICRON", "METTA" and "ZIEGLER".
    measures_.back().weight = kRuleWeight;
    AddMeasure(Rule::Exact, at.withDominant, 291, kCountWeight,
               "trees where one element holds more skills than any other");
    for (int e = 1; e < kElements; ++e) {
        AddMeasure(Rule::Exact, at.dominant + e, kDominantTrees[static_cast<std::size_t>(e)], kCountWeight,
                   std::string("trees whose most frequent element is \"") + kElementNames[static_cast<std::size_t>(e)] +
                       "\"");
    }
    for (int holds = 0; holds < kPerTree; ++holds) {
        const bool stated = holds == 6;
        AddMeasure(Rule::Exact, at.dominantHolds + holds, stated ? 145 : 0, kCountWeight, "");
        if (!stated) {
            // Only 6 is stated exactly; the others must lie in 1 to 11.
            measures_.back().rule = holds == 0 || holds == 12 ? Rule::Exact : Rule::AtMost;
            // No more than 310 species can land in one slot, so a limit of 1000 makes the measure
            // free of cost while it still appears in the report.
            measures_.back().target = holds == 0 || holds == 12 ? 0 : 1000;
            measures_.back().weight = kRuleWeight;
        }
        measures_.back().what = "trees whose most frequent element holds " + std::to_string(holds);
    }
    exactByValue(at.furtherHolds, kPerTree, kFurtherHolds, "further elements holding", kCountWeight);
    for (int normal = 0; normal < kPerTree; ++normal) {
        const std::string what = "banded trees with \"NORMAL\" skills: " + std::to_string(normal);
        if (normal == 5 || normal == 6) {
            AddMeasure(Rule::Exact, at.normalInBanded + normal, normal == 5 ? 102 : 96, kCountWeight, what);
        } else if (normal == 0) {
            AddMeasure(Rule::Exact, at.normalInBanded, 0, kRuleWeight, what);
        } else {
            // 5 and 6 are the most frequent counts.
            AddMeasure(Rule::AtMost, at.normalInBanded + normal, 95, kRuleWeight, what);
        }
    }

    exactByValue(at.falls, kPerTree, kFalls, "banded trees whose damaging power falls, times:", kRuleWeight);
    exactByValue(at.tops, kPerTree, kTops, "banded trees with top skills:", kRuleWeight);
    AddMeasure(Rule::Exact, at.oneTopDominant, 147, kCountWeight,
               "one top skill, of the tree's most frequent element besides \"NORMAL\"");
    AddMeasure(Rule::Exact, at.oneTopNormal, 24, kCountWeight, "one top skill, 123");
    AddMeasure(Rule::Exact, at.oneTopOther, 0, kRuleWeight, "one top skill, of another element");
    AddMeasure(Rule::Exact, at.oneTopNotLast, 0, kRuleWeight, "one top skill that is not the last skill");
    AddMeasure(Rule::Exact, at.band12Top, 132, kCountWeight, "band 12 holds a top skill");

    for (int id = 1; id <= kSkills; ++id) {
        const std::string skill = "skill " + std::to_string(id) + ": ";
        const auto found = std::find_if(std::begin(kMostAndLeastLearned), std::end(kMostAndLeastLearned),
                                        [id](const Learners& l) { return l.id == id; });
        if (found != std::end(kMostAndLeastLearned)) {
            AddMeasure(Rule::Exact, at.learners + id, found->species, kCountWeight, skill + "species", -1,
                       {.skill = id});
            AddMeasure(Rule::Exact, at.distinct + id, found->trees, kCountWeight, skill + "distinct trees", -1,
                       {.skill = id});
        } else {
            // Two measures on one counter keep it inside a range; at most one of them can be
            // missed at a time.
            AddMeasure(Rule::AtLeast, at.learners + id, kOtherLearnersLow, kRuleWeight, skill + "species at least", -1,
                       {.skill = id});
            AddMeasure(Rule::AtMost, at.learners + id, kOtherLearnersHigh, kRuleWeight, skill + "species at most", -1,
                       {.skill = id});
            AddMeasure(Rule::AtLeast, at.distinct + id, 3, kRuleWeight, skill + "distinct trees at least", -1,
                       {.skill = id});
        }
    }
    AddMeasure(Rule::Exact, at.sameStatus, 110, kCountWeight, "banded trees with two skills of one status effect");
    AddMeasure(Rule::Exact, at.sameBuffer, 16, kCountWeight, "banded trees with two skills of one buffer type");

    // Costs are taken only now because some weights, rules and targets were patched after their
    // measure had been registered.
    measureCost_.assign(measures_.size(), 0);
    stress_.assign(measures_.size(), 0);
    missedAt_.assign(measures_.size(), -1);
    for (std::size_t m = 0; m < measures_.size(); ++m) {
        measureCost_[m] = Distance(measures_[m]) * measures_[m].weight;
        cost_ += measureCost_[m];
        NoteMiss(static_cast<int>(m));
    }
    // No measure carries stress yet, so both totals start equal.
    stressedCost_ = cost_;
}

void SkillTreeStatistics::AddMeasure(Rule rule, int counter, long long target, int weight, std::string what,
                                     int countCounter) {
    AddMeasure(rule, counter, target, weight, std::move(what), countCounter, Hint{});
}

// Appends the measure and files its index under its counter, and for a mean under the divisor too,
// so that a change in either one triggers a new cost. Indices are stored in dependents_, so
// measures must not be reordered or removed later.
void SkillTreeStatistics::AddMeasure(Rule rule, int counter, long long target, int weight, std::string what,
                                     int countCounter, Hint hint) {
    const int index = static_cast<int>(measures_.size());
    measures_.push_back({rule, counter, countCounter, target, weight, std::move(what), hint});
    dependents_[static_cast<std::size_t>(counter)].push_back(index);
    if (countCounter >= 0) {
        dependents_[static_cast<std::size_t>(countCounter)].push_back(index);
    }
}

// Unweighted distance from the target, 0 when the rule is met.
long long SkillTreeStatistics::Distance(const Measure& measure) const {
    const long long value = counters_[static_cast<std::size_t>(measure.counter)];
    switch (measure.rule) {
    case Rule::Exact:
        return std::llabs(value - measure.target);
    case Rule::AtLeast:
        return std::max(0LL, measure.target - value);
    case Rule::AtMost:
        return std::max(0LL, value - measure.target);
    case Rule::Mean: {
        const long long count = counters_[static_cast<std::size_t>(measure.countCounter)];
        // A band without anything to average is off by its whole target, which also avoids
        // dividing by zero. For band 12 that is 9200, or 27600 after the weight of 3.
        if (count <= 0) {
            return measure.target;
        }
        // Works in hundredths without floating point. For target 3760 and 303 skills, a power sum
        // of 11400 leaves 720 / 303 = 2, inside the slack, so the distance is 0; a sum of 11430
        // leaves 3720 / 303 = 12 and a distance of 8. The division drops the remainder, so the
        // cost starts at a full 0.05 off.
        return std::max(0LL, std::llabs(value * 100 - measure.target * count) / count - kMeanSlack);
    }
    }
    return 0;
}

// Convenience form that works out the contribution first, using changes_ as a reusable buffer.
void SkillTreeStatistics::Add(bool banded, std::span<const Skill> skills, int species, int sign) {
    Contribute(banded, skills, changes_);
    Add(changes_, species, sign);
}

// A sign of -1 takes a tree out again. It needs the same contribution and species count as when
// the tree was added, or the counters drift.
void SkillTreeStatistics::Add(const Contribution& contribution, int species, int sign) {
    for (const Change& change : contribution) {
        const auto counter = static_cast<std::size_t>(change.counter);
        // For a tree shared by three species, a learner counter moves by 3 and a distinct-tree
        // counter by 1.
        counters_[counter] += static_cast<long long>(sign) * change.amount * (change.perSpecies ? species : 1);
        if (!isDirty_[counter]) {
            isDirty_[counter] = 1;
            dirty_.push_back(change.counter);
        }
    }
    Recost();
}

// Swaps one tree for another in a single step. The changes are summed per counter first, so
// whatever both trees have in common cancels out and no measure is recalculated for it.
void SkillTreeStatistics::Replace(const Contribution& before, const Contribution& after, int species) {
    const auto gather = [this, species](const Contribution& contribution, int sign) {
        for (const Change& change : contribution) {
            const auto counter = static_cast<std::size_t>(change.counter);
            if (delta_[counter] == 0) {
                touched_.push_back(change.counter);
            }
            delta_[counter] += static_cast<long long>(sign) * change.amount * (change.perSpecies ? species : 1);
        }
    };
    gather(before, -1);
    gather(after, 1);
    for (const int touched : touched_) {
        const auto counter = static_cast<std::size_t>(touched);
        if (delta_[counter] != 0) {
            counters_[counter] += delta_[counter];
            if (!isDirty_[counter]) {
                isDirty_[counter] = 1;
                dirty_.push_back(touched);
            }
        }
        // Resetting here keeps delta_ all zero between calls. It also covers a counter that is
        // listed twice in touched_ because its sum passed through 0 during gathering: the second
        // visit finds 0 and does nothing.
        delta_[counter] = 0;
    }
    touched_.clear();
    Recost();
}

// Brings both totals up to date from the differences alone. A mean whose sum and divisor both
// changed is visited twice; the second visit finds the same cost and adds nothing.
void SkillTreeStatistics::Recost() {
    for (const int counter : dirty_) {
        isDirty_[static_cast<std::size_t>(counter)] = 0;
        for (const int m : dependents_[static_cast<std::size_t>(counter)]) {
            const auto measure = static_cast<std::size_t>(m);
            const long long updated = Distance(measures_[measure]) * measures_[measure].weight;
            cost_ += updated - measureCost_[measure];
            // Stress multiplies a measure's share: a cost of 20 with stress 2 counts as 60 here
            // and as 20 in cost_.
            stressedCost_ += (updated - measureCost_[measure]) * (1 + stress_[measure]);
            measureCost_[measure] = updated;
            // Must follow the update of measureCost_, which NoteMiss reads to decide whether the
            // measure is missed.
            NoteMiss(m);
        }
    }
    dirty_.clear();
}

// Raises the weight of every measure missed at this moment by one more share of its cost. Adding
// measureCost_ once keeps stressedCost_ equal to the sum of cost times (1 + stress), without a
// full recount.
void SkillTreeStatistics::Stress() {
    for (const int m : missed_) {
        const auto measure = static_cast<std::size_t>(m);
        ++stress_[measure];
        stressedCost_ += measureCost_[measure];
    }
}

// Keeps missed_ a gapless list of the measures with a cost above 0, with missedAt_ holding each
// one's place or -1. Entering and leaving both take constant time.
void SkillTreeStatistics::NoteMiss(int measure) {
    const auto m = static_cast<std::size_t>(measure);
    const bool missed = measureCost_[m] > 0;
    if (missed && missedAt_[m] < 0) {
        missedAt_[m] = static_cast<int>(missed_.size());
        missed_.push_back(measure);
    } else if (!missed && missedAt_[m] >= 0) {
        // Fills the hole with the last entry. If the measure is itself the last one, the lines
        // below write its own place back, so the -1 has to be set at the end.
        const int place = missedAt_[m];
        missed_[static_cast<std::size_t>(place)] = missed_.back();
        missedAt_[static_cast<std::size_t>(missed_.back())] = place;
        missed_.pop_back();
        missedAt_[m] = -1;
    }
}

// Tells what a missed measure is about and whether its value is too low, so a caller knows in
// which direction to move. The index counts within the missed list, whose order changes as
// measures come and go, so it holds only until the next Add or Replace.
SkillTreeStatistics::Miss SkillTreeStatistics::MissAt(int index) const {
    const Measure& measure = measures_[static_cast<std::size_t>(missed_[static_cast<std::size_t>(index)])];
    const long long value = counters_[static_cast<std::size_t>(measure.counter)];
    bool below = false;
    switch (measure.rule) {
    case Rule::Exact:
    case Rule::AtLeast:
        below = value < measure.target;
        break;
    case Rule::AtMost:
        // A missed upper limit can only be exceeded.
        below = false;
        break;
    case Rule::Mean: {
        const long long count = counters_[static_cast<std::size_t>(measure.countCounter)];
        // Compares the mean with its target by multiplying out, which needs no division.
        below = value * 100 < measure.target * count;
        break;
    }
    }
    return {measure.hint, below};
}

// The table is built once, on first use. The id is clamped, so anything below 1 reads the unused
// slot 0 and anything above 139 reads skill 139.
const SkillTreeStatistics::SkillFacts& SkillTreeStatistics::Facts(int id) {
    static const std::array<SkillFacts, kSkills + 1> facts = MakeFacts();
    return facts[static_cast<std::size_t>(std::clamp(id, 0, kSkills))];
}

int SkillTreeStatistics::ElementIndex(std::string_view element) {
    const auto found = std::find(kElementNames.begin(), kElementNames.end(), element);
    // A name that is not in the list counts as "NORMAL".
    return found == kElementNames.end() ? 0 : static_cast<int>(found - kElementNames.begin());
}

// Lists what one tree adds to the counters, without touching them. Skills must come in level order
// with ids from 1 to 139, since ids are used directly as offsets. An empty tree contributes
// nothing, and an unbanded one only the rows, learners and element figures that cover all 310
// species.
void SkillTreeStatistics::Contribute(bool banded, std::span<const Skill> skills, Contribution& out) {
    out.clear();
    const Layout& at = Where();
    const auto add = [&out](int counter, int amount = 1) { out.push_back({counter, amount, true}); };
    // The last slot, 12, also takes any higher count.
    const auto clampCount = [](int n) { return std::min(n, kPerTree - 1); };
    if (skills.empty()) {
        return;
    }
    std::array<int, kElements> elements{};
    std::array<int, kKinds> kinds{};
    std::array<int, 16> statuses{};
    std::array<int, 16> buffers{};
    int normal = 0;
    int tops = 0;
    int falls = 0;
    int lastPower = -1;
    for (std::size_t k = 0; k < skills.size(); ++k) {
        const Skill& skill = skills[k];
        const SkillFacts& f = Facts(skill.id);
        // Skills on the same level form one row, so a row with two ids counts once here and
        // produces no gap between its skills.
        if (k == 0 || skills[k - 1].level != skill.level) {
            add(at.rows + std::clamp(skill.level, 0, kLevels - 1));
            if (banded && k > 0) {
                add(at.gaps + std::clamp(skill.level - skills[k - 1].level, 0, kLevels - 1));
            }
        }
        add(at.learners + skill.id);
        // Not multiplied by the number of species: this counter holds trees, the one above it
        // holds learners.
        out.push_back({at.distinct + skill.id, 1, false});
        ++elements[static_cast<std::size_t>(f.element)];
        ++kinds[static_cast<std::size_t>(f.kind)];
        normal += f.element == 0 ? 1 : 0;
        tops += f.top ? 1 : 0;
        if (f.status >= 0) {
            ++statuses[static_cast<std::size_t>(f.status)];
        }
        if (f.buffer >= 0) {
            ++buffers[static_cast<std::size_t>(f.buffer)];
        }
        if (f.damaging) {
            // Compares each damaging skill with the damaging one before it and passes over the
            // rest. Powers 40, 35, 50 with a heal in between give one fall; equal power is not a
            // fall.
            falls += lastPower >= 0 && f.power < lastPower ? 1 : 0;
            lastPower = f.power;
        }
        // The band follows from the position in the tree, not from the level, so the k-th skill
        // counts for band k even when its level lies elsewhere.
        if (banded && k < static_cast<std::size_t>(kBands)) {
            const int b = static_cast<int>(k);
            add(at.bandLevel + b * kLevels + std::clamp(skill.level, 0, kLevels - 1));
            add(at.bandNormal + b, f.element == 0 ? 1 : 0);
            add(at.bandKind + b * kKinds + f.kind);
            add(at.bandSkills + b);
            add(at.bandCost + b, f.cost);
            if (f.damaging) {
                add(at.bandPower + b, f.power);
                add(at.bandDamaging + b);
            }
        }
    }
    add(at.highest + std::clamp(skills.back().level, 0, kLevels - 1));

    // Elements besides "NORMAL": how many, and the one that holds more skills than any other.
    int others = 0;
    // Finds the element with the most skills and notes whether another one equals it. With 3 FIRE,
    // 3 WATER and 5 PLANT the tie at 3 is cleared when PLANT takes the lead; with 4 and 4 it stays
    // and the tree has no dominant element.
    int most = 0;
    int mostElement = 0;
    bool tie = false;
    for (int e = 1; e < kElements; ++e) {
        const int held = elements[static_cast<std::size_t>(e)];
        others += held > 0 ? 1 : 0;
        if (held > most) {
            most = held;
            mostElement = e;
            tie = false;
        } else if (held == most && held > 0) {
            tie = true;
        }
    }
    add(at.treeElements + others);
    const bool dominant = most > 0 && !tie;
    if (dominant) {
        add(at.dominant + mostElement);
        add(at.withDominant);
        add(at.dominantHolds + clampCount(most));
        for (int e = 1; e < kElements; ++e) {
            const int held = elements[static_cast<std::size_t>(e)];
            if (e != mostElement && held > 0) {
                add(at.furtherHolds + clampCount(held));
            }
        }
    }
    // Everything below is stated for the 303 banded trees only.
    if (!banded) {
        return;
    }

    const SkillFacts& first = Facts(skills.front().id);
    add(at.firstId + skills.front().id);
    add(at.firstKind + first.kind);
    add(at.firstNormal, first.element == 0 ? 1 : 0);
    // Slot 20 also takes every power above 100.
    add(at.firstPower + std::clamp(first.power / 5, 0, 20));
    add(at.firstCostOutside, first.cost < 5 || first.cost > 13 ? 1 : 0);

    add(at.treeDamaging + clampCount(kinds[0] + kinds[1] + kinds[2]));
    add(at.treeStatusOnly + clampCount(kinds[3]));
    add(at.treeBufferOnly + clampCount(kinds[4]));
    add(at.treeHeal + clampCount(kinds[5]));
    for (int k = 0; k < kKinds; ++k) {
        add(at.kindTotal + k, kinds[static_cast<std::size_t>(k)]);
    }
    add(at.normalInBanded + clampCount(normal));
    add(at.falls + clampCount(falls));
    add(at.tops + clampCount(tops));
    const SkillFacts& last = Facts(skills.back().id);
    // Each tree with exactly one top skill lands in one of four counters. The position is checked
    // first, then "NORMAL", as the dominant element is chosen among the others; trees with several
    // top skills are left out.
    if (tops == 1) {
        if (!last.top) {
            add(at.oneTopNotLast);
        } else if (last.element == 0) {
            add(at.oneTopNormal);
        } else if (dominant && last.element == mostElement) {
            add(at.oneTopDominant);
        } else {
            add(at.oneTopOther);
        }
    }
    // With exactly 12 skills, the last one is the skill of band 12.
    if (skills.size() == static_cast<std::size_t>(kBands) && last.top) {
        add(at.band12Top);
    }
    // Gives 1 when some effect occurs at least twice, so a tree counts once however many repeats
    // it has.
    const auto repeated = [](const std::array<int, 16>& counts) {
        return std::any_of(counts.begin(), counts.end(), [](int c) { return c >= 2; }) ? 1 : 0;
    };
    add(at.sameStatus, repeated(statuses));
    add(at.sameBuffer, repeated(buffers));
}

// One line per measure in the order of registration, with the distance before weighting.
std::vector<SkillTreeStatistics::Line> SkillTreeStatistics::Report() const {
    std::vector<Line> lines;
    for (const Measure& measure : measures_) {
        const long long value = counters_[static_cast<std::size_t>(measure.counter)];
        Line line{measure.what, std::to_string(value), std::to_string(measure.target), Distance(measure)};
        switch (measure.rule) {
        case Rule::Exact:
            break;
        case Rule::AtLeast:
            line.stated = "at least " + line.stated;
            break;
        case Rule::AtMost:
            line.stated = "at most " + line.stated;
            break;
        case Rule::Mean: {
            const long long count = counters_[static_cast<std::size_t>(measure.countCounter)];
            // Adding half the divisor rounds to the nearest hundredth: a sum of 11400 over 303
            // skills gives 1140151 / 303 = 3762, shown as "37.62". An empty band shows 0.00.
            line.value = Hundredths(count > 0 ? (value * 100 + count / 2) / count : 0);
            line.stated = Hundredths(measure.target);
            break;
        }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}
