// The first region as a player meets it, read from the built map folders: every place a door, a totem, a
// respawn point or a script leads to is built and has a way on, every totem wakes where it stands, grass is
// drawn where it acts, no battle of the region is out of reach of the party a player can have there, and
// everyone a player talks to can be walked up to.
#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/VelkEnemyParties.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Json.h"
#include "engine/resources/Resources.h"
#include "events/cutscenes/VelkTrainerOpening.h"
#include "events/script/ScriptKeywords.h"
#include "events/volleyball/VolleyballScene.h"
#include "overworld/map/MapGeometry.h"
#include "overworld/map/MapGridFile.h"
#include "overworld/tables/RespawnPoints.h"
#include "overworld/tables/Totems.h"
#include "overworld/tables/VelkGrassRegions.h"
#include "overworld/wardens/WardenRules.h"
#include "tests/overworld/BuiltMapFolders.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Folder(int map) {
    return BuiltMapFolder(map);
}

// Every command of an event, nested blocks included, with the map and event it belongs to.
struct Command {
    // The map and event are carried along for failure messages and for picking out one event's
    // commands from a map's list.
    int map = 0;
    std::string event;
    // Points into the documents held by events(), so a command is valid only while those stay
    // unchanged; after the suite's setup the tests only read them.
    const engine::Json* json = nullptr;

    std::string Type() const { return ScriptKeywords::Normalize((*json)["TYPE"].Value()); }
    // The NATIVE-CALL text split at its commas; empty for other commands.
    std::vector<std::string> Call() const {
        // The first part is the call's name and the rest are its arguments, so a BATTLE has its
        // party name at index 1. Callers check the size before indexing, since other commands give
        // an empty list.
        return Type() == "NATIVE-CALL" ? ScriptKeywords::Split(ScriptKeywords::Normalize((*json)["TEXT"].Value()))
                                       : std::vector<std::string>{};
    }
};

// Loads the tables and the built maps' events once for the suite, then answers questions about
// them through static helpers. The tests work on this data alone and run no game loop.
class RegionContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The roots have to be set before anything is read through Resources, including the EVENTS
        // texts below.
        engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
        SkillDatabase::load();
        VelkMonstersMetadata::Load();
        SkillTreeDatabase::load();
        // These two loaders return a value that tests true on failure, hence the ASSERT_FALSE; a
        // failure leaves setup early, before any map's events are read.
        ASSERT_FALSE(VelkGrassRegions::Load());
        ASSERT_FALSE(VelkEnemyParties::Load());
        RespawnPoints::Load();
        Totems::Load();
        // Numbers without an EVENTS text are skipped, so having a key in events() is what the
        // tests mean by a map being built.
        for (int map = 1; map < 1000; ++map) {
            if (const auto text = engine::Resources::Text(Folder(map) + "EVENTS")) {
                events()[map] = engine::Json::Parse(*text).value;
            }
        }
    }

    // The static local lives until the program ends, so the pointers that Command keeps into it
    // outlast each test.
    static std::map<int, engine::Json>& events() {
        static std::map<int, engine::Json> built;
        return built;
    }

    // Flattens a map's events into one list across all pages. Conditions are not evaluated, so
    // commands of both branches appear whatever the switches say. A map that is not built gives an
    // empty list.
    static std::vector<Command> Commands(int map) {
        std::vector<Command> found;
        const auto at = events().find(map);
        if (at == events().end()) {
            return found;
        }
        // Held in a std::function so that the lambda can call itself by name. A command is added
        // before its nested blocks, and these before the next command, so the list keeps script
        // order: a battle followed by a switch in its TRUE-ACTIONS comes out as battle, switch.
        // The shadow test relies on this order.
        std::function<void(const engine::Json&, const std::string&)> walk = [&](const engine::Json& block,
                                                                                const std::string& event) {
            for (const engine::Json& command : block.Items()) {
                found.push_back({map, event, &command});
                walk(command["TRUE-ACTIONS"], event);
                walk(command["FALSE-ACTIONS"], event);
                for (const engine::Json& branch : command["BRANCHES"].Items()) {
                    walk(branch["ACTIONS"], event);
                }
            }
        };
        // The member's key is the event's number as text, which is why tests compare it with
        // std::to_string of an event id.
        for (const auto& member : at->second.Members()) {
            for (const engine::Json& page : member.value["PAGES"].Items()) {
                walk(page["COMMANDS"], member.key);
            }
        }
        return found;
    }

    // The tests read a negative code as a tile that can be stood on, and treat an empty result as
    // one that cannot.
    static std::optional<int> Collision(int map, int x, int y) { return BuiltMapCollision(map, x, y); }

    // A map's way on: a door or road, a totem, or a scene that takes the game elsewhere.
    static bool HasWayOn(int map) {
        // One matching command anywhere on the map is enough, even inside a branch, because this
        // asks whether a way exists and not whether it is open at a given moment.
        const std::vector<Command> commands = Commands(map);
        return std::any_of(commands.begin(), commands.end(), [](const Command& command) {
            const std::vector<std::string> call = command.Call();
            return command.Type() == "TRANSFER" ||
                   (!call.empty() && (call[0] == "WARP_TOTEM" || call[0] == "CREDITS" || call[0] == "TITLE_SCREEN"));
        });
    }

    static std::set<int> TotemMaps() {
        std::set<int> maps = {404}; // totem 0 leads there while switch 284 is on
        // The set merges totems that share a map, so the result can hold fewer maps than there are
        // totems.
        for (int id = 0; id < 12; ++id) {
            maps.insert(Totems::Get(id)->mapID);
        }
        return maps;
    }

    // The maps a new game reaches by walking and by the scripts' transfers.
    static std::set<int> FirstRegion() {
        // A fresh save supplies the starting map, so the search follows the game's own start if
        // that changes.
        const VelkSaveData fresh;
        std::set<int> reached = {fresh.mapID};
        std::deque<int> open = {fresh.mapID};
        while (!open.empty()) {
            const int map = open.front();
            open.pop_front();
            for (const Command& command : Commands(map)) {
                // Commands other than transfers yield 0, which the next test drops together with
                // transfers whose target is not a positive map number.
                const int target = command.Type() == "TRANSFER" ? (*command.json)["ID"].AsInt() : 0;
                // A map enters the queue only the first time it is inserted, so two maps whose
                // doors lead to each other do not keep the search going forever.
                if (target > 0 && reached.insert(target).second) {
                    open.push_back(target);
                }
            }
        }
        return reached;
    }
};

TEST_F(RegionContentTest, EveryMapADoorATotemARespawnOrAScriptNamesIsBuiltWithAWayOn) {
    // Maps each destination to the first thing found leading there. emplace keeps the earlier
    // entry, so a map reached by ten doors is checked once at the end and the message names a
    // single source.
    std::map<int, std::string> named;
    for (const auto& [map, document] : events()) {
        for (const Command& command : Commands(map)) {
            const std::vector<std::string> call = command.Call();
            if (!call.empty() && call[0] == "VOLLEYBALL_SCENE") {
                // Both outcomes are checked, as a win and a defeat each have their own landing
                // tile.
                for (const VolleyballScene::Landing& end :
                     {VolleyballScene::kVictoryLanding, VolleyballScene::kDefeatLanding}) {
                    named.emplace(end.map, "the volleyball match of map " + std::to_string(map));
                    const auto code = Collision(end.map, end.x, end.y);
                    EXPECT_TRUE(code && *code < 0)
                        << "the volleyball match ends on a tile of map " << end.map << " that cannot be stood on";
                }
            }
            if (command.Type() != "TRANSFER") {
                continue;
            }
            const int target = (*command.json)["ID"].AsInt();
            const int x = (*command.json)["X"].AsInt();
            const int y = (*command.json)["Y"].AsInt();
            named.emplace(target, "a transfer of map " + std::to_string(map) + " event " + command.event);
            // Looks at the tile on the target map, not on the map of the door, so a wrong ID shows
            // up here as well as wrong coordinates.
            const auto code = Collision(target, x, y);
            EXPECT_TRUE(code && *code < 0) << "map " << map << " event " << command.event << " leads to (" << x << ", "
                                           << y << ") of map " << target << ", which cannot be stood on";
        }
    }
    for (int map : TotemMaps()) {
        named.emplace(map, "a totem");
    }
    int respawns = 0;
    // Counts the maps from 1 to 414 that have a respawn point. The fixed total below makes a lost
    // or added entry fail here, so it has to change together with the table.
    for (int map = 1; map <= 414; ++map) {
        if (RespawnPoints::Get(map)) {
            named.emplace(map, "a respawn point");
            ++respawns;
        }
    }
    EXPECT_EQ(respawns, 38);
    named.emplace(1, "the credits"); // they put the player on map 1
    // Runs after all the sources are gathered, so doors, totems, respawn points and the credits
    // are held to the same two rules.
    for (const auto& [map, what] : named) {
        EXPECT_TRUE(events().contains(map)) << "map " << map << " (named by " << what << ") is not built";
        EXPECT_TRUE(HasWayOn(map)) << "map " << map << " (named by " << what << ") has no way on";
    }
}

TEST_F(RegionContentTest, EveryTotemWakesOnFirstUseWhereItStands) {
    std::vector<std::pair<int, const Totems::TotemEntry*>> places;
    for (int id = 0; id < 12; ++id) {
        places.emplace_back(Totems::Get(id)->mapID, Totems::Get(id));
    }
    // Map 404 is paired with totem 0's own entry, so its totem must stand by the same coordinates
    // and turn on the same switch as the one on totem 0's usual map.
    places.emplace_back(404, Totems::Get(0));
    for (const auto& [map, totem] : places) {
        SCOPED_TRACE("map " + std::to_string(map));
        bool found = false;
        const auto at = events().find(map);
        ASSERT_NE(at, events().end());
        for (const auto& member : at->second.Members()) {
            std::vector<Command> commands;
            // Commands returns the whole map's list, so it is narrowed to this event; otherwise a
            // switch set by some other event could pass for the totem's own.
            for (const Command& command : Commands(map)) {
                if (command.event == member.key) {
                    commands.push_back(command);
                }
            }
            const bool opensTotems = std::any_of(commands.begin(), commands.end(), [](const Command& command) {
                const auto call = command.Call();
                return !call.empty() && call[0] == "WARP_TOTEM";
            });
            if (!opensTotems) {
                continue;
            }
            found = true;
            const int x = member.value["X"].AsInt();
            const int y = member.value["Y"].AsInt();
            // The larger of the two distances is compared, so the eight surrounding tiles and the
            // tile itself pass. With the arrival at (10, 5), an event at (11, 6) gives 1 and
            // passes, while one at (12, 5) gives 2 and fails.
            EXPECT_LE(std::max(std::abs(x - totem->x), std::abs(y - totem->y)), 1)
                << "the totem of event " << member.key << " stands away from the arrival tile";
            // The switch must be the one listed for this totem and the value must be the text
            // true, so turning it off does not count.
            const bool wakes = std::any_of(commands.begin(), commands.end(), [&](const Command& command) {
                return command.Type() == "CONTROL-SWITCHES" && (*command.json)["ID"].AsInt() == totem->switchID &&
                       (*command.json)["VALUE"].Value() == "true";
            });
            EXPECT_TRUE(wakes) << "the totem of event " << member.key << " never turns switch " << totem->switchID
                               << " on";
        }
        EXPECT_TRUE(found) << "no totem stands at the arrival tile";
    }
}

TEST_F(RegionContentTest, GrassOnlyLiesOnMapsThatDrawItWhereItActs) {
    for (const auto& [map, document] : events()) {
        // Maps of 12 rows may have grass and are passed over; on the others each cell of the grass
        // grid has to be 0.
        if (MapGeometry::For(map).rows == 12) {
            continue;
        }
        const auto grass = MapGridFile::Entries(engine::Resources::Text(Folder(map) + "GRASSES"), "GRASSES");
        ASSERT_TRUE(grass) << map;
        for (std::size_t i = 0; i < grass->size(); ++i) {
            // The grid is stored row by row with 21 cells to a row, so cell 45 is reported as row
            // 2, counting from 0.
            EXPECT_EQ((*grass)[i], 0) << "map " << map << " has grass in row " << i / 21 << " of its grass grid";
        }
    }
}

// The highest level a player's party can have on each map of the first region, playing it in order (the
// starter comes at level 6); a battle there may field monsters up to a few levels above it.
const std::map<int, int> kPartyLevel = {{234, 6},  {1, 6},    {2, 6},    {3, 7},    {4, 7},    {5, 8},
                                        {13, 10},  {18, 11},  {22, 12},  {176, 13}, {226, 14}, {227, 14},
                                        {228, 14}, {229, 14}, {230, 14}, {231, 14}, {232, 14}, {233, 14}};
// Added to a map's party level to get the highest level allowed there: map 13 has 10, so monsters
// up to level 13 pass and level 14 fails.
constexpr int kLevelsAbove = 3;

TEST_F(RegionContentTest, NoBattleOfTheFirstRegionIsOutOfReach) {
    const std::set<int> region = FirstRegion();
    // Without these known maps, a search that stopped early would leave few battles to check and
    // the test would pass for the wrong reason.
    EXPECT_TRUE(region.contains(226) && region.contains(228) && region.contains(13)) << "the region is cut short";
    for (int map : region) {
        const auto level = kPartyLevel.find(map);
        // A map newly joined to the region stops the test until it gets an entry in kPartyLevel,
        // so its battles cannot go unchecked.
        ASSERT_NE(level, kPartyLevel.end()) << "map " << map << " joined the first region without a party level";
        const int highest = level->second + kLevelsAbove;
        for (const Command& command : Commands(map)) {
            const auto call = command.Call();
            // The size test comes first because both call names are followed by a party name, read
            // below as call[1].
            if (call.size() < 2 || (call[0] != "BATTLE" && call[0] != "BATTLE_DYNAMIC")) {
                continue;
            }
            const auto party = VelkEnemyParties::Get(call[1]);
            ASSERT_TRUE(party) << call[1];
            for (const auto& unit : party->units) {
                EXPECT_LE(unit->level, highest) << "map " << map << " event " << command.event << ": " << call[1]
                                                << " fields " << unit->name << " at level " << unit->level;
            }
        }
        // Wild monsters: the regions of the map's grass, and region 1 of a dungeon.
        std::set<int> regions;
        const auto grass = MapGridFile::Entries(engine::Resources::Text(Folder(map) + "GRASSES"), "GRASSES");
        const auto codes = MapGridFile::Entries(engine::Resources::Text(Folder(map) + "REGIONS"), "REGIONS");
        // Both grids are walked cell by cell in step: a cell with grass adds the region code at
        // the same index. A missing grid ends the loop at once, and the shorter grid sets the
        // limit.
        for (std::size_t i = 0; grass && codes && i < grass->size() && i < codes->size(); ++i) {
            if ((*grass)[i] > 0) {
                regions.insert((*codes)[i]);
            }
        }
        const std::vector<int> dungeons = VelkSaveData::DungeonMapList();
        if (std::find(dungeons.begin(), dungeons.end(), map) != dungeons.end()) {
            // Dungeons get region 1 even with no grass at all; the set keeps it single if grass
            // already added it.
            regions.insert(1);
        }
        for (int id : regions) {
            const VelkGrassRegions::Region* table = VelkGrassRegions::Get(map, id);
            ASSERT_TRUE(table) << "map " << map << " region " << id;
            for (const auto& [category, encounters] : table->categories) {
                for (const auto& encounter : encounters) {
                    // Comparing the top of the encounter's level range covers the lower levels in
                    // it too.
                    EXPECT_LE(encounter.maxLevel, highest)
                        << "map " << map << " region " << id << ": " << encounter.monster << " up to level "
                        << encounter.maxLevel;
                }
            }
        }
    }
}

// The first shadow a player meets turns the wardens on: the battle sets its shadow's switch, and a win shows
// the wardens button from then on (switch 289) and opens the wardens menu.
TEST_F(RegionContentTest, TheRegionsShadowBattleWakesTheWardens) {
    int shadows = 0;
    for (int map : FirstRegion()) {
        for (const VelkSaveData::WardenNPC& shadow : VelkSaveData::_allWardenNPCs) {
            // The event must also exist on the built map, so listed shadows that are not placed
            // there are passed over.
            if (shadow.mapID != map || !events().at(map).Has(std::to_string(shadow.eventID))) {
                continue;
            }
            ++shadows;
            SCOPED_TRACE("map " + std::to_string(map) + " event " + std::to_string(shadow.eventID));
            std::vector<Command> commands;
            for (const Command& command : Commands(map)) {
                if (command.event == std::to_string(shadow.eventID)) {
                    commands.push_back(command);
                }
            }
            // Finds the event's first battle. The assertion after it matters for the code that
            // follows, which reads this command and searches from the one after it.
            const auto battle = std::find_if(commands.begin(), commands.end(), [](const Command& command) {
                const auto call = command.Call();
                return call.size() >= 2 && call[0] == "BATTLE";
            });
            ASSERT_NE(battle, commands.end()) << "the shadow never fights";
            // orderNumber counts from 1 and the list from 0, so a warden's first shadow takes
            // index 0.
            const int expected = VelkSaveData::WardenShadowSwitches.at(shadow.wardenName)[shadow.orderNumber - 1];
            EXPECT_EQ(VelkTrainerOpening::Decide(battle->Call()[1]).wardenSwitch, expected);
            // Searches only behind the battle in the flattened list, so a switch or call placed
            // before the fight does not count.
            const auto after = [&](const std::function<bool(const Command&)>& test) {
                return std::any_of(battle + 1, commands.end(), test);
            };
            EXPECT_TRUE(after([](const Command& command) {
                return command.Type() == "CONTROL-SWITCHES" && (*command.json)["ID"].AsInt() == 289;
            })) << "the wardens button never shows";
            EXPECT_TRUE(after([](const Command& command) {
                const auto call = command.Call();
                return !call.empty() && call[0] == "WARDEN_DEFEATED";
            })) << "the wardens menu never opens";
        }
    }
    // Keeps the test from passing without having checked anything, which would happen if no shadow
    // matched.
    EXPECT_GE(shadows, 1) << "no shadow stands in the first region";
}

// Everyone a player talks to in the first region stands beside a tile a player can walk to from where the
// doors and roads of the map land, so no nurse, shopkeeper or tamer is walled in by scenery or people.
TEST_F(RegionContentTest, EveryoneAPlayerTalksToCanBeWalkedUpTo) {
    // Landing tiles by target map, gathered from all built maps, because a door outside the first
    // region may lead into it as well.
    std::map<int, std::vector<std::pair<int, int>>> arrivals;
    for (const auto& [map, document] : events()) {
        for (const Command& command : Commands(map)) {
            if (command.Type() == "TRANSFER") {
                arrivals[(*command.json)["ID"].AsInt()].emplace_back((*command.json)["X"].AsInt(),
                                                                     (*command.json)["Y"].AsInt());
            }
        }
    }
    for (int map : FirstRegion()) {
        // Tiles people and things stand on; a page that lets the player through does not block.
        std::set<std::pair<int, int>> taken;
        std::vector<std::pair<std::string, std::pair<int, int>>> spoken;
        for (const auto& member : events().at(map).Members()) {
            const std::pair<int, int> at{member.value["X"].AsInt(), member.value["Y"].AsInt()};
            for (const engine::Json& page : member.value["PAGES"].Items()) {
                // The first page with collision decides for the event. If page 1 has none and page
                // 2 does, the tile is taken and page 2's trigger says whether the player talks to
                // it. The break keeps later pages from adding the event again.
                if (page["COLLISION"].AsBool()) {
                    taken.insert(at);
                    if (page["TRIGGER"].Value() == "ACTION") {
                        spoken.emplace_back(member.key, at);
                    }
                    break;
                }
            }
        }
        // A tile is open when it has a collision code, the code is negative and no blocking event
        // stands on it.
        const auto open = [&](int x, int y) {
            const auto code = Collision(map, x, y);
            return code && *code < 0 && !taken.contains({x, y});
        };
        std::set<std::pair<int, int>> reached;
        std::deque<std::pair<int, int>> front;
        // Every open landing tile starts the search, so a person counts as reachable if at least
        // one entrance leads there. Indexing with a map that has no arrivals simply gives an empty
        // list.
        for (const auto& tile : arrivals[map]) {
            if (open(tile.first, tile.second) && reached.insert(tile).second) {
                front.push_back(tile);
            }
        }
        // Movement is in four directions, so a gap that can only be crossed diagonally does not
        // connect two areas.
        constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        while (!front.empty()) {
            const auto [x, y] = front.front();
            front.pop_front();
            for (const auto& step : kSteps) {
                const std::pair<int, int> next{x + step[0], y + step[1]};
                // The insert runs only for open tiles and succeeds once per tile, so no tile is
                // queued twice and blocked ones never enter reached.
                if (open(next.first, next.second) && reached.insert(next).second) {
                    front.push_back(next);
                }
            }
        }
        if (reached.empty()) {
            continue; // a map entered only by a scene: its own script places the player
        }
        for (const auto& [event, at] : spoken) {
            // The event's own tile is taken and so never reached; its neighbours are tested
            // instead. Someone at (5, 7) needs one of (6, 7), (4, 7), (5, 8) or (5, 6) to be
            // reached.
            const bool beside = std::any_of(std::begin(kSteps), std::end(kSteps), [&](const int* step) {
                return reached.contains({at.first + step[0], at.second + step[1]});
            });
            EXPECT_TRUE(beside) << "map " << map << " event " << event << " at (" << at.first << ", " << at.second
                                << ") cannot be walked up to";
        }
    }
}

} // namespace
