// One map's text source: its size, its tile legend and the ASCII grid drawn with the legend's
// characters, read from "<maps>/<id>/map.txt"; the events stay in "<maps>/<id>/events.json".
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace maptool {

// What one legend character puts on its tile.
struct TileKind {
    std::string painter; // how the tile is drawn ("grass", "path", "water", "tree", ...)
    int collision = -1;  // below 0 free, 0 blocked, above 0 a one-way code
    bool sand = false;   // footprints and sand steps
    bool splash = false; // shallow water
    int grassCode = 0;   // above 0: a tall-grass tile of that code
    int region = 0;      // encounter region of the grass tile, 1..8
};

struct MapSource {
    int id = 0;
    int columns = 21;
    int rows = 12;
    std::map<char, TileKind> legend;
    // rows strings of columns characters, the top row first.
    std::vector<std::string> ground;
    std::string file; // for messages

    // The kind of tile (x, y), y counted from the bottom row upwards.
    const TileKind& At(int x, int y) const;
    char CharAt(int x, int y) const;
};

// Reads a source text; on failure returns none and appends "file:line: message" lines to `errors`.
std::optional<MapSource> ParseMapSource(const std::string& text, const std::string& file, int id,
                                        std::vector<std::string>& errors);

// The painters the tool knows, with the collision each has unless the legend says otherwise.
const std::map<std::string, int>& KnownPainters();

} // namespace maptool
