// The built-in skill trees: the validator accepts them, rejects broken content naming the species, the trees
// keep every count the content states, and the fixed trees read as given.
#include "content/skills/SkillDatabase.h"
#include "content/skills/SkillKind.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/skilltrees/SkillTreeTable.h"
#include "content/skilltrees/SkillTreeValidator.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Content = std::vector<SkillTreeSpecies>;

// Returns a reference into the given content, so a case can edit the species in place. The name
// must be present, because the search result is dereferenced without a check.
SkillTreeSpecies& speciesIn(Content& content, const std::string& name) {
    return *std::ranges::find(content, name, &SkillTreeSpecies::name);
}

// The colon is part of the prefix, so a species whose name merely begins with the wanted one does
// not match. Both parts must occur in the same problem line.
bool anyProblemSays(const std::vector<std::string>& problems, const std::string& species, const std::string& what) {
    return std::ranges::any_of(problems, [&](const std::string& problem) {
        return problem.starts_with(species + ":") && problem.find(what) != std::string::npos;
    });
}

TEST(SkillTreeContentTest, BuiltInTreesKeepEveryRule) {
    const std::vector<std::string> problems = SkillTreeValidator::validate(SkillTreeTable::content());
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // reached on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
}

TEST(SkillTreeContentTest, BuiltInTreesKeepEveryStatedCount) {
    const std::vector<SkillTreeStatistics::Line> report = SkillTreeValidator::report(SkillTreeTable::content());
    // An empty or shortened report would let the loop below pass with little or nothing checked.
    EXPECT_GT(report.size(), 1000u);
    for (const SkillTreeStatistics::Line& line : report) {
        EXPECT_EQ(line.distance, 0) << line.what << ": " << line.value << ", stated " << line.stated;
    }
}

TEST(SkillTreeContentTest, ValidatorRejectsBrokenContentNamingTheSpecies) {
    // One way to break the content: breakIt edits a copy of the built-in trees, and the validator
    // must then report a line that starts with species and contains what.
    struct Case {
        const char* label;
        std::function<void(Content&)> breakIt;
        std::string species;
        std::string what;
    };
    const std::vector<Case> cases = {
        {"repeated level",
         [](Content& c) {
             speciesIn(c, "SEAPHON").rows.push_back({51, {123}});
         },
         "SEAPHON", "two rows at level 51"},
        {"repeated species", [](Content& c) { c.push_back(speciesIn(c, "AZITON")); }, "AZITON", "named twice"},
        {"id over 139", [](Content& c) { speciesIn(c, "FETIDOOM").rows.back().ids = {140}; }, "FETIDOOM",
         "skill id 140 lies outside 1 to 139"},
        {"13 skills", [](Content& c) { speciesIn(c, "NARA").rows.back().ids.push_back(123); }, "NARA",
         "13 skills, its tree must hold 12"},
        {"missing band",
         [](Content& c) {
             // The fifth skill moves up to band 6, so band 5 stays empty.
             auto& rows = speciesIn(c, "DUZIV").rows;
             // This relies on DUZIV having a row at level 11, since the search result is used
             // unchecked.
             std::ranges::find(rows, 11, &SkillTreeRow::level)->level = 13;
         },
         "DUZIV", "lies outside band 5"},
        {"two ids outside the overlaps", [](Content& c) { speciesIn(c, "GNOB").rows.back().ids.push_back(1); }, "GNOB",
         "only levels 4 and 17 may hold two"},
        {"level-1 heal", [](Content& c) { speciesIn(c, "SAXIA").rows.front().ids = {130}; }, "SAXIA",
         "level-1 row must hold one damaging skill"},
        {"12 damaging skills",
         [](Content& c) {
             // Every skill of the tree becomes a damaging one the tree does not hold yet.
             int next = 1;
             // The ids are numbered on from 1 across the rows, so a tree of 12 skills ends up with
             // 1 to 12, one more damaging skill than the limit of 11 and none repeated.
             for (SkillTreeRow& row : speciesIn(c, "HYDRAX").rows) {
                 for (int& id : row.ids) {
                     id = next;
                     next += 1;
                 }
             }
         },
         "HYDRAX", "12 damaging skills (4 to 11)"},
        {"power falling five times",
         [](Content& c) {
             // Powers 70, 45, 70, 45, ...: a fall at every second skill.
             int k = 0;
             // The counter runs across rows and picks from the two lists in turn, giving 1, 2, 9,
             // 12, 11, 18 and so on up to 10, 32. Each list has six ids, so the tree may hold at
             // most 12 skills.
             for (SkillTreeRow& row : speciesIn(c, "SEAPHON").rows) {
                 for (int& id : row.ids) {
                     id = k % 2 == 0 ? std::vector<int>{1, 9, 11, 7, 5, 10}[k / 2]
                                     : std::vector<int>{2, 12, 18, 23, 28, 32}[k / 2];
                     ++k;
                 }
             }
         },
         "SEAPHON", "damaging power falls"},
        {"a skill of 90 species",
         [](Content& c) {
             // Skill 48 becomes the last skill of every species but ZIEGLER, far more than the 88
             // allowed. This problem belongs to a skill and not to one species, so the expected
             // prefix is "skill 48".
             for (SkillTreeSpecies& species : c) {
                 if (species.name != "ZIEGLER") {
                     species.rows.back().ids.back() = 48;
                 }
             }
         },
         "skill 48", "species (at most 88)"},
    };
    // Every case starts from a fresh copy, so one case's damage cannot reach the next. One edit
    // may break several rules at once, which is why it is enough that the expected problem is
    // among those found.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        Content content = SkillTreeTable::content();
        test.breakIt(content);
        const std::vector<std::string> problems = SkillTreeValidator::validate(content);
        EXPECT_TRUE(anyProblemSays(problems, test.species, test.what))
            << (problems.empty() ? std::string("no problem found") : problems.front());
    }
}

// The first two checks compare whole trees by value: the species of each pair share every level
// and skill. The others pin single rows, where the order of the ids counts too.
TEST(SkillTreeContentTest, FixedTreesReadAsGiven) {
    SkillTreeDatabase::load();
    EXPECT_EQ(*SkillTreeDatabase::get("LUHAVA"), *SkillTreeDatabase::get("VENTRA"));
    EXPECT_EQ(*SkillTreeDatabase::get("JEETA"), *SkillTreeDatabase::get("ACCA"));
    EXPECT_EQ(SkillTreeDatabase::get("ACCA")->at(4), (std::vector<int>{38, 6}));
    EXPECT_EQ(SkillTreeDatabase::get("OGOON")->at(2), (std::vector<int>{13, 15}));
    for (const char* name : {"CRONIC", "RESONECT", "SONICOCO"}) {
        EXPECT_EQ(SkillTreeDatabase::get(name)->at(17), (std::vector<int>{38, 79})) << name;
    }
    EXPECT_EQ(SkillTreeDatabase::get("SEADIAN")->at(51), std::vector<int>{125});
}

TEST(SkillTreeContentTest, EverySpeciesStartsWithOneSkillAndStaysInTheBands) {
    SkillDatabase::load();
    SkillTreeDatabase::load();
    // Levels at which no species may have a row. 0 lies below the first row and 99 above the
    // highest level asked for here.
    const std::vector<int> gaps = {0, 27, 28, 32, 33, 34, 38, 39, 40, 45, 46, 47, 52, 60, 99};
    for (const auto& [name, tree] : *SkillTreeDatabase::entries()) {
        SCOPED_TRACE(name);
        const std::vector<int>& first = tree->at(1);
        if (name == "ZIEGLER") {
            EXPECT_EQ(tree->size(), 1u);
            EXPECT_EQ(first, (std::vector<int>{103, 4, 129, 127, 128, 126, 125, 124, 84, 133, 46, 123}));
        } else {
            ASSERT_EQ(first.size(), 1u);
            // These three species open with a skill that does no damage; all others but ZIEGLER,
            // whose whole tree is one row at level 1, must open with a damaging one.
            const bool healsFirst = name == "HEXIA" || name == "OGOON" || name == "TITAN";
            EXPECT_EQ(isDamaging(*SkillDatabase::get(first[0])), !healsFirst);
        }
        for (int level : gaps) {
            EXPECT_FALSE(tree->contains(level)) << level;
        }
        // A limit of 0 turns trimming off, so this counts every skill learned up to level 51.
        const std::size_t all = SkillTreeDatabase::getSkillsForMonster(name, 51, 0).size();
        EXPECT_GE(all, 10u);
        EXPECT_LE(all, 12u);
    }
}

} // namespace
