// The older world chart and world map tables against hand-made copies, and the world screen run headless:
// walks over open points, the go button's unlocks and energy, and the profile answer.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "legacy/LegacyTemplates.h"
#include "legacy/explore/ExploreScreenController.h"
#include "legacy/net/Server.h"
#include "legacy/screens/PLinkerController.h"
#include "legacy/state/Core.h"
#include "legacy/world/ProfileBox.h"
#include "legacy/world/WorldMapController.h"
#include "legacy/world/WorldMapData.h"
#include "legacy/world/WorldScreenController.h"
#include "tests/legacy/LegacyStateFixture.h"
#include "tests/legacy/LegacyTaps.h"
#include "tests/support/TranscriptionFile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// A routes cell "0-1>1;3>3": destination -> next point.
std::map<int, int> TranscribedRoutes(const std::string& cell) {
    // Every id before the '>' of a group gets the same next point, so one group fills several
    // entries. Groups are read left to right and assignment overwrites, so a later group wins for
    // an id named twice. The next point is parsed inside the inner loop, so a group with no ids
    // parses nothing.
    std::map<int, int> routes;
    for (const std::string& group : SplitCells(cell, ';')) {
        const std::size_t arrow = group.find('>');
        for (int destination : TranscribedIds(group.substr(0, arrow))) {
            routes[destination] = std::stoi(group.substr(arrow + 1));
        }
    }
    return routes;
}

// A lone "-" is the cell for no names. It becomes an empty list, so that it compares equal to a
// point with no creatures and not to a list holding one dash.
std::vector<std::string> Names(const std::string& cell) {
    return cell == "-" ? std::vector<std::string>{} : SplitCells(cell, ',');
}

// Drives the chart through Core's static tables. SetUp empties them before each test, StartWorld
// fills them for map 0, and Walk plays a route frame by frame.
class LegacyWorldTest : public LegacyStateFixture {
protected:
    void SetUp() override {
        LegacyStateFixture::SetUp();
        LegacyTemplates::Register();
        // An empty builder is enough for tests that only ask which scene is active. A test that
        // needs the real explore screen registers it over this one.
        engine::SceneManager::RegisterScene("ExploreScreen", [] {});
        Server::gameServerIP = "127.0.0.1:9"; // nothing answers: the screen's own request goes unanswered
        // Both tables must lack map 0 here: the tests that load the chart without StartWorld rely
        // on the screen making them itself.
        Core::unlockedWorldMapPoints.clear();
        Core::tentativeWorldMapPoints.clear();
        Core::currentMapID = 0;
        Core::lastVisitedWorldPoint = 0;
        Core::SetEnergy(10);
    }
    void TearDown() override {
        Server::ClearRequests();
        LegacyStateFixture::TearDown();
    }

    // Core is filled before the scene loads, because the screen takes its starting point and open
    // points from there. Each call loads the scene again, so use the reference only until the next
    // load.
    WorldScreenController& StartWorld(int at, std::vector<int> unlocked, std::vector<int> tentative) {
        Core::lastVisitedWorldPoint = at;
        Core::unlockedWorldMapPoints[0] = std::move(unlocked);
        Core::tentativeWorldMapPoints[0] = std::move(tentative);
        LoadScene(WorldScreenController::kScene);
        RunFrames(1);
        return *engine::GameObject::Find("WorldScreen")->GetComponent<WorldScreenController>();
    }
    // Calls the screen's handler directly with the point's own button, so the result does not
    // depend on where the point lies on the screen or whether a tap would hit it.
    static void Press(WorldScreenController& world, int point) {
        world.spriteButtonPressed(*world.buttons[point]->gameObject().GetComponent<SpriteButton>());
    }
    // Presses `point` and records the point the marker rests on after every arrival, until it stops.
    std::vector<int> Walk(WorldScreenController& world, int point) {
        // The starting point is not recorded, and a refused press leaves movingPlayer false, so
        // the list stays empty. The limit of 600 frames turns a marker that never arrives into a
        // failed comparison instead of an endless loop.
        std::vector<int> visited;
        Press(world, point);
        for (int frames = 0; world.movingPlayer && frames < 600; ++frames) {
            const int before = world.currentButtonIndex;
            RunFrames(1);
            if (world.currentButtonIndex != before) {
                visited.push_back(world.currentButtonIndex);
            }
        }
        return visited;
    }
};

TEST_F(LegacyWorldTest, ChartMatchesItsTranscription) {
    WorldScreenController& world = StartWorld(0, {}, {});
    // The rows below index this vector without a range check, so a wrong count has to end the test
    // here.
    ASSERT_EQ(world.buttons.size(), 11u);
    for (const TranscriptionRow& row : ReadTranscription("legacy-world-chart.tsv")) {
        const WorldButton& point = *world.buttons[std::stoi(row.cells[0])];
        EXPECT_EQ(point.routes, TranscribedRoutes(row.cells[1])) << row.text();
        EXPECT_EQ(point.neighbors, TranscribedIds(row.cells[2])) << row.text();
        // A point with no creature list and a point with an empty one count as the same, since the
        // table writes both as "-".
        EXPECT_EQ(point.velklingHere.value_or(std::vector<std::string>{}), Names(row.cells[3])) << row.text();
    }
}

TEST_F(LegacyWorldTest, WorldMapMatchesItsTranscription) {
    // An id without a table must give null, not an empty table, so callers can tell a missing map
    // from one without waypoints.
    EXPECT_EQ(WorldMapData::GetWaypoints(7), nullptr);
    WorldMapData::Load();
    const WorldMapData::Waypoints* waypoints = WorldMapData::GetWaypoints(0);
    ASSERT_NE(waypoints, nullptr);
    const std::vector<TranscriptionRow> rows = ReadTranscription("legacy-world-map.tsv");
    // Equal sizes together with the at() lookups catch differences both ways: a row without a
    // waypoint throws, and a waypoint without a row changes the count.
    ASSERT_EQ(waypoints->size(), rows.size());
    for (const TranscriptionRow& row : rows) {
        const WorldMapWaypoint& waypoint = waypoints->at(std::stoi(row.cells[0]));
        EXPECT_EQ(waypoint.neighbours, TranscribedIds(row.cells[1])) << row.text();
        EXPECT_EQ(waypoint.routes, TranscribedRoutes(row.cells[2])) << row.text();
        EXPECT_EQ(waypoint.coinPrice, std::stoi(row.cells[3])) << row.text();
        EXPECT_EQ(waypoint.unlocked, row.cells[4] == "yes") << row.text();
        // Both sides must agree on whether there is a node before its fields are compared. When
        // both say there is none, the block below is skipped.
        ASSERT_EQ(waypoint.mapNode != nullptr, row.cells[5] != "-") << row.text();
        if (waypoint.mapNode) {
            EXPECT_EQ(waypoint.mapNode->mapName, row.cells[5]) << row.text();
            const std::vector<int> entry = TranscribedIds(row.cells[6]);
            EXPECT_EQ(waypoint.mapNode->visitEntry[0], entry[0]) << row.text();
            EXPECT_EQ(waypoint.mapNode->visitEntry[1], entry[1]) << row.text();
            EXPECT_EQ(waypoint.mapNode->visitDirection, row.cells[7]) << row.text();
            EXPECT_EQ(waypoint.mapNode->possibleMonsters, Names(row.cells[8])) << row.text();
        }
    }
}

TEST_F(LegacyWorldTest, RouteStringsThatAreNotThreeIntegersAreSkipped) {
    // A string reads as first destination, last destination, next point, with both ends included.
    // "1,3,1" sends 1, 2 and 3 to point 1, then "2,2,9" replaces the entry of 2 with 9. The next
    // three fail on a letter, a missing field and a trailing comma. The last has three integers
    // but spans two billion destinations, and it must add nothing either.
    const WorldMapWaypoint waypoint(0, {}, {"1,3,1", "2,2,9", "x,4,1", "1,2", "5,6,7,", "0,2000000000,1"}, 0, true,
                                    nullptr);
    EXPECT_EQ(waypoint.routes, (std::map<int, int>{{1, 1}, {2, 9}, {3, 1}}));
}

TEST_F(LegacyWorldTest, MarkerWalksOnlyOverOpenPoints) {
    // From 0 with nothing open, the first hop towards 5 (point 1) is closed: nothing moves.
    WorldScreenController& closed = StartWorld(0, {}, {});
    EXPECT_TRUE(Walk(closed, 5).empty());
    EXPECT_FALSE(closed.movingPlayer);

    // From 4 to 9 over open points, 16 units per axis per frame.
    WorldScreenController& world = StartWorld(4, {3, 5, 6}, {7, 8, 9});
    const engine::Vector3 start = world.player->transform().localPosition();
    Press(world, 9);
    // Exactly one frame runs between the two position readings, so their difference is the length
    // of a single step.
    RunFrames(1);
    const engine::Vector3 step = world.player->transform().localPosition();
    EXPECT_FLOAT_EQ(std::abs(step.x - start.x), 16.0f);
    EXPECT_FLOAT_EQ(std::abs(step.y - start.y), 16.0f);
    std::vector<int> visited;
    // The same loop as in Walk, written out because the press and the first frame were already
    // spent on measuring the step.
    for (int frames = 0; world.movingPlayer && frames < 600; ++frames) {
        const int before = world.currentButtonIndex;
        RunFrames(1);
        if (world.currentButtonIndex != before) {
            visited.push_back(world.currentButtonIndex);
        }
    }
    // The marker follows the routes table and not the numbering: from 4 it goes through 3 before
    // it reaches 5.
    EXPECT_EQ(visited, (std::vector<int>{3, 5, 6, 7, 8, 9}));
    // Compared exactly, without a tolerance: the marker has to end on the point itself, not up to
    // one step of 16 units beside it.
    EXPECT_EQ(world.player->transform().localPosition().x, world.buttons[9]->transform().localPosition().x);
    EXPECT_TRUE(world.goButton->activeSelf());

    // The walk stops short of the first closed hop.
    WorldScreenController& partial = StartWorld(4, {3, 5}, {});
    // Point 6 is closed here, so the marker rests on 5 although 9 was pressed. Each hop is tested
    // on the way, and the open part of the route is still walked.
    EXPECT_EQ(Walk(partial, 9), (std::vector<int>{3, 5}));
}

// The menu device opened from the chart closes with its own cancel, and the chart takes presses again.
TEST_F(LegacyWorldTest, TheMenuDeviceClosesWithItsCancel) {
    WorldScreenController& world = StartWorld(4, {3, 5}, {});
    world.PLinkerButtonPressed();
    ASSERT_TRUE(world.pLinkerMenu);
    world.pLinkerMenu->GetComponent<PLinkerController>()->CancelPressed();
    // The device is still there when CancelPressed returns as far as this test assumes; the frame
    // lets its removal take effect before the pointer is tested.
    RunFrames(1);
    EXPECT_FALSE(world.pLinkerMenu) << "the chart's device is gone";
    // Point 5 is reachable from 4 through the open point 3, so a press that moves nothing can only
    // mean the chart is still ignoring presses.
    Press(world, 5);
    RunFrames(1);
    EXPECT_TRUE(world.movingPlayer) << "the chart takes presses again";
}

TEST_F(LegacyWorldTest, GoUnlocksThePointAndExploresForOneEnergy) {
    // Point 2 is tentative: the marker may stand on it and the go button shows, but it counts as
    // unlocked only after the first go.
    WorldScreenController& world = StartWorld(2, {}, {2});
    ASSERT_TRUE(world.goButton->activeSelf());
    // With no energy the go does only its first half. This separates the unlock, which is free,
    // from the exploring, which costs one.
    Core::SetEnergy(0);
    world.spriteButtonPressed(*world.goButton->GetComponent<SpriteButton>());
    RunFrames(1);
    // The go moves 2 from the tentative list to the unlocked one, and points 1 and 3 become
    // tentative in its place, which opens the next hops.
    EXPECT_EQ(Core::unlockedWorldMapPoints[0], (std::vector<int>{2}));
    EXPECT_EQ(Core::tentativeWorldMapPoints[0], (std::vector<int>{1, 3}));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), WorldScreenController::kScene) << "no energy: no exploring";
    EXPECT_EQ(Core::lastVisitedWorldPoint, 2);

    Core::SetEnergy(3);
    world.spriteButtonPressed(*world.goButton->GetComponent<SpriteButton>());
    // Energy and the creature list are checked before a frame runs, because the handler sets them
    // at once, while the active scene is checked only after the next frame. Energy goes from 3 to
    // 2.
    EXPECT_EQ(Core::GetEnergy(), 2);
    EXPECT_EQ(Core::monstersInCurrentPoint, (std::vector<std::string>{"MOLOTAIL", "MONEXUS"}));
    EXPECT_EQ(Core::tentativeWorldMapPoints[0], (std::vector<int>{1, 3})) << "a second go adds nothing";
    RunFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "ExploreScreen");
}

// A tap at the middle of the object named `name` (the first found), as the player sees it.
void TapNamed(engine::ScriptedInput& input, int frame, const char* name) {
    // The tap is only scripted for the given frame, so nothing happens until the caller runs
    // frames up to it. A failed ASSERT_NE leaves this helper but not the calling test, which goes
    // on to its own next check.
    engine::GameObject* object = engine::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    input.Tap(frame, ScreenCentreOf(*object));
}

TEST_F(LegacyWorldTest, FromANewWorldAPlayerWalksToTheFirstRegionExploresAndMeetsACreature) {
    // Replaces the empty explore scene from SetUp with the real one, as this test plays on inside
    // it. The battle stays an empty scene because only its name and the enemy party are checked.
    ExploreScreenController::Register();
    engine::SceneManager::RegisterScene("BattleScreen", [] {});
    // Loaded without StartWorld: Core's tables are empty, so the open point 1 comes from the new
    // world the screen makes itself.
    LoadScene(WorldScreenController::kScene);
    RunFrames(1);
    WorldScreenController& world = *engine::GameObject::Find("WorldScreen")->GetComponent<WorldScreenController>();
    EXPECT_FALSE(world.goButton->activeSelf()) << "the start has nothing to explore";
    TapNamed(input(), frame() + 1, "1");
    RunFrames(2);
    ASSERT_TRUE(world.movingPlayer) << "point 1 is open";
    for (int frames = 0; world.movingPlayer && frames < 600; ++frames) {
        RunFrames(1);
    }
    ASSERT_EQ(world.currentButtonIndex, 1);
    ASSERT_TRUE(world.goButton->activeSelf());
    TapNamed(input(), frame() + 1, "GoButton");
    RunFrames(3);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), ExploreScreenController::kScene);
    const engine::GameObject* floor = engine::GameObject::Find("Floor");
    ASSERT_NE(floor, nullptr);
    // The pointer goes down and is never lifted, so the player keeps walking until a creature
    // appears. The loop allows 600 frames for that meeting.
    input().PointerDown(frame() + 1, ScreenCentreOf(*floor));
    for (int frames = 0; engine::SceneManager::ActiveSceneName() != "BattleScreen" && frames < 60 * 10; ++frames) {
        RunFrames(1);
    }
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "BattleScreen") << "walking meets a creature";
    // The party pointer and its size are both tested first, because units[0] is read below.
    ASSERT_TRUE(Core::battleEnemyParty && !Core::battleEnemyParty->units.empty());
    // The walk ended on point 1, so the creature met has to be one of that point's species.
    const auto& here = WorldScreenController::SpeciesAt(1);
    EXPECT_NE(std::find(here.begin(), here.end(), Core::battleEnemyParty->units[0]->name), here.end());
}

// A new game after exploring in the same run does not inherit the old game's world.
TEST_F(LegacyWorldTest, ANewGameStartsAtPointZeroOfANewWorld) {
    // Fills Core with a world well under way. Its tables are static and outlive the scene, so only
    // newGame can clear them before the second load.
    WorldScreenController& played = StartWorld(3, {1, 2, 3}, {4, 5});
    ASSERT_TRUE(played.goButton->activeSelf());
    Core::newGame();
    LoadScene(WorldScreenController::kScene);
    RunFrames(1);
    const auto& world = *engine::GameObject::Find("WorldScreen")->GetComponent<WorldScreenController>();
    EXPECT_EQ(world.currentButtonIndex, 0);
    EXPECT_FALSE(world.goButton->activeSelf());
    EXPECT_EQ(Core::unlockedWorldMapPoints[0], std::vector<int>{});
    EXPECT_EQ(Core::tentativeWorldMapPoints[0], std::vector<int>{1}) << "the new world opens its first route";
}

TEST_F(LegacyWorldTest, TheExploreSceneOnItsOwnListsTheFirstRegion) {
    ExploreScreenController::Register();
    // With no creatures handed over by the chart, the explore screen has to fall back on the list
    // of the first region.
    Core::monstersInCurrentPoint.clear();
    LoadScene(ExploreScreenController::kScene);
    RunFrames(1);
    const auto* explore = engine::GameObject::Find("ExploreScreen")->GetComponent<ExploreScreenController>();
    EXPECT_EQ(explore->monstersHere, WorldScreenController::SpeciesAt(WorldScreenController::kFirstRegion));
    // Two empty lists would also pass the comparison above, so the region's list must hold
    // something.
    EXPECT_FALSE(explore->monstersHere.empty());
}

// The chart's menu device and its header's wheel and store open and close by taps.
TEST_F(LegacyWorldTest, TheDeviceTheWheelAndTheStoreOpenAndCloseFromTheChart) {
    WorldScreenController& world = StartWorld(4, {3, 5}, {});
    TapNamed(input(), frame() + 1, "PLinkerButton");
    RunFrames(2);
    ASSERT_TRUE(world.pLinkerMenu) << "the device opened";
    TapNamed(input(), frame() + 1, "CancelButton");
    RunFrames(2);
    // The pointer turns false once the object is destroyed, so this shows the device is gone and
    // not just hidden.
    EXPECT_FALSE(world.pLinkerMenu) << "and closed";

    TapNamed(input(), frame() + 1, "WheelButton");
    RunFrames(2);
    ASSERT_TRUE(engine::GameObject::Find(ProfileBox::kWheelTemplate)) << "the egg wheel opened";
    EXPECT_FALSE(world.gameObject().activeSelf()) << "over the chart";
    // TapNamed takes the first object with the name, and the store further down has an "Exit" too.
    // The wheel must therefore be gone before the store opens, or the later tap could reach the
    // wrong one.
    TapNamed(input(), frame() + 1, "Exit");
    RunFrames(2);
    EXPECT_FALSE(engine::GameObject::Find(ProfileBox::kWheelTemplate));
    // An assertion that ends the test, since the store button tapped next belongs to the chart and
    // cannot be reached while the chart is off.
    ASSERT_TRUE(world.gameObject().activeSelf()) << "the chart is back";

    TapNamed(input(), frame() + 1, "StoreButton");
    RunFrames(2);
    ASSERT_TRUE(engine::GameObject::Find(ProfileBox::kStoreTemplate)) << "the premium store opened";
    TapNamed(input(), frame() + 1, "Exit");
    RunFrames(2);
    EXPECT_FALSE(engine::GameObject::Find(ProfileBox::kStoreTemplate));
    EXPECT_TRUE(world.gameObject().activeSelf());
}

TEST_F(LegacyWorldTest, WorldTablesAreMadeOnFirstVisit) {
    Core::lastVisitedWorldPoint = 0;
    LoadScene(WorldScreenController::kScene);
    RunFrames(1);
    // Asked with contains(), because reading the entry with [0] would create it in a standard map
    // and hide that the screen never made it.
    EXPECT_TRUE(Core::unlockedWorldMapPoints.contains(0));
    EXPECT_TRUE(Core::tentativeWorldMapPoints.contains(0));
    const auto* world = engine::GameObject::Find("WorldScreen")->GetComponent<WorldScreenController>();
    EXPECT_FALSE(world->goButton->activeSelf()) << "point 0 has nothing to explore";
}

TEST_F(LegacyWorldTest, OnlyAFoundProfileWithFiveWholeLinesChangesTheCounters) {
    // Each refused case breaks one condition: four lines instead of five, a first word other than
    // FOUND, no lines at all, and "12O" with a letter O where a number belongs. The last also
    // shows that nothing is taken in part, since the name before the bad number is refused with
    // it.
    const struct {
        std::vector<std::string> lines;
        bool taken;
    } cases[] = {
        {{"FOUND", "Tarn", "120", "4", "7"}, true},     {{"FOUND", "Tarn", "120", "4"}, false},
        {{"NOTFOUND", "Tarn", "120", "4", "7"}, false}, {{}, false},
        {{"FOUND", "Tarn", "12O", "4", "7"}, false},
    };
    for (const auto& c : cases) {
        // Core's values are static, so each case puts them back. This comes before StartWorld so
        // that the header starts out showing 1 diamond.
        Core::playerName = "Before";
        Core::SetDiamonds(1);
        Core::SetGoldenEggs(1);
        Core::SetSilverEggs(1);
        WorldScreenController& world = StartWorld(0, {}, {});
        ASSERT_TRUE(world.askingForPlayerProfile);
        world.ResponseReceived(c.lines);
        // The empty answer has no first line to name, so it gets a label of its own.
        const std::string what = c.lines.empty() ? "(empty)" : c.lines[0] + " x" + std::to_string(c.lines.size());
        EXPECT_EQ(Core::playerName, c.taken ? "Tarn" : "Before") << what;
        EXPECT_EQ(Core::GetDiamonds(), c.taken ? 120 : 1) << what;
        EXPECT_EQ(Core::GetSilverEggs(), c.taken ? 7 : 1) << what;
        EXPECT_EQ(world.profileBox->diamondsLabel->text(), c.taken ? "120" : "1") << what;
        // Only the first answer counts.
        world.ResponseReceived({"FOUND", "Later", "9", "9", "9"});
        EXPECT_NE(Core::playerName, "Later") << what;
    }
}

} // namespace

namespace {

// Runs the world map with its waypoint table loaded again for each test, because unlocking writes
// into that shared table. The containers are cleared on both sides so that no open box or device
// passes from one test to another.
class LegacyWorldMapTest : public LegacyStateFixture {
protected:
    void SetUp() override {
        LegacyStateFixture::SetUp();
        LegacyTemplates::Register();
        engine::SceneManager::RegisterScene("FieldScreen", [] {});
        Core::ClearContainers();
        WorldMapData::Load();
    }
    void TearDown() override {
        Core::ClearContainers();
        LegacyStateFixture::TearDown();
    }

    WorldMapController& StartMap(int at) {
        // The scene is built at the end of the loading frame and starts the frame after: the starting
        // waypoint is set on the component in between, as the scene's own value would be.
        LoadScene(WorldMapController::kScene);
        auto& map = *engine::GameObject::Find("WorldMap")->GetComponent<WorldMapController>();
        map.currentWaypointIndex = at;
        RunFrames(1);
        return map;
    }
    // Hands the waypoint's object to the map and runs frames while the marker moves. It returns
    // when the status is anything else, so callers must check whether the map went idle or opened
    // the question. A tap that starts no walk runs no frame.
    void Tap(WorldMapController& map, int waypoint) {
        map.WaypointTapped(map.waypointObjects.at(waypoint).get());
        for (int frames = 0; map.status == WorldMapController::Status::MovingPlayer && frames < 600; ++frames) {
            RunFrames(1);
        }
    }
};

TEST_F(LegacyWorldMapTest, ALockedHopBeforeTheChosenWaypointStopsWithoutAQuestion) {
    WorldMapController& map = StartMap(1);
    // The route from 1 to 4 begins with the locked waypoint 2. Since 2 is not the one chosen, the
    // walk ends at once and no price is asked.
    Tap(map, 4);
    EXPECT_EQ(map.status, WorldMapController::Status::Idle);
    EXPECT_EQ(map.currentWaypointIndex, 1);
    EXPECT_FALSE(map.unlockBox->activeSelf());

    // The same locked waypoint, now chosen itself, does bring up the question, with its price of
    // 20 in the label.
    Tap(map, 2);
    EXPECT_EQ(map.status, WorldMapController::Status::ShowingUnlockWindow);
    ASSERT_TRUE(map.unlockBox->activeSelf());
    EXPECT_NE(map.unlockBoxLabel->text().find("[FFFF00]20[-]"), std::string::npos) << map.unlockBoxLabel->text();
}

TEST_F(LegacyWorldMapTest, UnlockingNeedsThePriceAndExactlyThePriceIsEnough) {
    WorldMapController& map = StartMap(1);
    ASSERT_NE(map.waypointObjects.at(2)->transform().Find("LOCK"), nullptr);
    Tap(map, 2);
    // One less than the price of 20, set after the question is open, so the gold must be read when
    // YES is pressed and not when the box appeared.
    Core::SetGold(19);
    // Copied now because the refusal writes over the same label.
    const std::string question = map.unlockBoxLabel->text();
    // YES tapped as a player taps it: one gold short, the box stays and says so.
    input().Tap(frame() + 1, ScreenCentreOf(map.unlockBox->transform().Find("Yes")->gameObject()));
    RunFrames(2);
    EXPECT_EQ(map.status, WorldMapController::Status::ShowingUnlockWindow) << "the question stays open";
    EXPECT_EQ(Core::GetGold(), 19);
    EXPECT_NE(map.unlockBoxLabel->text(), question);
    EXPECT_NE(map.unlockBoxLabel->text().find("[FFFF00]19[-]"), std::string::npos) << map.unlockBoxLabel->text();
    Core::SetGold(20);
    map.UnlockYesButtonPressed();
    RunFrames(1);
    EXPECT_EQ(Core::GetGold(), 0);
    // The unlock has to reach the shared table as well as the picture, where the LOCK child is
    // removed.
    EXPECT_TRUE(WorldMapData::GetWaypoints(0)->at(2).unlocked);
    EXPECT_EQ(map.waypointObjects.at(2)->transform().Find("LOCK"), nullptr);
    EXPECT_FALSE(map.unlockBox->activeSelf());
    EXPECT_EQ(map.currentWaypointIndex, 1) << "the marker does not walk on by itself";

    // The same tap that asked for gold before now walks, because the waypoint is open.
    Tap(map, 2);
    EXPECT_EQ(map.currentWaypointIndex, 2);
    RunFrames(1);
    ASSERT_TRUE(map.enterButton->activeSelf());
    map.EnterButtonPressed();
    RunFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "FieldScreen");
    // Entering the field must leave no container behind on the static stack, which outlives the
    // scene.
    EXPECT_TRUE(Core::containerStack.empty());
}

// The menu device opened from the world map closes with its own cancel, and the map is usable again.
TEST_F(LegacyWorldMapTest, TheMenuDeviceClosesWithItsCancel) {
    WorldMapController& map = StartMap(1);
    map.PLinkerButtonPressed();
    ASSERT_TRUE(map.pLinkerMenu);
    map.pLinkerMenu->GetComponent<PLinkerController>()->CancelPressed();
    RunFrames(1);
    EXPECT_FALSE(map.pLinkerMenu) << "the map's device is gone";
    EXPECT_EQ(map.status, WorldMapController::Status::Idle);
}

TEST_F(LegacyWorldMapTest, EnterNeverShowsOnTheEnds) {
    // Waypoints 0 and 6 offer nothing to enter. Waypoint 1 is checked afterwards to show that the
    // button does appear elsewhere.
    for (int waypoint : {0, 6}) {
        WorldMapController& map = StartMap(waypoint);
        RunFrames(1);
        EXPECT_FALSE(map.enterButton->activeSelf()) << waypoint;
    }
    WorldMapController& map = StartMap(1);
    RunFrames(1);
    EXPECT_TRUE(map.enterButton->activeSelf());
}

} // namespace
