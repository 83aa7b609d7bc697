/*
 * Checks the table of per-species frame delays: lookup by name, changing one column, and return to
 * the loaded values. The table is reached through static calls, so a write outlives the test that
 * made it; the fixture calls Load before each test to start from known rows.
 */
#include "effects/tables/MonsterAnimationSpeeds.h"

#include <array>
#include <gtest/gtest.h>
#include <string_view>

namespace {

using Row = MonsterAnimationSpeeds::Row;

class MonsterAnimationSpeedsTest : public testing::Test {
protected:
    void SetUp() override { MonsterAnimationSpeeds::Load(); }
};

TEST_F(MonsterAnimationSpeedsTest, SpeciesGetTheirFrameDelays) {
    // The columns are the idle, attack and hit delays in seconds; the two rows differ only in the
    // first.
    constexpr Row quickIdle = {0.04f, 0.045f, 0.55f};
    constexpr Row standard = {0.045f, 0.045f, 0.55f};
    struct Case {
        std::string_view name;
        Row row;
    };
    for (const Case& c : std::array<Case, 6>{{{"ALGAMAID", quickIdle},
                                              {" spina ", quickIdle},
                                              {"Replicanti", quickIdle},
                                              {"GNOB", standard},
                                              {"TYREGG", standard},
                                              {"ABADDOG", standard}}}) {
        EXPECT_EQ(*MonsterAnimationSpeeds::Get(c.name), c.row) << c.name;
    }
}

TEST_F(MonsterAnimationSpeedsTest, WriteOnANewSpeciesKeepsTheOtherDefaultsUntilTheNextLoad) {
    MonsterAnimationSpeeds::Write("newcomer", 1, 0.06f);
    // Column 3 lies past the three-value row, so this write must change nothing.
    MonsterAnimationSpeeds::Write("NEWCOMER", 3, 9.0f);
    EXPECT_EQ(*MonsterAnimationSpeeds::Get(" NEWCOMER "), (Row{0.045f, 0.06f, 0.55f}));

    // Taken before the write, yet it reads 0.03 afterwards: Get shares the stored row.
    const auto held = MonsterAnimationSpeeds::Get("PIRA");
    MonsterAnimationSpeeds::Write("PIRA", 0, 0.03f);
    EXPECT_EQ((*held)[0], 0.03f);

    MonsterAnimationSpeeds::Load();
    EXPECT_EQ(*MonsterAnimationSpeeds::Get("NEWCOMER"), MonsterAnimationSpeeds::defaultRow);
    EXPECT_EQ((*MonsterAnimationSpeeds::Get("PIRA"))[0], 0.04f);
}

} // namespace
