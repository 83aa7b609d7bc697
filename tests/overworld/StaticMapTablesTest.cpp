/*
 * Loads the liquid, totem and respawn tables and compares what their static lookups return with
 * fixed expected values. Each test calls Load twice, which pins down that a repeated load leaves
 * the lookups unchanged. The liquid and respawn tests pair totals over a range of map ids with
 * spot checks, since a total alone would not notice an entry sitting on the wrong map.
 */
#include "overworld/tables/Liquids.h"
#include "overworld/tables/RespawnPoints.h"
#include "overworld/tables/Totems.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Every map id the game can have, and a margin on both sides.
constexpr int firstProbedMap = -5;
constexpr int lastProbedMap = 500;

// Tallies maps by liquid name over the probed range, both ends included. An empty name means no
// liquid and is skipped, so an unexpected name or a stray hit in the margins changes the result
// and fails the comparison.
std::map<std::string, int> liquidCounts() {
    std::map<std::string, int> counts;
    for (int map = firstProbedMap; map <= lastProbedMap; ++map) {
        const std::string liquid = Liquids::Get(map);
        if (!liquid.empty()) {
            ++counts[liquid];
        }
    }
    return counts;
}

// The expected counts add up to 137: 26 + 17 + 32 + 9 + 2 + 5 + 46.
TEST(LiquidsTest, LoadTwiceGivesTheSame137MapsPerLiquid) {
    const std::map<std::string, int> expected = {{"Water01", 26}, {"Water02", 17},    {"Water03", 32}, {"Water04", 9},
                                                 {"Water05", 2},  {"NetherWater", 5}, {"Lava01", 46}};
    Liquids::Load();
    EXPECT_EQ(liquidCounts(), expected);
    // Counting after each load shows which of the two broke the table.
    Liquids::Load();
    EXPECT_EQ(liquidCounts(), expected);

    const std::map<int, std::string> spotChecks = {{1, ""},
                                                   {3, "Water01"},
                                                   {4, ""},
                                                   {5, "Water01"},
                                                   {30, "Lava01"},
                                                   {79, "Water02"},
                                                   {99, "Water03"},
                                                   {100, ""},
                                                   {173, "Water04"},
                                                   {205, "Water04"},
                                                   {253, ""},
                                                   {295, "Water01"},
                                                   {306, "NetherWater"},
                                                   {357, "Water05"},
                                                   {376, "Lava01"},
                                                   {402, "Water02"},
                                                   {403, ""},
                                                   {408, "Water02"}};
    for (const auto& [map, liquid] : spotChecks) {
        EXPECT_EQ(Liquids::Get(map), liquid) << "map " << map;
    }
}

TEST(TotemsTest, TwelveTotemsUnlockedBySwitches401To412) {
    Totems::Load();
    Totems::Load();
    // Ids are zero-based and switches follow in step, so id 0 expects 401 and id 11 expects 412.
    // The ASSERT ends the test before a null entry is dereferenced.
    for (int id = 0; id < 12; ++id) {
        const Totems::TotemEntry* totem = Totems::Get(id);
        ASSERT_NE(totem, nullptr) << id;
        EXPECT_EQ(totem->switchID, 401 + id) << id;
    }
    // One past either end must give null.
    EXPECT_EQ(Totems::Get(12), nullptr);
    EXPECT_EQ(Totems::Get(-1), nullptr);

    const Totems::TotemEntry* first = Totems::Get(0);
    EXPECT_EQ(first->mapID, 5);
    EXPECT_EQ(first->x, 12);
    EXPECT_EQ(first->y, 8);
    const Totems::TotemEntry* last = Totems::Get(11);
    EXPECT_EQ(last->mapID, 208);
    EXPECT_EQ(last->x, 4);
    EXPECT_EQ(last->y, 7);
}

TEST(RespawnPointsTest, ThirtyEightMapsSetARespawnTile) {
    RespawnPoints::Load();
    RespawnPoints::Load();
    int listed = 0;
    for (int map = firstProbedMap; map <= lastProbedMap; ++map) {
        listed += RespawnPoints::Get(map) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(listed, 38);

    struct Case {
        int map, x, y;
    };
    for (const Case c : {Case{3, 10, 5}, Case{179, 14, 4}, Case{209, 10, 5}, Case{335, 9, 8}, Case{410, 6, 5}}) {
        const RespawnPoints::Tile* tile = RespawnPoints::Get(c.map);
        // Stops here on a missing tile, because the next lines read through the pointer.
        ASSERT_NE(tile, nullptr) << c.map;
        EXPECT_EQ(tile->x, c.x) << c.map;
        EXPECT_EQ(tile->y, c.y) << c.map;
    }
    // Unlisted maps give null, even right beside listed ones: 4 follows 3, and 411 follows 410.
    for (const int map : {1, 4, 300, 411}) {
        EXPECT_EQ(RespawnPoints::Get(map), nullptr) << map;
    }
}

} // namespace
