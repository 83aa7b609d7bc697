/*
 * Builds the waypoint table of world 0 in code and hands out pointers into the static map that
 * holds it. Load must run before GetWaypoints can find anything, and running it again replaces
 * every waypoint, so pointers to single waypoints do not survive it.
 */
#include "legacy/world/WorldMapData.h"

#include <memory>

namespace {

std::shared_ptr<MapNode> Node(const std::string& name, int column, int row, const std::string& facing,
                              std::vector<std::string> monsters = {}) {
    auto node = std::make_shared<MapNode>();
    node->mapName = name;
    node->visitEntry = {column, row};
    node->visitDirection = facing;
    node->possibleMonsters = std::move(monsters);
    return node;
}

} // namespace

void WorldMapData::Load() {
    LoadWorldOne();
}

void WorldMapData::LoadWorldOne() {
    Waypoints waypoints;
    // The waypoint type has no default constructor, so operator[] could not be used to add an
    // entry.
    const auto add = [&](WorldMapWaypoint waypoint) { waypoints.insert_or_assign(waypoint.id, std::move(waypoint)); };
    add({0, {1}, {"1,6,1"}, 0, true, nullptr});
    add({1, {0, 2}, {"0,0,0", "2,6,2"}, 0, true, Node("GRASSES", 9, 0, "UP", {"Monexus", "Monofuego"})});
    // From 2, "0,1,1" sends destinations 0 and 1 through 1, and "5,6,5" sends 5 and 6 through 5.
    add({2, {1, 3, 4, 5}, {"0,1,1", "3,3,3", "4,4,4", "5,6,5"}, 20, false, Node("TWO", 0, 6, "RIGHT")});
    add({3, {2}, {"0,2,2", "4,6,2"}, 25, false, Node("ONE", 9, 0, "UP")});
    add({4, {2}, {"0,3,2", "5,6,2"}, 30, false, Node("ONE", 9, 10, "DOWN")});
    add({5, {2}, {"0,4,2", "6,6,6"}, 25, false, Node("TWO", 0, 6, "RIGHT")});
    add({6, {5}, {"0,5,5"}, 0, true, nullptr});
    data[0]["WAYPOINTS"] = std::move(waypoints);
}

WorldMapData::Waypoints* WorldMapData::GetWaypoints(int worldID) {
    const auto world = data.find(worldID);
    if (world == data.end()) {
        return nullptr;
    }
    const auto waypoints = world->second.find("WAYPOINTS");
    return waypoints == world->second.end() ? nullptr : &waypoints->second;
}
