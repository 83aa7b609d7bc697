// One waypoint of a world map: its neighbours, the next hop towards every destination, its unlock price,
// whether it is open, and the field map behind it.
#pragma once

#include "legacy/world/MapNode.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct WorldMapWaypoint {
    int id = 0;
    std::vector<int> neighbours;
    std::map<int, int> routes;
    int coinPrice = 0;
    bool unlocked = false;
    std::shared_ptr<MapNode> mapNode;

    // Routes from strings "a,b,c" (decimal): every destination from a to b, both included, goes through c;
    // later strings overwrite earlier ones. A string that is not three integers, or a range wider than a
    // world could be, is logged and skipped.
    WorldMapWaypoint(int id, std::vector<int> neighbours, const std::vector<std::string>& routeStrings, int coinPrice,
                     bool unlocked, std::shared_ptr<MapNode> mapNode);
};
