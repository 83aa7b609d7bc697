// The world maps' waypoint tables by world id. Empty until Load, which builds world 0 (the only world).
#pragma once

#include "legacy/world/WorldMapWaypoint.h"

#include <map>
#include <string>

class WorldMapData {
public:
    WorldMapData() = delete;

    using Waypoints = std::map<int, WorldMapWaypoint>;
    // World id -> tables by name; "WAYPOINTS" holds the waypoint map.
    static inline std::map<int, std::map<std::string, Waypoints>> data;

    static void Load();
    static void LoadWorldOne();
    // The world's waypoint map; null when the world or its "WAYPOINTS" entry is missing.
    static Waypoints* GetWaypoints(int worldID);
};
