// Map folders drawn in ASCII, compiled by the map tool and loaded by the real map scene.
#include "battle/VelkGameOver.h"
#include "core/storage/MobileSavingUtility.h"
#include "engine/core/World.h"
#include "overworld/field/VelkGrass.h"
#include "tests/overworld/MapWorld.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

// The tests write small map folders, start the map scene on them and read back the grids, events,
// player and save it built. Each test draws its maps first, then enters through StartOn, or
// through a save of its own placed in VelkSaveData::current before LoadScene; later loads mostly
// go through TransferToMap. Source rows run from the top down while tile y runs from the bottom
// up, so on the 12-row maps file row r is tile y = 11 - r. State passes between steps through the
// static save fields, the autosave block flag and the log.
constexpr int kFixtureMap = 9001;
constexpr int kOtherFixtureMap = 9002;

// One event of a single ACTION page at (x, y).
std::string Event(int x, int y) {
    // Gives only the event's JSON object; the caller adds the id as its key. Since the ids are
    // written by hand, a test decides their order in the document. The name is the fixed text
    // "npc", which the off-map test replaces to add shifts.
    return R"({"X": )" + std::to_string(x) + R"(, "Y": )" + std::to_string(y) +
           R"(, "NAME": "npc", "PAGES": [{"BODY": "FILLERS/1/1", "TRIGGER": "ACTION", "VISIBLE": true}]})";
}

class MapLoadingTest : public MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        // As the game starts: the Android flag on and the save file in use.
        VelkSaveData::android = true;
        MobileSavingUtility::MigrateAndroidSaveDataToWrittenFileIfNeeded();
    }
};

TEST_F(MapLoadingTest, GridsGrassAndEventsLoadAsDrawn) {
    // Only the top-left tile is free; one grass tile at file row 1, column 1; sand and shallow water below.
    std::vector<std::string> rows(12, std::string(21, 'X'));
    // File row 0 is tile y = 11, so this frees collisions[0][11], where -1 means free and 0
    // blocked. Its neighbour at column 1 stays blocked.
    rows[0][0] = '.';
    rows[1][1] = 'g';
    rows[10] = std::string(21, 's');
    rows[11] = std::string(21, '~');
    // File row 6 is tile y = 11 - 6 = 5, so this frees (10, 5), the tile the save below starts the
    // player on.
    rows[6][10] = '.';
    DrawMap(kFixtureMap, Source21x12(rows),
            "{\"7\": " + Event(1, 1) + ", \"5\": " + Event(2, 1) + ", \"2\": " + Event(3, 1) +
                ", \"10\": " + Event(4, 1) + "}");
    // The save is built by hand because event 5 has to be killed in it before the scene loads: the
    // load reads both the player's place and the refused events from the current save.
    auto save = std::make_shared<VelkSaveData>();
    save->KillEventPermanently(kFixtureMap, 5);
    save->mapID = kFixtureMap;
    save->playerX = 10;
    save->playerY = 5;
    VelkSaveData::current = save;
    LoadScene(VelkMap::kSceneName);
    RunFrames(1);

    EXPECT_EQ(map().collisions.size(), 21u);
    EXPECT_EQ(map().collisions[0].size(), 12u);
    EXPECT_EQ(map().collisions[0][11], -1);
    EXPECT_EQ(map().collisions[1][11], 0);
    EXPECT_EQ(map().collisions[0][10], 0);
    EXPECT_EQ(map().collisions[10][5], -1);

    // The grass drawn at file row 1, column 1 is looked up by tile, y = 11 - 1 = 10, while its
    // mapY keeps the file row, 1.
    VelkGrass* grass = map().GrassAt(1, 10);
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(map().grasses.size(), 1u);
    EXPECT_EQ(grass->mapX, 1);
    EXPECT_EQ(grass->mapY, 1);
    ASSERT_TRUE(grass->obj);
    // Positions count from the centre of the 1344 x 768 map: x is 64 * 1 + 32 - 672 = -576, the
    // middle of the column, and y is 64 * 10 - 384 = 256, the bottom edge of tile row 10.
    EXPECT_EQ(grass->obj->transform().localPosition().x, -576);
    EXPECT_EQ(grass->obj->transform().localPosition().y, 256);
    ASSERT_EQ(map().grassessByRegion[1].size(), 1u);
    EXPECT_EQ(map().grassessByRegion[1].front(), grass);

    // Sand and splash grids keep the file's rows: row 0 is the top.
    EXPECT_EQ(map().sands[4][10], 1);
    EXPECT_EQ(map().sands[4][11], 0);
    EXPECT_EQ(map().splashes[4][11], 1);

    // Document order, the refused event left out, then the player.
    EXPECT_EQ(map().events.Ids(), (std::vector<int>{7, 2, 10, 0}));
    EXPECT_EQ(map().eventForID(5), nullptr);
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->x, 10);
    EXPECT_EQ(player()->y, 5);
}

TEST_F(MapLoadingTest, EventsOffTheMapAreDroppedWithALogLineEach) {
    DrawMap(kFixtureMap, Source21x12());
    // Event 9 stands at the corner by its name's shifts; event 8 is moved off by them.
    std::string shifted = Event(1, 1);
    // The 5 characters replaced are npc with its two quotes. The shifts take event 9 from (1, 1)
    // to (0, 0), which is still on the map.
    shifted.replace(shifted.find("\"npc\""), 5, "\"npc *down *left\"");
    std::string pushedOff = Event(0, 0);
    pushedOff.replace(pushedOff.find("\"npc\""), 5, "\"npc *down\"");
    // Valid tiles are x 0 to 20 and y 0 to 11. Events 3, 4 and 5 stand one step outside an edge,
    // event 6 on the far corner that must stay, and events 1 and 2 at the integer limits, where
    // arithmetic on the place before the range check could overflow.
    WriteMapFile(kFixtureMap, "EVENTS",
                 "{\"1\": " + Event(3, INT32_MIN) + ", \"2\": " + Event(INT32_MAX, 2) + ", \"3\": " + Event(21, 0) +
                     ", \"4\": " + Event(0, 12) + ", \"5\": " + Event(-1, 5) + ", \"6\": " + Event(20, 11) +
                     ", \"8\": " + pushedOff + ", \"9\": " + shifted + "}");
    StartOn(kFixtureMap, 10, 5);
    // Walks the events that are left, so a dropped one still held by the map would show up here.
    map().UpdateEventDepths();

    EXPECT_EQ(map().events.Ids(), (std::vector<int>{6, 9, 0}));
    ASSERT_NE(map().eventForID(9), nullptr);
    EXPECT_EQ(map().eventForID(9)->x, 0);
    EXPECT_EQ(map().eventForID(9)->y, 0);
    for (const char* line : {"event 1 stands at (3, -2147483648), off the map; dropped",
                             "event 2 stands at (2147483647, 2), off the map; dropped", "event 3 stands at (21, 0)",
                             "event 4 stands at (0, 12)", "event 5 stands at (-1, 5)", "event 8 stands at (0, -1)"}) {
        EXPECT_TRUE(log_.Contains(line)) << line;
    }
}

TEST_F(MapLoadingTest, EveryLoadTakesTheQualityFromTheLowFrameRateSetting) {
    DrawMap(kFixtureMap, Source21x12());
    StartOn(kFixtureMap, 3, 3);
    for (const bool low : {true, false, true}) {
        VelkSaveData::current->settingsLowFPS = low;
        // Set to the opposite of the expected value before each load, so the check passes only if
        // LoadMap itself writes the flag.
        VelkSaveData::ultraLowQuality = !low;
        map().LoadMap(kFixtureMap);
        EXPECT_EQ(VelkSaveData::ultraLowQuality, low);
    }
    // The flag is static and would otherwise carry over into the next test.
    VelkSaveData::ultraLowQuality = false;
}

// The map is 63 columns wide, three times the usual 21. Rock fills the last column, so a load that
// stopped early or mixed up the row width would miss it.
TEST_F(MapLoadingTest, WideMapFillsEveryColumnAndKeepsTheGrassGridSmall) {
    std::string text = "size 63 12\nlegend\n. grass\nX rock\ng tallgrass grass=8 region=1\nground\n";
    for (int r = 0; r < 12; ++r) {
        std::string row(63, '.');
        row[62] = 'X';
        if (r == 11) {
            row[20] = 'g';
        }
        text += row + "\n";
    }
    // Id 176 is used because the load takes this map's size from its picture: 63 * 64 = 4032 wide
    // and 12 * 64 = 768 high.
    DrawMap(176, text);
    StartOn(176, 30, 5);

    ASSERT_EQ(map().collisions.size(), 63u);
    for (int y = 0; y < 12; ++y) {
        EXPECT_EQ(map().collisions[62][static_cast<std::size_t>(y)], 0);
        EXPECT_EQ(map().collisions[61][static_cast<std::size_t>(y)], -1);
    }
    // The grass grid keeps 21 columns even here. The one tall grass tile stands at column 20, the
    // last that fits, in file row 11, which is y = 0.
    EXPECT_EQ(map().grassTiles.size(), 21u);
    EXPECT_NE(map().GrassAt(20, 0), nullptr);
    EXPECT_EQ(map().mapWidth, 63 * 64);
    EXPECT_EQ(map().mapHeight, 768);
}

TEST_F(MapLoadingTest, ExtraGridEntriesAreIgnoredWithOneLogLine) {
    DrawMap(kFixtureMap, Source21x12());
    std::string data = "{\"DATA\": [";
    // A 21 x 12 grid has 252 cells, so the first 252 entries are free and the 48 extra ones
    // blocked. An extra entry that reached the grid would turn a cell to 0.
    for (int i = 0; i < 300; ++i) {
        data += std::string(i ? "," : "") + (i < 252 ? "-1" : "0");
    }
    // Written after DrawMap so that it replaces the collision file the map tool made.
    WriteMapFile(kFixtureMap, "COLLISIONS", data + "]}");
    StartOn(kFixtureMap, 3, 3);
    EXPECT_EQ(map().collisions.size(), 21u);
    // This is the last cell read: file row 11, column 20, entry 11 * 21 + 20 = 251, right before
    // the extra entries begin.
    EXPECT_EQ(map().collisions[20][0], -1);
    EXPECT_TRUE(log_.Contains("COLLISIONS has 300 entries for 252 cells"));
}

TEST_F(MapLoadingTest, AutosavesOncePerLoadExceptTheMapsThatNeverSave) {
    DrawMap(kFixtureMap, Source21x12());
    StartOn(kFixtureMap, 3, 3);
    EXPECT_EQ(SavesWritten(), 1);

    for (int quiet : {1, 227, 233}) {
        DrawMap(quiet, Source21x12());
        // SavesWritten counts from the last clear of the log, so each case clears it just before
        // its transfer.
        log_.Clear();
        map().TransferToMap(quiet, 3, 3, "DOWN");
        EXPECT_EQ(SavesWritten(), 0) << "map " << quiet;
        // Twenty frames let the transfer's lock run out before the next case starts.
        RunFrames(20);
    }
    // Map 1 saves once story switch 1 is on.
    VelkSaveData::current->SetGlobalSwitch(1, true);
    log_.Clear();
    map().TransferToMap(1, 3, 3, "DOWN");
    EXPECT_EQ(SavesWritten(), 1);

    // After a game-over checkpoint the next load skips its save, the one after saves again.
    RunFrames(20);
    VelkGameOver::BLOCK_NEXT_AUTOSAVE = true;
    log_.Clear();
    map().TransferToMap(kFixtureMap, 3, 3, "DOWN");
    EXPECT_EQ(SavesWritten(), 0);
    EXPECT_TRUE(log_.Contains("BLOCKED AUTOSAVE DUE TO GAMEOVER CHECKPOINT"));
    EXPECT_FALSE(VelkGameOver::BLOCK_NEXT_AUTOSAVE);
    RunFrames(20);
    map().TransferToMap(kFixtureMap, 3, 3, "DOWN");
    EXPECT_EQ(SavesWritten(), 1);

    // The checkpoint reloads the map scene: its first load is the one that skips the save.
    RunFrames(20);
    VelkGameOver::BLOCK_NEXT_AUTOSAVE = true;
    log_.Clear();
    // The transfer above left the current save on the fixture map, so the reloaded scene comes up
    // there without a new save.
    LoadScene(VelkMap::SceneName());
    RunFrames(1);
    EXPECT_EQ(map().mapID, kFixtureMap);
    EXPECT_EQ(SavesWritten(), 0);
    EXPECT_FALSE(VelkGameOver::BLOCK_NEXT_AUTOSAVE);

    // A load that never saves still uses the flag up, so the checkpoint cannot skip a later save.
    VelkGameOver::BLOCK_NEXT_AUTOSAVE = true;
    map().TransferToMap(227, 3, 3, "DOWN");
    EXPECT_FALSE(VelkGameOver::BLOCK_NEXT_AUTOSAVE);
    RunFrames(20);
    log_.Clear();
    map().TransferToMap(kFixtureMap, 3, 3, "DOWN");
    EXPECT_EQ(SavesWritten(), 1);
}

TEST_F(MapLoadingTest, TransferToTheSameMapBringsEventsBackOnTheirBestPages) {
    // Event 3 shows its second page once story switch 900 is on.
    const std::string twoPages = R"({"3": {"X": 5, "Y": 5, "NAME": "npc", "PAGES": [
        {"BODY": "FILLERS/1/1", "TRIGGER": "ACTION", "VISIBLE": true,
         "CONDITIONS": [{"TYPE": "SWITCH", "ID": 900, "VALUE": false}]},
        {"BODY": "FILLERS/2/1", "TRIGGER": "ACTION", "VISIBLE": true}]}})";
    DrawMap(kFixtureMap, Source21x12(), twoPages);
    StartOn(kFixtureMap, 3, 3);
    ASSERT_NE(map().eventForID(3), nullptr);
    // With switch 900 off the first page wins, although the second has no conditions and would
    // also fit.
    EXPECT_EQ(map().eventForID(3)->currentLoadedEventPageID, 0);

    VelkSaveData::current->SetGlobalSwitch(900, true);
    // The direction is given in lower case to show that the player stores it in capitals.
    map().TransferToMap(kFixtureMap, 8, 2, "left");
    ASSERT_NE(map().eventForID(3), nullptr);
    EXPECT_EQ(map().eventForID(3)->currentLoadedEventPageID, 1);
    EXPECT_EQ(map().eventForID(3)->bodyName, "FILLERS/2/1");
    EXPECT_EQ(player()->x, 8);
    EXPECT_EQ(player()->y, 2);
    EXPECT_EQ(player()->direction, "LEFT");
    EXPECT_TRUE(map().mapTransferInProgress);
    RunFrames(19);
    EXPECT_FALSE(map().mapTransferInProgress);
}

TEST_F(MapLoadingTest, TransferToAnotherMapAndARefusedOne) {
    DrawMap(kFixtureMap, Source21x12());
    // File row 10 is tile y = 11 - 10 = 1, the row the transfer below lands on.
    DrawMap(kOtherFixtureMap, Source21x12({"", "", "", "", "", "", "", "", "", "", ",,,,,,,,,,,,,,,,,,,,,"}),
            "{\"4\": " + Event(6, 6) + "}");
    StartOn(kFixtureMap, 3, 3);

    map().TransferToMap(kOtherFixtureMap, 12, 1, "UP");
    EXPECT_EQ(map().mapID, kOtherFixtureMap);
    EXPECT_EQ(VelkSaveData::current->mapID, kOtherFixtureMap);
    EXPECT_EQ(VelkSaveData::current->playerX, 12);
    EXPECT_NE(map().eventForID(4), nullptr);
    EXPECT_EQ(player()->direction, "UP");
    // The accepted transfer has to end first; otherwise its own lock would still be on when the
    // refused ones are checked for leaving none.
    RunFrames(20);

    // A folder that does not exist, and a tile outside the grid: both refused, nothing changes.
    for (const auto& [id, x, y] :
         {std::tuple{4242, 3, 3}, std::tuple{kFixtureMap, 21, 3}, std::tuple{kFixtureMap, 3, -1}}) {
        // Cleared for each case, so the word "refused" must come from this very call.
        log_.Clear();
        map().TransferToMap(id, x, y, "DOWN");
        EXPECT_EQ(map().mapID, kOtherFixtureMap);
        EXPECT_EQ(VelkSaveData::current->mapID, kOtherFixtureMap);
        EXPECT_EQ(VelkSaveData::current->playerX, 12);
        EXPECT_EQ(VelkSaveData::current->playerY, 1);
        EXPECT_NE(map().eventForID(4), nullptr);
        EXPECT_FALSE(map().mapTransferInProgress);
        EXPECT_TRUE(log_.Contains("refused"));
    }
}

TEST_F(MapLoadingTest, ASavedPlaceThatCannotBeBuiltStartsAtTheRespawnPoint) {
    DrawMap(kFixtureMap, Source21x12());
    auto save = std::make_shared<VelkSaveData>();
    // No folder is drawn for 4242, so the load falls back to the three respawn fields. It also
    // writes the map it really built into the save, which is checked at the end.
    save->mapID = 4242;
    save->lastRespawnMapID = kFixtureMap;
    save->lastRespawnX = 6;
    save->lastRespawnY = 7;
    VelkSaveData::current = save;
    LoadScene(VelkMap::kSceneName);
    RunFrames(1);
    EXPECT_EQ(map().mapID, kFixtureMap);
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->x, 6);
    EXPECT_EQ(player()->y, 7);
    EXPECT_EQ(save->mapID, kFixtureMap);
}

TEST_F(MapLoadingTest, OnlyTheLatestTransfersCompletionEndsTheLock) {
    DrawMap(kFixtureMap, Source21x12());
    StartOn(kFixtureMap, 3, 3);
    map().TransferToMap(kFixtureMap, 4, 4, "DOWN");
    RunFrames(10);
    // A lock lasts just under 20 frames. The first transfer would end it about frame 19, the
    // second, begun at frame 10, about frame 29; at frame 20 the lock must still hold and at frame
    // 30 be gone.
    map().TransferToMap(kFixtureMap, 5, 5, "DOWN");
    RunFrames(10); // the first completion fires here
    EXPECT_TRUE(map().mapTransferInProgress);
    EXPECT_FALSE(map().allowCameraUpdate);
    RunFrames(10);
    EXPECT_FALSE(map().mapTransferInProgress);
    EXPECT_TRUE(map().allowCameraUpdate);
}

TEST_F(MapLoadingTest, RoundTripsOverTallGrassLeaveNothingBehind) {
    // Tall grass along row y = 7 of both maps: the player steps into it and out again just before each
    // transfer, so the burst of leaves that leaving raises is still fading when the map is cleared.
    std::vector<std::string> rows(12, std::string(21, ','));
    // File row 4 is tile y = 11 - 4 = 7, one step above the row the player starts on.
    rows[4] = std::string(21, 'g');
    DrawMap(kFixtureMap, Source21x12(rows));
    CopyMap(kFixtureMap, kOtherFixtureMap);
    StartOn(kFixtureMap, 7, 6);
    const auto liveObjects = [] { return engine::World::Get().objects().size(); };
    std::size_t afterFirstTrip = 0;
    for (int trip = 0; trip < 40; ++trip) {
        for (int to : {kOtherFixtureMap, kFixtureMap}) {
            // Direction 8 steps up from y = 6 into the grass and 2 steps back down; 20 frames are
            // enough to finish each step.
            map().joystickMoved(8);
            RunFrames(20);
            ASSERT_EQ(player()->y, 7) << "trip " << trip;
            map().joystickMoved(2);
            RunFrames(20);
            ASSERT_EQ(player()->y, 6) << "trip " << trip;
            map().TransferToMap(to, 7, 6, "DOWN");
            RunFrames(30);
        }
        // The baseline is taken after one full trip, so objects made once and kept do not count.
        // One object leaked per transfer would add 39 * 2 = 78 by the end.
        if (trip == 0) {
            afterFirstTrip = liveObjects();
        }
    }
    EXPECT_EQ(liveObjects(), afterFirstTrip);
}

} // namespace
