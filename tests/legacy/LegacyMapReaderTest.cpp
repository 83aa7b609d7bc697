// The older map reader on small documents, the encounter blocks and the encounter draw, with the layer-name
// rules and the block table held against copies written by hand from the rules.
#include "legacy/field/LegacyMapReader.h"

#include "content/species/MonsterDatabase.h"
#include "engine/random/Random.h"
#include "legacy/field/EncounterRoll.h"
#include "legacy/state/Core.h"
#include "legacy/tables/EncounterBlocks.h"
#include "legacy/tables/Switches.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Checks how the older map reader turns JSON text into map cells, events, encounter blocks and
// decorations, and how an encounter is then drawn. The static helpers write small documents:
// marked cells or events become layers, layers become a document, and the reader's result is
// compared field by field. The layer-name rules and the block table are compared row by row with
// hand-written files instead. SetUp loads the species, block and switch tables for each test and
// empties the two shared event lists, because entries left by one test could hide events in the
// next.
class LegacyMapReaderTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        MonsterDatabase::load();
        EncounterBlocks::Load();
        Switches::Load();
        Core::permakilledEvents.clear();
        Core::restrictedEvents.clear();
    }

    // A grid layer marking the cells (column, row from the top).
    static std::string Grid(const std::string& name, std::vector<std::pair<int, int>> cells, int length = 252) {
        // A full grid is 21 columns by 12 rows, stored row by row from the top. Column 20 of row
        // 11 therefore has index 11 * 21 + 20 = 251, the last of the default 252. The index isn't
        // checked against the length, so the caller must keep its cells inside. The 7 only has to
        // differ from the zeros of the unmarked cells.
        std::vector<int> data(static_cast<std::size_t>(length), 0);
        for (auto [c, r] : cells) {
            data[static_cast<std::size_t>(r * 21 + c)] = 7;
        }
        // The name goes into the JSON as it is, so a quote or backslash in it would break the
        // document.
        std::string text = R"({"name":")" + name + R"(","data":[)";
        for (std::size_t i = 0; i < data.size(); ++i) {
            text += (i ? "," : "") + std::to_string(data[i]);
        }
        return text + "]}";
    }
    static std::string Document(const std::vector<std::string>& layers) {
        std::string text = R"({"layers":[)";
        for (std::size_t i = 0; i < layers.size(); ++i) {
            text += (i ? "," : "") + layers[i];
        }
        return text + "]}";
    }
    // The properties are passed as ready JSON members without the braces. An event carries its
    // name among these properties, while an encounter block has its name on the object itself.
    static std::string Event(double x, double y, const std::string& properties) {
        return R"({"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"properties":{)" + properties +
               "}}";
    }
};

// Flattens a parsed layer name into one line of text that can be compared with a cell of the
// hand-written file. Kinds are joined with "+" in the order tested here, so a name that is both
// collisions and grass reads "collisions+grass", and the file must keep that order. A name with no
// kind at all reads "-".
std::string Describe(const LegacyMapReader::LayerName& kind) {
    std::vector<std::string> parts;
    if (kind.block)
        parts.push_back("block");
    if (kind.collisions)
        parts.push_back("collisions");
    if (kind.transfer) {
        parts.push_back("transfer " + kind.transfer->mapName + "/" + kind.transfer->direction + "/" +
                        std::to_string(kind.transfer->entryX) + "/" + std::to_string(kind.transfer->entryY));
    }
    // The angle brackets keep a step with an empty name visible, as "step <>".
    if (kind.step)
        parts.push_back("step <" + *kind.step + ">");
    if (kind.events)
        parts.push_back("events");
    if (kind.grass)
        parts.push_back("grass");
    if (kind.spritesTop)
        parts.push_back("top");
    if (kind.spritesBottom)
        parts.push_back("bottom");
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : "+") + part;
    }
    return text.empty() ? "-" : text;
}

TEST_F(LegacyMapReaderTest, LayerNamesAsTranscribed) {
    for (const TranscriptionRow& row : ReadTranscription("legacy-map-layer-names.tsv")) {
        // A row with a missing cell ends the test here, before the second cell is read.
        ASSERT_EQ(row.cells.size(), 2u) << "line " << row.line;
        EXPECT_EQ(Describe(LegacyMapReader::ParseLayerName(row.cells[0])), row.cells[1]) << "line " << row.line;
    }
}

TEST_F(LegacyMapReaderTest, TransferCollisionAndStepCells) {
    const LegacyMapData map = LegacyMapReader::Read(
        "004-TEST", Document({Grid("[003-ROUTE-101-1,DOWN,5,3]", {{0, 0}, {20, 11}}), Grid("[SHORT,UP,1]", {{4, 4}}),
                              Grid("Collisions", {{2, 3}}), Grid("<DOOR>", {{6, 7}})}));
    ASSERT_TRUE(map.transfers[0][0]);
    // Column 20 of row 11 is the last cell of the grid, and the first cell was checked above, so
    // both ends of the data are covered.
    const TransferTile& tile = *map.transfers[20][11];
    EXPECT_EQ(tile.mapName, "003-ROUTE-101-1");
    EXPECT_EQ(tile.direction, "DOWN");
    EXPECT_EQ(tile.entryX, 5);
    EXPECT_EQ(tile.entryY, 3);
    EXPECT_EQ(tile.mapX, 20);
    EXPECT_EQ(tile.mapY, 11);
    EXPECT_FALSE(map.transfers[4][4]) << "fewer than four parts make no transfer";
    // Tables are indexed by column, then row. Checking [2][3] together with [3][2] catches a swap
    // of the two.
    EXPECT_TRUE(map.collisions[2][3]);
    EXPECT_FALSE(map.collisions[3][2]);
    ASSERT_TRUE(map.stepTiles[6][7]);
    EXPECT_EQ(map.stepTiles[6][7]->name, "DOOR");
}

TEST_F(LegacyMapReaderTest, CellsPastTheGridAreIgnored) {
    // The layer holds 300 numbers, 48 more than the grid has cells. The replacement below turns
    // the final 0, at index 299, into a 9, which would be column 5 of a row 14 that doesn't exist.
    std::string layer = Grid("COLLISION", {{1, 0}}, 300);
    layer.replace(layer.rfind(",0]"), 3, ",9]");
    const LegacyMapData map = LegacyMapReader::Read("X", Document({layer}));
    EXPECT_TRUE(map.collisions[1][0]);
    // Counting the whole table shows that the extra cell wasn't wrapped or clamped onto another
    // one: only the cell at column 1, row 0 is blocked.
    int blocked = 0;
    for (const auto& column : map.collisions) {
        for (bool cell : column) {
            blocked += cell;
        }
    }
    EXPECT_EQ(blocked, 1);
}

TEST_F(LegacyMapReaderTest, EventsWithTheirRequirementsAndTiles) {
    // With A on and B off, "!A" drops an event, while "!B" and "A,!B" keep theirs. A comma
    // therefore asks for both conditions.
    Switches::Set("A", true);
    Switches::Set("B", false);
    // The lists hold upper-case names while the document has "gone" and "hidden", and the map is
    // read as "map-1" although the restriction is filed under "MAP-1". Both events must still be
    // left out, so neither comparison may depend on case.
    Core::permakilledEvents = {"GONE"};
    Core::restrictedEvents["MAP-1"] = {"HIDDEN"};
    const std::string layer =
        R"({"name":"Events","objects":[)" + Event(64, 704, R"("name":"sign","collision":" true ","trigger":"TRUE")") +
        "," + Event(0, 704, R"("name":"offonly","requires":"!A")") + "," +
        Event(0, 704, R"("name":"both","requires":"A,!B","body":" m2-p-002 ","direction":"left","alpha":"0.5")") + "," +
        Event(0, 704, R"("name":"notb","requires":"!B")") + "," + Event(0, 704, R"("name":"gone")") + "," +
        Event(0, 704, R"("name":"hidden")") + "," + Event(96.9, 0, R"("name":"Auto","auto":"true","step":"TRUE")") +
        "]}";
    const LegacyMapData map = LegacyMapReader::Read("map-1", Document({layer}));
    // Seven events go in; "offonly", "gone" and "hidden" drop out, and the other four keep their
    // document order.
    ASSERT_EQ(map.events.size(), 4u);
    EXPECT_EQ(map.events[0].name, "sign");
    EXPECT_TRUE(map.events[0].collision);
    EXPECT_TRUE(map.events[0].trigger);
    EXPECT_FALSE(map.events[0].autoRun);
    EXPECT_EQ(map.events[0].mapX, 1);
    EXPECT_EQ(map.events[0].mapY, 1) << "the lower edge of the second row from the bottom";
    EXPECT_EQ(map.events[1].name, "both");
    EXPECT_EQ(map.events[1].body, "M2-P-002");
    EXPECT_EQ(map.events[1].direction, "LEFT");
    EXPECT_FLOAT_EQ(map.events[1].alpha.value_or(0), 0.5f);
    EXPECT_EQ(map.events[2].name, "notb");
    EXPECT_EQ(map.events[3].name, "Auto");
    EXPECT_TRUE(map.events[3].autoRun);
    EXPECT_TRUE(map.events[3].step);
    // 96.9 / 64 is about 1.51, and the expected column 2 shows that the position isn't cut down to
    // 1.
    EXPECT_EQ(map.events[3].mapX, 2);
    // Rows count upwards for events: y = 0 gives 12, and y = 704, which is 11 cells of 64 down,
    // gives 12 - 11 = 1.
    EXPECT_EQ(map.events[3].mapY, 12);
}

TEST_F(LegacyMapReaderTest, BlocksCoverTheirCellsAndAskTheTable) {
    // Sizes are in pixels, with 64 to a cell. The first block is two cells wide, the second two
    // cells high, and the third has no width and so covers no cell.
    const std::string blocks =
        R"({"name":"BLOCKS","objects":[{"name":"1","x":128,"y":128,"width":128,"height":64},)"
        R"({"name":"9","x":0,"y":640,"width":64,"height":128},{"name":"1","x":0,"y":0,"width":0,"height":64}]})";
    const LegacyMapData map = LegacyMapReader::Read("004-FIELD", Document({blocks}));
    // The first block covers columns 2 and 3. Its y of 128 is row 2 from the top, stored as 11 - 2
    // = 9 because block rows count from the bottom. The second block covers rows 10 and 11 from
    // the top, stored as 1 and 0.
    ASSERT_EQ(map.tilesForBlocks.size(), 4u);
    EXPECT_EQ(map.tilesForBlocks[0].column, 2);
    EXPECT_EQ(map.tilesForBlocks[1].column, 3);
    EXPECT_EQ(map.tilesForBlocks[0].row, 9);
    EXPECT_EQ(map.tilesForBlocks[1].row, 9);
    EXPECT_EQ(map.tilesForBlocks[2].row, 1);
    EXPECT_EQ(map.tilesForBlocks[3].row, 0);
    EXPECT_EQ(map.tilesForBlocks[3].id, 9);
    // One pair of block number and shake limit per distinct block, although two objects are named
    // "1".
    ASSERT_EQ(map.blockShakeLimits.size(), 2u);
    EXPECT_EQ(map.blockShakeLimits[0], std::make_pair(1, 2));
    EXPECT_EQ(map.blockShakeLimits[1], std::make_pair(9, 0)) << "a block the table lacks shakes nothing";
    EXPECT_EQ(map.blockEncounters.at(1)->size(), 2u);
    EXPECT_TRUE(map.blockEncounters.at(9)->empty());
}

TEST_F(LegacyMapReaderTest, GrassAndDecorations) {
    const std::string decorations =
        R"({"name":"SPRITESTOP","objects":[{"x":100.75,"y":200,"properties":{"name":"torch","speed":"0.2"}}]})";
    const LegacyMapData map = LegacyMapReader::Read(
        "X", Document({Grid("GRASS", {{3, 4}, {5, 1}}), decorations,
                       R"({"name":"SpriteBot","objects":[{"x":1,"y":2,"properties":{"name":"well"}}]})"}));
    // Grass cells come out in data order, not in the order they were marked: (5, 1) has index 26
    // and (3, 4) has index 87. Their rows count from the top, unlike those of blocks and events.
    EXPECT_EQ(map.grassCells, (std::vector<std::pair<int, int>>{{5, 1}, {3, 4}}));
    ASSERT_EQ(map.decorations.size(), 2u);
    EXPECT_EQ(map.decorations[0].name, "torch");
    EXPECT_EQ(map.decorations[0].x, 100) << "a fraction is truncated";
    EXPECT_TRUE(map.decorations[0].top);
    EXPECT_FLOAT_EQ(map.decorations[0].speed, 0.2f);
    EXPECT_FALSE(map.decorations[1].top);
}

TEST_F(LegacyMapReaderTest, BrokenOrMissingDocumentsGiveAnEmptyMap) {
    for (const std::string text : {"not json", "[1,2]", ""}) {
        const LegacyMapData map = LegacyMapReader::Read("X", text);
        EXPECT_TRUE(map.events.empty() && map.grassCells.empty()) << text;
    }
    // A name with no map behind it gives an empty map rather than an error, and a picture that
    // can't be had is null.
    EXPECT_TRUE(LegacyMapReader::Load("NO-SUCH-MAP").events.empty());
    EXPECT_TRUE(LegacyMapReader::Load("../../etc").events.empty());
    EXPECT_EQ(LegacyMapReader::Picture("../secret", "BOTTOM"), nullptr);
}

TEST_F(LegacyMapReaderTest, EncounterBlocksAsTranscribed) {
    std::map<std::string, std::vector<int>> blocksPerPrefix;
    for (const TranscriptionRow& row : ReadTranscription("legacy-encounter-blocks.tsv")) {
        const int block = std::stoi(row.cells.at(1));
        blocksPerPrefix[row.cells[0]].push_back(block);
        // A row holds the map prefix, the block number, the shake limit and then one cell per
        // monster. The added "-ANY" shows that only the part of the map name before the dash
        // chooses the block.
        EXPECT_EQ(EncounterBlocks::GetShakeLimit(row.cells[0] + "-ANY", block), std::stoi(row.cells.at(2)));
        const EncounterBlocks::List list = EncounterBlocks::Get(row.cells[0], block);
        // The list sizes must agree before the loop, which reads cell 3 + i for entry i.
        ASSERT_EQ(list->size(), row.cells.size() - 3) << "line " << row.line;
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string levels;
            for (int level : (*list)[i].levels) {
                levels += (levels.empty() ? "" : ",") + std::to_string(level);
            }
            // Each monster cell reads as the name, a space and the levels joined by commas, such
            // as "NAME 4,5,6".
            EXPECT_EQ((*list)[i].monster->name + " " + levels, row.cells[3 + i]) << "line " << row.line;
            EXPECT_EQ((*list)[i].rarity, (*list)[i].monster->rareness);
        }
    }
    EXPECT_EQ(blocksPerPrefix.size(), 4u);
    // This compares the list handles themselves, not their contents: two maps with the same prefix
    // get the same list.
    EXPECT_EQ(EncounterBlocks::Get("004", 1), EncounterBlocks::Get("004-OTHER", 1)) << "one list per block";
    // A prefix or block number that isn't in the table gives an empty list and a limit of 0, never
    // a null list, so callers can read the result directly.
    for (const auto& [name, block] : std::vector<std::pair<std::string, int>>{
             {"003-ROUTE-101-1", 1}, {"004", 4}, {"04", 1}, {"", 1}, {"008-X", 1}}) {
        EXPECT_TRUE(EncounterBlocks::Get(name, block)->empty()) << name << " " << block;
        EXPECT_EQ(EncounterBlocks::GetShakeLimit(name, block), 0) << name << " " << block;
    }
}

TEST_F(LegacyMapReaderTest, RollWeighsRarenessGroups) {
    // The expected weights fit 7 minus the rareness with a floor of 1: 7 - 3 = 4, while 7 - 9
    // would be negative and becomes 1.
    EXPECT_EQ(EncounterRoll::WeightOf(1), 6);
    EXPECT_EQ(EncounterRoll::WeightOf(3), 4);
    EXPECT_EQ(EncounterRoll::WeightOf(6), 1);
    EXPECT_EQ(EncounterRoll::WeightOf(9), 1);
    EXPECT_EQ(EncounterRoll::Pick({}), nullptr);
    MonsterDatabaseEntry common;
    common.name = "COMMON";
    common.rareness = 1;
    MonsterDatabaseEntry rare = common;
    rare.name = "RARE";
    rare.rareness = 3;
    MonsterDatabaseEntry alsoCommon = common;
    alsoCommon.name = "ALSO";
    // A fixed seed makes the counts below the same on every run.
    engine::Random::InitState(77);
    const int draws = 10000;
    // Counts how often the named monster is drawn. The result of Pick is used without a null
    // check, so the list must not be empty.
    const auto count = [&](const std::vector<EncounterEntry>& mobs, const std::string& name) {
        int hits = 0;
        for (int i = 0; i < draws; ++i) {
            hits += EncounterRoll::Pick(mobs)->monster->name == name;
        }
        return hits;
    };
    const int commons = count({{common, {1}}, {rare, {4}}}, "COMMON");
    // At 10000 draws the standard deviation of the share is about 0.005, so a margin of 0.03
    // leaves ample room for chance.
    EXPECT_NEAR(commons / double(draws), 0.6, 0.03) << "6 : 4";
    const int equal = count({{common, {1}}, {alsoCommon, {1}}}, "COMMON");
    EXPECT_NEAR(equal / double(draws), 0.5, 0.03) << "1 : 1";
    // Two members of one group share its weight: 6 split in two against 4.
    const int rares = count({{common, {1}}, {alsoCommon, {1}}, {rare, {1}}}, "RARE");
    // Weighing each monster by itself would give 4 of 6 + 6 + 4, or 0.25, far outside the margin.
    EXPECT_NEAR(rares / double(draws), 0.4, 0.03);
    const EncounterEntry noLevels(common, {});
    EXPECT_FALSE(EncounterRoll::Level(noLevels));
    const EncounterEntry levels(common, {4, 5, 6});
    for (int i = 0; i < 50; ++i) {
        const int level = *EncounterRoll::Level(levels);
        EXPECT_TRUE(level >= 4 && level <= 6);
    }
}

} // namespace
