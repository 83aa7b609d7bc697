/*
 * Checks the species data that the game ships with: it is loaded from the asset folder and
 * compared with fixed counts, ranges and sample values. The table is shared by the whole process
 * and filled once for the suite, so the tests only read it, apart from one that loads again and
 * expects no change. Lookups by name lead from an entry to its first stage, and the catalogue is
 * checked against the evolution links of the same entries.
 */
#include "content/species/VelkMonstersMetadata.h"
#include "engine/resources/Resources.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

class SpeciesContentTest : public testing::Test {
protected:
    // The roots must be set before Load(), which reads the species data from them.
    static void SetUpTestSuite() {
        engine::Resources::SetRoots({VELK_ASSETS_DIR});
        VelkMonstersMetadata::Load();
    }
};

// Expected growth values of one species. They are whole numbers, so they can be compared exactly
// although the fields are floats.
struct Growth {
    const char* name;
    float hp, atk, def, speed;
};

// Species left out of the range check below: each has an HP growth above the 123 that is the upper
// bound for the rest, such as 131 for LUHAVA.
constexpr std::array<std::string_view, 8> derivedSpecies = {"DARINE", "HEXIA", "KROWR",   "OGOON",
                                                            "TIKALA", "TITAN", "ZIEGLER", "LUHAVA"};

// Every stage of a line must share rareness and element with its first stage. The collected set
// also shows that each rareness from 1 to 7 is in use, not merely that none lies outside.
TEST_F(SpeciesContentTest, EverySpeciesLoadsOnceWithAKnownElementAndRareness) {
    const auto& data = VelkMonstersMetadata::Data();
    ASSERT_EQ(data.size(), 310u);
    const std::set<std::string> elements = {"NORMAL", "FIRE", "WATER", "PLANT", "WIND", "ELECTRIC", "MINERAL"};
    std::set<int> rareness;
    for (const auto& entry : data) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(elements.contains(entry.element));
        EXPECT_GE(entry.rareness, 1);
        EXPECT_LE(entry.rareness, 7);
        rareness.insert(entry.rareness);
        const auto* first = VelkMonstersMetadata::Get(entry.tier1Name);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->rareness, entry.rareness);
        EXPECT_EQ(first->element, entry.element);
    }
    EXPECT_EQ(rareness, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    for (const auto* starter : {"VULAZY", "BLIZO", "FETHRA", "BEVY", "SPRUNK", "VELOKITTI", "PETRIL"}) {
        EXPECT_EQ(VelkMonstersMetadata::Get(starter)->rareness, 6) << starter;
        // A starter is already at tier 2 in its first stage, so the tier is not simply the number
        // of evolutions behind it.
        EXPECT_EQ(VelkMonstersMetadata::GetTierValue(starter), 2) << starter;
    }
}

TEST_F(SpeciesContentTest, GivenAndDerivedGrowthValuesHold) {
    for (const auto& c : std::array<Growth, 20>{
             {{"DUZIV", 123, 137, 93, 50},    {"VENTRA", 122, 137, 93, 50},  {"LUXA", 122, 138, 93, 50},
              {"FONA", 121, 137, 92, 55},     {"NARA", 120, 136, 91, 55},    {"GRUNDA", 123, 138, 94, 50},
              {"OMNICRON", 120, 139, 92, 55}, {"METTA", 121, 138, 92, 51},   {"MONKAPOW", 118, 121, 90, 52},
              {"RATAPON", 77, 108, 63, 73},   {"CANDRAMA", 50, 90, 45, 86},  {"HOBYN", 50, 91, 45, 86},
              {"DARINE", 135, 150, 102, 50},  {"HEXIA", 134, 160, 102, 50},  {"KROWR", 134, 155, 102, 60},
              {"OGOON", 139, 150, 101, 62},   {"TIKALA", 132, 153, 104, 55}, {"TITAN", 135, 155, 110, 50},
              {"ZIEGLER", 137, 157, 106, 58}, {"LUHAVA", 131, 141, 105, 51}}}) {
        SCOPED_TRACE(c.name);
        const auto* entry = VelkMonstersMetadata::Get(c.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->hpGrowth, c.hp);
        EXPECT_EQ(entry->atkGrowth, c.atk);
        EXPECT_EQ(entry->defGrowth, c.def);
        EXPECT_EQ(entry->speedGrowth, c.speed);
    }
}

// Growth does not change on evolving: all four values of a later stage equal those of its first
// stage.
TEST_F(SpeciesContentTest, GrowthRowsStayInRangeAndEvolvingKeepsThem) {
    for (const auto& entry : VelkMonstersMetadata::Data()) {
        if (std::find(derivedSpecies.begin(), derivedSpecies.end(), entry.name) != derivedSpecies.end()) {
            continue;
        }
        SCOPED_TRACE(entry.name);
        EXPECT_GE(entry.hpGrowth, 50);
        EXPECT_LE(entry.hpGrowth, 123);
        EXPECT_GE(entry.atkGrowth, 90);
        EXPECT_LE(entry.atkGrowth, 139);
        EXPECT_GE(entry.defGrowth, 45);
        EXPECT_LE(entry.defGrowth, 94);
        EXPECT_GE(entry.speedGrowth, 50);
        EXPECT_LE(entry.speedGrowth, 86);
        const auto* first = VelkMonstersMetadata::Get(entry.tier1Name);
        EXPECT_EQ(entry.hpGrowth, first->hpGrowth);
        EXPECT_EQ(entry.atkGrowth, first->atkGrowth);
        EXPECT_EQ(entry.defGrowth, first->defGrowth);
        EXPECT_EQ(entry.speedGrowth, first->speedGrowth);
    }
}

// With 310 entries and 310 distinct names, nothing is missing or repeated. An evolution must
// follow directly after the species it comes from, so the loop compares each entry with its
// neighbour and stops one short of the end.
TEST_F(SpeciesContentTest, CatalogueHoldsEverySpeciesOnceFirstStagesFirst) {
    const auto& list = VelkMonstersMetadata::GetMonsterList();
    ASSERT_EQ(list.size(), 310u);
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 310u);
    EXPECT_EQ(list.front(), "PLATYFOO");
    EXPECT_EQ(list.back(), "LUHAVA");
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const auto* entry = VelkMonstersMetadata::Get(list[i]);
        if (!entry->evolutionName.empty()) {
            EXPECT_EQ(list[i + 1], entry->evolutionName);
            EXPECT_GT(entry->evolutionLevel, 0);
        }
    }
}

TEST_F(SpeciesContentTest, UnknownNamesFromSavesOrOpponentsAnswerNone) {
    // Names are not trimmed: "platyfoo " with a trailing space is unknown, while "platyfoo" is
    // found in spite of its small letters.
    for (const auto* name : {"", "MISSINGNO", "platyfoo ", "../monsters"}) {
        EXPECT_EQ(VelkMonstersMetadata::Get(name), nullptr) << name;
        EXPECT_EQ(VelkMonstersMetadata::GetTier1Name(name), "") << name;
        EXPECT_EQ(VelkMonstersMetadata::GetTierValue(name), 0) << name;
    }
    // Tier 0 does not mark a name as unknown, since DARINE is a known species and has it too. Only
    // Get() tells the two apart.
    EXPECT_EQ(VelkMonstersMetadata::GetTierValue("DARINE"), 0);
    ASSERT_NE(VelkMonstersMetadata::Get("platyfoo"), nullptr);
}

// The unchanged pointer shows that a second load neither rebuilds the table nor moves its entries,
// so pointers taken earlier stay usable.
TEST_F(SpeciesContentTest, SecondLoadKeepsTheTable) {
    const auto* before = VelkMonstersMetadata::Get("VENTRA");
    VelkMonstersMetadata::Load();
    EXPECT_EQ(VelkMonstersMetadata::Get("VENTRA"), before);
    EXPECT_EQ(VelkMonstersMetadata::Data().size(), 310u);
}

} // namespace
