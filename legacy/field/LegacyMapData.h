// What the older field reads from a map folder's document: the tile grids, the transfer and step cells,
// the events, grass, encounter-block cells and decorations. Grids are [column][row from the top]; rows of
// events and block cells count from the bottom, as the field's positions do.
#pragma once

#include "legacy/tables/EncounterBlocks.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TransferTile {
    std::string mapName;
    std::string direction;
    int entryX = 0;
    int entryY = 0;
    int mapX = 0;
    int mapY = 0;
};

struct StepTile {
    int mapX = 0;
    int mapY = 0;
    std::string name;
};

// One object of an events layer that passed its checks.
struct MapEventRecord {
    std::string name;
    bool collision = false;
    bool trigger = false;
    bool autoRun = false;
    bool step = false;
    int mapX = 0;
    int mapY = 0;
    std::optional<std::string> body;
    std::optional<std::string> direction;
    std::optional<float> alpha;
};

struct DecorationRecord {
    std::string name;
    float speed = 0.0f;
    int x = 0;
    int y = 0;
    bool top = false;
};

// One cell of an encounter-block object: column, row from the bottom, block id.
struct BlockCell {
    int column = 0;
    int row = 0;
    int id = 0;
};

struct LegacyMapData {
    static constexpr int kColumns = 21;
    static constexpr int kRows = 12;
    template <typename T> using Grid = std::array<std::array<T, kRows>, kColumns>;

    Grid<bool> collisions{};
    Grid<std::optional<TransferTile>> transfers{};
    Grid<std::optional<StepTile>> stepTiles{};
    // Grass cells [column, row from the top] in reading order.
    std::vector<std::pair<int, int>> grassCells;
    std::vector<MapEventRecord> events;
    std::vector<DecorationRecord> decorations;
    std::vector<BlockCell> tilesForBlocks;
    // Block id -> shake limit, in the order the ids were first met.
    std::vector<std::pair<int, int>> blockShakeLimits;
    std::map<int, EncounterBlocks::List> blockEncounters;
};
