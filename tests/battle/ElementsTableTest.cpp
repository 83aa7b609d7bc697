/*
 * Looks up attacker and defender element pairs in ElementsTable and compares the multipliers with
 * expected values. The table is static state shared by the tests, so the fixture loads it before
 * each one. The lookups then cover known pairs, loose spelling, a second load and names the table
 * does not know.
 */
#include "combat/ElementsTable.h"

#include "engine/log/LogCapture.h"

#include <array>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::string_view, 7> elements = {"NORMAL",  "WIND",  "FIRE",    "WATER",
                                                      "MINERAL", "PLANT", "ELECTRIC"};

class ElementsTableTest : public testing::Test {
protected:
    void SetUp() override { ElementsTable::Load(); }
};

TEST_F(ElementsTableTest, MultipliersFollowTheElementWheel) {
    struct Case {
        std::string_view attacker, defender;
        float multiplier;
    };
    for (const Case& c : std::array<Case, 10>{{{"FIRE", "PLANT", 1.5f},
                                               {"PLANT", "FIRE", 0.5f},
                                               {"WIND", "MINERAL", 1.5f},
                                               {"WIND", "ELECTRIC", 0.5f},
                                               {"WATER", "FIRE", 1.5f},
                                               {"WATER", "PLANT", 0.5f},
                                               {"MINERAL", "ELECTRIC", 1.5f},
                                               {"ELECTRIC", "WATER", 1.5f},
                                               {"ELECTRIC", "MINERAL", 0.5f},
                                               {"PLANT", "MINERAL", 1}}}) {
        // Exact comparison is sound here because 0.5, 1 and 1.5 have exact float representations.
        EXPECT_EQ(ElementsTable::Get(c.attacker, c.defender), c.multiplier) << c.attacker << " vs " << c.defender;
    }
    for (const std::string_view element : elements) {
        EXPECT_EQ(ElementsTable::Get("NORMAL", element), 1) << element;
        EXPECT_EQ(ElementsTable::Get(element, "NORMAL"), 1) << element;
        EXPECT_EQ(ElementsTable::Get(element, element), 1) << element;
    }
}

TEST_F(ElementsTableTest, SpeciesElementMatchesInAnyCase) {
    // The defender also carries surrounding spaces, so a match needs trimming as well as case
    // folding.
    EXPECT_EQ(ElementsTable::Get("FIRE", " plant "), 1.5f);
    EXPECT_EQ(ElementsTable::Get("Water", "fire"), 1.5f);
}

TEST_F(ElementsTableTest, LoadingAgainRebuildsTheSameTable) {
    // Reads all 7 x 7 = 49 pairs in a fixed order, so two snapshots can be compared value by
    // value.
    const auto snapshot = [] {
        std::vector<float> values;
        for (const std::string_view attacker : elements) {
            for (const std::string_view defender : elements) {
                values.push_back(ElementsTable::Get(attacker, defender));
            }
        }
        return values;
    };
    const auto first = snapshot();
    ElementsTable::Load();
    EXPECT_EQ(snapshot(), first);
}

TEST_F(ElementsTableTest, UnknownElementIsLoggedAndNeutral) {
    // The capture has to exist before the lookups, since it is what their warnings are counted in:
    // one per failed lookup, two in all.
    engine::LogCapture log;
    EXPECT_EQ(ElementsTable::Get("", "FIRE"), 1);
    EXPECT_EQ(ElementsTable::Get("FIRE", "SHADOW"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("[ElementsTable] No multiplier for element \"FIRE\" against \"SHADOW\""));
}

} // namespace
