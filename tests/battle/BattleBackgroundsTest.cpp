/*
 * Checks which background name BattleBackgrounds gives for a map number, by loading the table once
 * and looking up sample maps, listed and unlisted.
 */
#include "battle/tables/BattleBackgrounds.h"

#include <array>
#include <gtest/gtest.h>
#include <string_view>

namespace {

TEST(BattleBackgroundsTest, MapsShowTheirBackgroundAndUnlistedMapsTheAbstractOne) {
    BattleBackgrounds::Load();
    struct Case {
        int map;
        std::string_view background;
    };
    // Map 23 has its own variant although its neighbours 22 and 24 share the plain route, so a
    // lookup by range would fail here. Zero and -5 must fall back to the abstract background like
    // other unlisted numbers.
    for (const Case& c : std::array<Case, 16>{{{23, "route-2-B"},
                                               {22, "route-2"},
                                               {24, "route-2"},
                                               {411, "route-corrupted"},
                                               {13, "cave"},
                                               {316, "cave"},
                                               {127, "sewers"},
                                               {226, "tower"},
                                               {234, "final"},
                                               {328, "netherworld"},
                                               {213, "abstract"},
                                               {73, "abstract"},
                                               {300, "abstract"},
                                               {0, "abstract"},
                                               {407, "abstract"},
                                               {-5, "abstract"}}}) {
        // The cases share this one expectation, so the message names the map that failed.
        EXPECT_EQ(BattleBackgrounds::Get(c.map), c.background) << "map " << c.map;
    }
}

} // namespace
