/*
 * Checks the six-integer rows kept per species: exact values for chosen names, ranges over the
 * whole species list, and how Get, Write and Load share storage. Get hands out the live row of a
 * stored species but a throwaway zero row for an unknown one. Load puts new rows in place instead
 * of editing the old ones, so pointers taken earlier keep their contents, and the fixture calls it
 * to undo the writes of the test before.
 */
#include "effects/tables/MonsterDisplacements.h"

#include "content/species/VelkMonstersMetadata.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"

#include <array>
#include <gtest/gtest.h>
#include <string_view>

namespace {

using Row = MonsterDisplacements::Row;

class MonsterDisplacementsTest : public testing::Test {
protected:
    void SetUp() override { MonsterDisplacements::Load(); }
};

TEST_F(MonsterDisplacementsTest, TunedRowsAreFoundByTrimmedNameInAnyCase) {
    struct Case {
        std::string_view name;
        Row row;
    };
    for (const Case& c : std::array<Case, 7>{{{"  abaddog ", {35, -25, -20, -5, 439, 50}},
                                              {"Digga", {-5, 0, 10, 15, 382, 33}},
                                              {"FONA", {80, 10, -45, 20, 683, 52}},
                                              {"SATRAY", {-15, -120, 30, -70, 529, 46}},
                                              {"DRACLONE", {0, 0, 0, 0, 540, 47}},
                                              {"TITAN", {0, 0, 0, 0, 711, 41}},
                                              {"LUHAVA", {-30, -5, 0, 0, 711, 41}}}}) {
        EXPECT_EQ(*MonsterDisplacements::Get(c.name), c.row) << c.name;
    }
}

// A species without a row would stand at the base position with no shadow at all.
TEST_F(MonsterDisplacementsTest, EverySpeciesHasARowWithinTheStageRanges) {
    // The same roots as the headless fixture's, which indexes them once per process.
    engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
    VelkMonstersMetadata::Load();
    // With an empty species list the loop below would pass without checking a single row.
    ASSERT_FALSE(VelkMonstersMetadata::Data().empty());
    for (const auto& species : VelkMonstersMetadata::Data()) {
        const Row row = *MonsterDisplacements::Get(species.name);
        SCOPED_TRACE(species.name);
        // The first four columns move in steps of 5. The remainder of a negative multiple is also
        // 0 in C++ (-75 % 5 == 0), so the one test serves both signs.
        EXPECT_TRUE(row[0] >= -75 && row[0] <= 80 && row[0] % 5 == 0) << row[0];
        EXPECT_TRUE(row[1] >= -120 && row[1] <= 30 && row[1] % 5 == 0) << row[1];
        EXPECT_TRUE(row[2] >= -60 && row[2] <= 60 && row[2] % 5 == 0) << row[2];
        EXPECT_TRUE(row[3] >= -80 && row[3] <= 35 && row[3] % 5 == 0) << row[3];
        // This range catches a species without a row: the zeros Get returns for it pass the four
        // checks above, but 0 is below 280.
        EXPECT_TRUE(row[4] >= 280 && row[4] <= 807) << row[4];
        EXPECT_TRUE(row[5] >= 17 && row[5] <= 57) << row[5];
    }
}

TEST_F(MonsterDisplacementsTest, UnknownSpeciesGetsAFreshZeroRowThatIsNotStored) {
    const auto first = MonsterDisplacements::Get("NOBODY");
    const auto second = MonsterDisplacements::Get("NOBODY");
    EXPECT_EQ(*first, Row{});
    EXPECT_NE(first.get(), second.get());
}

TEST_F(MonsterDisplacementsTest, WritesReachEveryHolderUntilTheNextLoad) {
    const auto held = MonsterDisplacements::Get("ABADDOG");
    MonsterDisplacements::Write(" abaddog", 1, -30);
    EXPECT_EQ(*held, (Row{35, -30, -20, -5, 439, 50}));

    // Writing to an unknown name creates its row from zeros and fills only the given column.
    MonsterDisplacements::Write("nobody", 5, 40);
    EXPECT_EQ(*MonsterDisplacements::Get("NOBODY"), (Row{0, 0, 0, 0, 0, 40}));

    MonsterDisplacements::Load();
    EXPECT_EQ((*MonsterDisplacements::Get("ABADDOG"))[1], -25);
    EXPECT_EQ(*MonsterDisplacements::Get("NOBODY"), Row{});
    // The row taken before the reload stays readable.
    EXPECT_EQ((*held)[1], -30);
}

TEST_F(MonsterDisplacementsTest, ColumnOutsideTheRowIsRefused) {
    engine::LogCapture log;
    // The valid columns are 0 to 5, so these are the nearest indexes outside on either side.
    for (const int index : {-1, 6}) {
        MonsterDisplacements::Write("NEWCOMER", index, 10);
    }
    EXPECT_EQ(*MonsterDisplacements::Get("ABADDOG"), (Row{35, -25, -20, -5, 439, 50}));
    EXPECT_EQ(*MonsterDisplacements::Get("NEWCOMER"), Row{});
    // One warning per refused write; looking up the unknown name above adds none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("[MonsterDisplacements] Column 6 does not exist"));
}

} // namespace
