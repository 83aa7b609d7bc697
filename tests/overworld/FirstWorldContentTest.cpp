// The map folders the build makes from the committed map sources: every map a table leads to exists and
// its arrival tile can be stood on, and the maps with fixed behaviour carry what that behaviour needs.
#include "core/save/VelkSaveData.h"
#include "engine/codec/Json.h"
#include "engine/resources/Resources.h"
#include "overworld/map/MapGeometry.h"
#include "overworld/map/MapGridFile.h"
#include "overworld/tables/RespawnPoints.h"
#include "overworld/tables/Totems.h"
#include "tests/overworld/BuiltMapFolders.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string Folder(int map) {
    return BuiltMapFolder(map);
}

class FirstWorldContentTest : public ::testing::Test {
protected:
    // The roots are set once, before any test reads a file: the helpers below all go through the
    // static Resources. Both the committed assets and the generated ones are searched.
    static void SetUpTestSuite() { engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR}); }

    static std::optional<int> Collision(int map, int x, int y) { return BuiltMapCollision(map, x, y); }

    // A missing file gives an empty Json, so the checks on its contents fail instead of a missing
    // text being dereferenced.
    static engine::Json Events(int map) {
        const auto text = engine::Resources::Text(Folder(map) + "EVENTS");
        return text ? engine::Json::Parse(*text).value : engine::Json();
    }

    // Missing files are each reported without stopping. The tile check returns early when there is
    // no code, but only from this helper, so the caller goes on with its next map. A negative code
    // is an open tile; 0 and above count as blocked.
    static void ExpectArrivalTile(int map, int x, int y, const std::string& what) {
        for (const char* file : {"EVENTS", "GRASSES", "COLLISIONS", "BOTTOM", "TOP"}) {
            EXPECT_TRUE(engine::Resources::Exists(Folder(map) + file)) << what << ": map " << map << " lacks " << file;
        }
        const auto code = Collision(map, x, y);
        ASSERT_TRUE(code) << what << ": (" << x << ", " << y << ") outside map " << map;
        EXPECT_LT(*code, 0) << what << ": (" << x << ", " << y << ") of map " << map << " cannot be stood on";
    }
};

TEST_F(FirstWorldContentTest, RespawnPointsTotemsAndTheNewGameLeadToTilesThatCanBeStoodOn) {
    RespawnPoints::Load();
    Totems::Load();
    int respawns = 0;
    // Map ids are probed one by one, as Get gives null for a map without a respawn point. The
    // count after the loop keeps an empty or shortened table from passing unnoticed.
    for (int map = 1; map <= 414; ++map) {
        if (const RespawnPoints::Tile* tile = RespawnPoints::Get(map)) {
            ExpectArrivalTile(map, tile->x, tile->y, "respawn point");
            ++respawns;
        }
    }
    EXPECT_EQ(respawns, 38);
    for (int id = 0; id < 12; ++id) {
        const Totems::TotemEntry* totem = Totems::Get(id);
        ASSERT_NE(totem, nullptr);
        ExpectArrivalTile(totem->mapID, totem->x, totem->y, "totem " + std::to_string(id));
    }
    // A new save starts on map 1 at its respawn point; totem 0 can lead to map 404.
    const VelkSaveData fresh;
    ExpectArrivalTile(fresh.lastRespawnMapID, fresh.lastRespawnX, fresh.lastRespawnY, "new game");
    for (int map : {404, 234, 176, 226, 13, 22, 5, 18}) {
        EXPECT_TRUE(engine::Resources::Exists(Folder(map) + "EVENTS")) << map;
    }
}

TEST_F(FirstWorldContentTest, TheTownAndTheGrassRouteCarryWhatTheirRulesNeed) {
    // Map 4's tutorial tile (7, 7) is grass of region 1.
    const auto grass = MapGridFile::Entries(engine::Resources::Text(Folder(4) + "GRASSES"), "GRASSES");
    const auto regions = MapGridFile::Entries(engine::Resources::Text(Folder(4) + "REGIONS"), "REGIONS");
    ASSERT_TRUE(grass && regions);
    // Grid files store the top row first while y counts upwards, so y is flipped on this map of 21
    // columns and 12 rows: row 11 - 7 = 4, and 4 x 21 + 7 = 91.
    const std::size_t tutorial = static_cast<std::size_t>(11 - 7) * 21 + 7;
    EXPECT_GT((*grass)[tutorial], 0);
    EXPECT_EQ((*regions)[tutorial], 1);

    // Map 3: a healer, the storage console, a shopkeeper behind its door, a tamer, a walker; sand and
    // splash tiles.
    std::vector<std::string> bodies;
    std::vector<std::string> names;
    const engine::Json town = Events(3);
    for (const auto& member : town.Members()) {
        names.push_back(member.value["NAME"].Value());
        // Only the body of an event's first page is collected, so one that appears on a later page
        // doesn't count.
        bodies.push_back(member.value["PAGES"][0]["BODY"].Value());
    }
    // Matches part of a name, so a marker such as "@" or "*healer" is found wherever it stands in
    // the event's name.
    const auto has = [](const std::vector<std::string>& list, const std::string& part) {
        for (const std::string& item : list) {
            if (item.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has(names, "*healer"));
    EXPECT_TRUE(has(bodies, "STORAGE-CONSOLE"));
    EXPECT_TRUE(has(names, "@"));
    EXPECT_TRUE(has(names, "&"));
    // Passes with a shopkeeper on map 3 itself or with at least one event on map 2.
    EXPECT_TRUE(has(bodies, "SHOPKEEPER") || Events(2).Count() > 0);
    const auto sand = MapGridFile::Entries(engine::Resources::Text(Folder(3) + "SAND"), "SAND");
    const auto splash = MapGridFile::Entries(engine::Resources::Text(Folder(3) + "SPLASH"), "SPLASH");
    ASSERT_TRUE(sand && splash);
    // Only entries equal to 1 count as sand here, and the same goes for splash below; a grid that
    // exists but holds no 1 fails.
    EXPECT_NE(std::count(sand->begin(), sand->end(), 1), 0);
    EXPECT_NE(std::count(splash->begin(), splash->end(), 1), 0);
}

} // namespace
