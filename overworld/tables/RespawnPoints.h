// The tile on which a defeated player starts again, for the maps that set a respawn point when they load.
#pragma once

#include <map>

class RespawnPoints {
public:
    struct Tile {
        int x = 0;
        int y = 0;
    };

    RespawnPoints() = delete;

    // Empties the table and fills it with the built-in respawn tiles.
    static void Load();
    // The respawn tile of map `mapID`, or null when loading that map sets no respawn point.
    static const Tile* Get(int mapID);

private:
    static std::map<int, Tile> data;
};
