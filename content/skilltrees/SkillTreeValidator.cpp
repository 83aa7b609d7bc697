/*
 * Checks a whole set of species trees against the fixed facts and the limits below, and gives back
 * one line of text for each breach instead of stopping at the first. A Checker first builds lookup
 * maps from the skill table and SkillTreeFacts, then goes from names and totals to each species
 * alone, and last to rules that compare trees with each other. The first step also stores the
 * level-sorted trees that the last ones read, so it must stay first. Separately, the report groups
 * species by identical tree and hands each distinct tree to SkillTreeStatistics.
 */
#include "content/skilltrees/SkillTreeValidator.h"

#include "content/skills/SkillDatabase.h"
#include "content/skills/SkillKind.h"
#include "content/skills/SkillTableContent.h"
#include "content/skilltrees/SkillTreeFacts.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// The species and row totals must match exactly, so content that grows or shrinks needs new
// numbers here.
constexpr int kSpeciesCount = 310;
constexpr int kRowCount = 3493;
constexpr int kTopSkillCount = 7;
// The messages for learners, damaging skills, power falls and top skills spell their limits out as
// text, so a changed limit needs its message changed too.
constexpr int kMinLearners = 5;
constexpr int kMinDistinctTrees = 3;
constexpr int kMaxLearners = 88;
constexpr int kMinDamaging = 4;
constexpr int kMaxDamaging = 11;
constexpr int kMaxFalls = 4;

using Rows = std::vector<SkillTreeRow>;

// Works on its own copy and leaves the caller's rows alone. Sorting lets two trees compare equal
// when their rows were merely written in another order; the stable sort keeps rows of one level as
// they came.
Rows byLevel(Rows rows) {
    std::ranges::stable_sort(rows, {}, &SkillTreeRow::level);
    return rows;
}

// Flattens the tree into learning order. The rows must already be sorted, because the top-skill
// check reads the last id and the damage check compares neighbours.
std::vector<int> skillsInOrder(const Rows& sortedRows) {
    std::vector<int> ids;
    for (const SkillTreeRow& row : sortedRows) {
        ids.insert(ids.end(), row.ids.begin(), row.ids.end());
    }
    return ids;
}

// Asks only whether some band holds the level. checkBands is stricter and ties each skill to the
// band of its own position.
bool isBandLevel(int level) {
    return std::ranges::any_of(SkillTreeFacts::bands(), [level](const SkillTreeFacts::Band& band) {
        return level >= band.low && level <= band.high;
    });
}

// Holds the content by reference, so the content must outlive the checker. One checker serves one
// run, since run moves the collected problems out.
class Checker {
public:
    explicit Checker(const std::vector<SkillTreeSpecies>& content) : content_(content) {
        for (const SkillRow& row : SkillTableContent::rows()) {
            SkillDatabase::createEntry(skills_, row);
        }
        for (const auto& group : SkillTreeFacts::groups()) {
            for (std::string_view name : group) {
                // Stores the address of the group, not a copy, so the lists behind groups() must
                // stay in place as long as the checker is used.
                groupOf_[std::string(name)] = &group;
            }
        }
        for (const auto& key : SkillTreeFacts::speciesKeys()) {
            expectedRows_[std::string(key.name)] = key.rows;
        }
        for (const auto& row : SkillTreeFacts::twoIdRows()) {
            twoIdRows_[std::string(row.species)] = row;
        }
    }

    std::vector<std::string> run() {
        // Fills trees_, which the given-tree, group and coverage checks below look up.
        checkNamesAndTotals();
        for (const SkillTreeSpecies& species : content_) {
            checkSpecies(species);
        }
        checkGivenTrees();
        checkGroups();
        checkCoverage();
        return std::move(problems_);
    }

private:
    void fail(const std::string& who, const std::string& what) { problems_.push_back(who + ": " + what); }

    // Null for an id that the skill table does not have. The content may hold such ids, so callers
    // test the result before reading it.
    const SkillDatabaseEntry* skill(int id) const {
        const auto found = skills_.find(id);
        return found == skills_.end() ? nullptr : found->second.get();
    }

    void checkNamesAndTotals() {
        std::size_t rows = 0;
        for (const SkillTreeSpecies& species : content_) {
            rows += species.rows.size();
            // emplace keeps the first tree of a name. A second one is reported and still goes
            // through checkSpecies, but the checks that read trees_ never see it.
            if (!trees_.emplace(species.name, byLevel(species.rows)).second) {
                fail(species.name, "named twice");
            }
            if (!expectedRows_.contains(species.name)) {
                fail(species.name, "is not a species key");
            }
        }
        for (const auto& key : SkillTreeFacts::speciesKeys()) {
            if (!trees_.contains(std::string(key.name))) {
                fail(std::string(key.name), "has no tree");
            }
        }
        if (content_.size() != kSpeciesCount || rows != kRowCount) {
            fail("content", std::to_string(content_.size()) + " species and " + std::to_string(rows) +
                                " rows, expected " + std::to_string(kSpeciesCount) + " and " +
                                std::to_string(kRowCount));
        }
    }

    void checkSpecies(const SkillTreeSpecies& species) {
        const std::string& name = species.name;
        const Rows rows = byLevel(species.rows);
        // A name without an expected row count is passed over here, because checkNamesAndTotals
        // has already reported it.
        if (const auto expected = expectedRows_.find(name);
            expected != expectedRows_.end() && static_cast<int>(rows.size()) != expected->second) {
            fail(name, std::to_string(rows.size()) + " rows, expected " + std::to_string(expected->second));
        }
        checkRows(name, rows);
        const std::vector<int> ids = skillsInOrder(rows);
        checkIds(name, ids);
        if (const auto group = groupOf_.find(name); group != groupOf_.end()) {
            const int expected = SkillTreeFacts::skillCount(*group->second);
            if (static_cast<int>(ids.size()) != expected) {
                fail(name, std::to_string(ids.size()) + " skills, its tree must hold " + std::to_string(expected));
            }
        }
        // Unbanded trees skip these three checks, but the row, id and group-size rules above hold
        // for them as well.
        if (!SkillTreeFacts::isUnbanded(name)) {
            checkBands(name, rows);
            checkTopSkills(name, ids);
            checkDamage(name, ids);
        }
    }

    void checkRows(const std::string& name, const Rows& rows) {
        const bool unbanded = SkillTreeFacts::isUnbanded(name);
        const auto twoIdRow = twoIdRows_.find(name);
        bool twoIdRowSeen = false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const SkillTreeRow& row = rows[i];
            const std::string at = " at level " + std::to_string(row.level);
            // Because the rows are sorted, two rows of one level are always neighbours, so looking
            // one row back is enough.
            if (i > 0 && rows[i - 1].level == row.level) {
                fail(name, "two rows" + at);
            }
            if (!isBandLevel(row.level)) {
                fail(name, "row" + at + " lies outside the level bands");
            }
            if (row.ids.empty()) {
                fail(name, "empty row" + at);
            } else if (row.ids.size() == 2) {
                // The level and both ids must match, in the given order: the same two ids swapped
                // do not count as the given row.
                const bool given = twoIdRow != twoIdRows_.end() && twoIdRow->second.level == row.level &&
                                   row.ids == std::vector<int>{twoIdRow->second.first, twoIdRow->second.second};
                twoIdRowSeen = twoIdRowSeen || given;
                if (!given) {
                    fail(name, "row" + at + " holds two ids that are not its given row of two");
                }
                if (!unbanded && row.level != 4 && row.level != 17) {
                    fail(name, "row of two ids" + at + "; only levels 4 and 17 may hold two");
                }
            } else if (row.ids.size() > 2 && name != "ZIEGLER") {
                // One named species is exempt from this limit, but its rows of exactly two ids
                // must still match a given row.
                fail(name, "row" + at + " holds " + std::to_string(row.ids.size()) + " ids");
            }
        }
        // The front row has the lowest level after sorting, so this also catches a tree that
        // starts below level 1.
        if (rows.empty() || rows.front().level != 1) {
            fail(name, "no row at level 1");
        }
        // The reverse of the test in the loop: a species listed with a row of two must really have
        // it.
        if (twoIdRow != twoIdRows_.end() && !twoIdRowSeen) {
            fail(name, "lacks its row of two ids at level " + std::to_string(twoIdRow->second.level));
        }
    }

    void checkIds(const std::string& name, const std::vector<int>& ids) {
        std::set<int> seen;
        std::set<std::string> statusOnly;
        for (int id : ids) {
            const SkillDatabaseEntry* entry = skill(id);
            if (entry == nullptr) {
                fail(name, "skill id " + std::to_string(id) + " lies outside 1 to 139");
                // An unknown id has no entry to read a kind or status from, so it is reported and
                // left out of the tests below.
                continue;
            }
            if (!seen.insert(id).second) {
                fail(name, "holds skill " + std::to_string(id) + " twice");
            }
            // Different status-only skills clash when they share a status effect. The same
            // status-only skill held twice is reported both as a repeated id and here.
            if (kindOf(*entry) == SkillKind::StatusOnly && !statusOnly.insert(entry->statusEffect).second) {
                fail(name, "holds two status-only skills with the status " + entry->statusEffect);
            }
        }
    }

    void checkBands(const std::string& name, const Rows& rows) {
        const auto bands = SkillTreeFacts::bands();
        // Counts skills, not rows, so a row of two uses up two bands. With one id at level 1 and
        // two at level 4, level 4 must lie in both band 2 and band 3. Skills beyond the last band
        // are not tested against any.
        std::size_t k = 0;
        for (const SkillTreeRow& row : rows) {
            for (int id : row.ids) {
                if (k < bands.size() && (row.level < bands[k].low || row.level > bands[k].high)) {
                    fail(name, "skill " + std::to_string(k + 1) + " (id " + std::to_string(id) + ") at level " +
                                   std::to_string(row.level) + " lies outside band " + std::to_string(k + 1) +
                                   " (levels " + std::to_string(bands[k].low) + " to " + std::to_string(bands[k].high) +
                                   ")");
                }
                ++k;
            }
        }
        // A missing level-1 row is already reported by checkRows; this tests only what the row
        // holds. A row of two ids there fails too, since the entry is looked up only for a single
        // id.
        if (!rows.empty() && rows.front().level == 1) {
            const auto& first = rows.front().ids;
            const SkillDatabaseEntry* entry = first.size() == 1 ? skill(first.front()) : nullptr;
            if (entry == nullptr || !isDamaging(*entry)) {
                fail(name, "the level-1 row must hold one damaging skill");
            }
        }
    }

    void checkTopSkills(const std::string& name, const std::vector<int>& ids) {
        int tops = 0;
        for (int id : ids) {
            const SkillDatabaseEntry* entry = skill(id);
            tops += entry != nullptr && isTopSkill(*entry) ? 1 : 0;
        }
        const SkillDatabaseEntry* last = ids.empty() ? nullptr : skill(ids.back());
        const bool lastIsTop = last != nullptr && isTopSkill(*last);
        // Two to six top skills fail, and so does a single one that is not learned last.
        if (tops != 0 && tops != kTopSkillCount && !(tops == 1 && lastIsTop)) {
            fail(name, "top skills must be none, one as the last skill, or all seven");
        }
    }

    // A banded tree holds 4 to 11 damaging skills, and their power falls from one to the next at most 4 times.
    void checkDamage(const std::string& name, const std::vector<int>& ids) {
        int damaging = 0;
        int falls = 0;
        float previous = -1;
        for (int id : ids) {
            const SkillDatabaseEntry* entry = skill(id);
            if (entry == nullptr || !isDamaging(*entry)) {
                continue;
            }
            ++damaging;
            // The previous power starts at -1, so the first damaging skill never counts as a fall,
            // and equal powers do not either. Powers 40, 60, 50, 50, 30 give two falls: 60 to 50
            // and 50 to 30.
            falls += previous >= 0 && entry->power < previous ? 1 : 0;
            previous = entry->power;
        }
        if (damaging < kMinDamaging || damaging > kMaxDamaging) {
            fail(name, std::to_string(damaging) + " damaging skills (4 to 11)");
        }
        if (falls > kMaxFalls) {
            fail(name, "damaging power falls " + std::to_string(falls) + " times (at most 4)");
        }
    }

    void checkGivenTrees() {
        for (const SkillTreeSpecies& given : SkillTreeFacts::givenTrees()) {
            const auto group = groupOf_.find(given.name);
            if (group == groupOf_.end()) {
                continue;
            }
            for (std::string_view member : *group->second) {
                const auto tree = trees_.find(std::string(member));
                // A given tree binds every species in the group of its named species, not just
                // that one. The given rows are sorted first, as the stored trees are.
                if (tree != trees_.end() && tree->second != byLevel(given.rows)) {
                    fail(std::string(member), "differs from the given tree of " + given.name);
                }
            }
        }
    }

    void checkGroups() {
        // Maps each tree to the first species of the group that has it, so a second group with an
        // equal tree is found when emplace refuses it.
        std::map<Rows, std::string> owners;
        for (const auto& group : SkillTreeFacts::groups()) {
            const std::string first(group.front());
            const auto firstTree = trees_.find(first);
            if (firstTree == trees_.end()) {
                continue;
            }
            for (std::string_view member : group) {
                const auto tree = trees_.find(std::string(member));
                // Members are compared with the group's first species only. If that one is wrong,
                // the messages name the others.
                if (tree != trees_.end() && tree->second != firstTree->second) {
                    fail(std::string(member), "tree differs from " + first + "'s, the tree of its group");
                }
            }
            if (const auto [owner, added] = owners.emplace(firstTree->second, first); !added) {
                fail(first, "has the same tree as " + owner->second + ", which is of another group");
            }
        }
    }

    void checkCoverage() {
        std::map<int, int> learners;
        std::map<int, std::set<Rows>> distinctTrees;
        for (const auto& [name, rows] : trees_) {
            // A set, so that an id repeated within one tree counts its species once as a learner.
            std::set<int> ids;
            for (int id : skillsInOrder(rows)) {
                ids.insert(id);
            }
            for (int id : ids) {
                ++learners[id];
                // Counts trees rather than species: six species that share one tree give a skill
                // six learners but a single distinct tree, which is below the minimum of three.
                distinctTrees[id].insert(rows);
            }
        }
        // Walks the skill table instead of the learners found, so a skill that no species learns
        // is caught too, with a count of 0.
        for (const auto& [id, entry] : skills_) {
            if (learners[id] < kMinLearners || static_cast<int>(distinctTrees[id].size()) < kMinDistinctTrees) {
                fail("skill " + std::to_string(id), "learned by " + std::to_string(learners[id]) + " species in " +
                                                        std::to_string(distinctTrees[id].size()) +
                                                        " distinct trees (at least 5 and 3)");
            }
            if (learners[id] > kMaxLearners) {
                fail("skill " + std::to_string(id),
                     "learned by " + std::to_string(learners[id]) + " species (at most 88)");
            }
        }
    }

    const std::vector<SkillTreeSpecies>& content_;
    SkillDatabase::Table skills_;
    std::map<std::string, const std::vector<std::string_view>*> groupOf_;
    std::map<std::string, int> expectedRows_;
    std::map<std::string, SkillTreeFacts::TwoIdRow> twoIdRows_;
    // Level-sorted rows by species name, one tree for each name.
    std::map<std::string, Rows> trees_;
    std::vector<std::string> problems_;
};

} // namespace

// An empty result means that no check found a breach.
std::vector<std::string> SkillTreeValidator::validate(const std::vector<SkillTreeSpecies>& content) {
    return Checker(content).run();
}

std::vector<SkillTreeStatistics::Line> SkillTreeValidator::report(const std::vector<SkillTreeSpecies>& content) {
    // Species of one tree are measured together, as one distinct tree learned by all of them.
    std::map<Rows, std::pair<std::string, int>> trees;
    for (const SkillTreeSpecies& species : content) {
        auto& [name, count] = trees[byLevel(species.rows)];
        // The last species with the tree gives its name, which serves only to ask whether the tree
        // is unbanded. This relies on species that share a tree being alike in that.
        name = species.name;
        ++count;
    }
    SkillTreeStatistics statistics;
    for (const auto& [rows, learnedBy] : trees) {
        std::vector<SkillTreeStatistics::Skill> skills;
        for (const SkillTreeRow& row : rows) {
            for (int id : row.ids) {
                // The map keys are sorted by level, so the skills come out in the learning order
                // that the statistics expect.
                skills.push_back({row.level, id});
            }
        }
        statistics.Add(!SkillTreeFacts::isUnbanded(learnedBy.first), skills, learnedBy.second, 1);
    }
    return statistics.Report();
}
