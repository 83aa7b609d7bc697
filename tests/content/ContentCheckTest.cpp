/*
 * Cross-checks the species content once it is loaded: the registry, the growth rows, the species
 * table and the skill trees must name the same species, and the elements must agree with the
 * skills learned. The fixture fills the static databases once for the suite, and the tests only
 * read them. SpeciesNames gives the name set the first test compares with the others, while the
 * later tests walk the species table and follow each entry to its tree and from there to its
 * skills by id.
 */
#include "content/skills/SkillDatabase.h"
#include "content/skills/SkillKind.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/MonsterDatabase.h"
#include "content/species/SpeciesGrowthTable.h"
#include "content/species/VelkMonstersMetadata.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

// The species content as the start-up load builds it: registry, skill table, species table, skill trees.
class ContentCheckTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The registry is filled only when it is still empty, because a second load in the same
        // process logs an error. The skill table has no such guard, as it can be loaded again.
        if (MonsterDatabase::get("ABADDOG") == nullptr) {
            MonsterDatabase::load();
        }
        SkillDatabase::load();
        engine::Resources::SetRoots({VELK_ASSETS_DIR});
        VelkMonstersMetadata::Load();
        SkillTreeDatabase::load();
    }

    static std::set<std::string> SpeciesNames() {
        std::set<std::string> names;
        for (const auto& entry : VelkMonstersMetadata::Data()) {
            names.insert(entry.name);
        }
        return names;
    }
};

// Names that the species table and the trees hold but the registry does not: 302 registry names
// and these 8 make the 310 species.
const std::set<std::string> derivedSpecies = {"DARINE", "HEXIA", "KROWR",   "OGOON",
                                              "TIKALA", "TITAN", "ZIEGLER", "LUHAVA"};

TEST_F(ContentCheckTest, RegistryTreesAndSpeciesListNameTheSameSpecies) {
    const auto species = SpeciesNames();
    ASSERT_EQ(species.size(), 310u);

    std::set<std::string> trees;
    for (const auto& [name, tree] : *SkillTreeDatabase::entries()) {
        trees.insert(name);
    }
    EXPECT_EQ(trees, species);

    const auto registryList = MonsterDatabase::monsterList();
    std::set<std::string> registry(registryList.begin(), registryList.end());
    ASSERT_EQ(registry.size(), 302u);
    // Each name must be absent before it is added, so a species that enters the registry itself
    // fails here instead of vanishing in the set.
    for (const auto& name : derivedSpecies) {
        EXPECT_FALSE(registry.contains(name)) << name;
        registry.insert(name);
    }
    EXPECT_EQ(registry, species);

    std::set<std::string> growth;
    for (const auto& row : SpeciesGrowthTable::Rows()) {
        growth.insert(std::string(row.name));
    }
    // Equal sizes show that no growth row repeats a name, which the set alone would hide.
    EXPECT_EQ(growth.size(), SpeciesGrowthTable::Rows().size());
    // Growth is compared with a fresh set from registryList, since registry now also holds the
    // eight derived names, which have no growth row.
    EXPECT_EQ(growth, std::set<std::string>(registryList.begin(), registryList.end()));
}

TEST_F(ContentCheckTest, EvolvingKeepsTheTreeOfTheLine) {
    for (const auto& entry : VelkMonstersMetadata::Data()) {
        const auto tree = SkillTreeDatabase::get(entry.name);
        const auto firstTree = SkillTreeDatabase::get(entry.tier1Name);
        ASSERT_TRUE(tree && firstTree) << entry.name;
        // The trees are compared by content, levels and skill ids alike, so one changed skill in a
        // later tier fails.
        EXPECT_EQ(*tree, *firstTree) << entry.name << " learns otherwise than " << entry.tier1Name;
    }
}

// A line deals damage of its own element: its element is one of its damaging skills' elements, the one the
// tree holds most often ("NORMAL" only when no damaging skill has another element).
TEST_F(ContentCheckTest, ElementIsTheMostFrequentElementOfTheLinesDamagingSkills) {
    for (const auto& entry : VelkMonstersMetadata::Data()) {
        const auto tree = SkillTreeDatabase::get(entry.name);
        ASSERT_TRUE(tree) << entry.name;
        std::map<std::string, int> counts;
        std::set<std::string> damaging;
        for (const auto& [level, ids] : *tree) {
            for (const int id : ids) {
                const auto skill = SkillDatabase::get(id);
                ASSERT_TRUE(skill) << entry.name << " learns the unknown skill " << id;
                // Every skill of another element than NORMAL is counted, damaging or not, but only
                // damaging ones make their element a candidate. A tree with three FIRE skills, one
                // of them damaging, and two damaging WATER skills must be FIRE, as 3 >= 2.
                if (skill->element != "NORMAL") {
                    ++counts[skill->element];
                    if (isDamaging(*skill)) {
                        damaging.insert(skill->element);
                    }
                }
            }
        }
        if (damaging.empty()) {
            EXPECT_EQ(entry.element, "NORMAL") << entry.name;
            continue;
        }
        EXPECT_TRUE(damaging.contains(entry.element))
            << entry.name << " is " << entry.element << " but deals no damage of it";
        // A tie passes with either element, because the count only has to be at least as high as
        // each rival's.
        for (const std::string& element : damaging) {
            EXPECT_GE(counts[entry.element], counts[element]) << entry.name << " is " << entry.element;
        }
    }
}

// A new player chooses among seven starters, one of each element.
TEST_F(ContentCheckTest, TheSevenStartersAreOfTheSevenElements) {
    std::set<std::string> elements;
    for (const char* starter : {"VULAZY", "BLIZO", "FETHRA", "BEVY", "SPRUNK", "VELOKITTI", "PETRIL"}) {
        const auto* entry = VelkMonstersMetadata::Get(starter);
        ASSERT_NE(entry, nullptr) << starter;
        elements.insert(entry->element);
    }
    // Seven starters against seven different elements: if two shared one, another would be missing
    // from the set.
    EXPECT_EQ(elements, (std::set<std::string>{"NORMAL", "FIRE", "WATER", "PLANT", "WIND", "ELECTRIC", "MINERAL"}));
}

} // namespace
