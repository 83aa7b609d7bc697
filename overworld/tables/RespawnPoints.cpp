/*
 * Copies a constant list of map tiles into a lookup table; Load must run before Get, which finds
 * nothing until then.
 */
#include "overworld/tables/RespawnPoints.h"

#include <array>

std::map<int, RespawnPoints::Tile> RespawnPoints::data;

namespace {

struct RespawnRow {
    int mapID;
    RespawnPoints::Tile tile;
};

// One row per map id; a repeated id would replace the earlier tile.
constexpr std::array<RespawnRow, 38> respawnRows = {{
    {3, {10, 5}},   {8, {3, 5}},    {20, {16, 5}},  {33, {17, 5}},  {48, {16, 6}},  {56, {13, 3}},  {68, {4, 5}},
    {70, {11, 5}},  {84, {17, 6}},  {89, {16, 5}},  {114, {10, 4}}, {116, {15, 6}}, {140, {8, 5}},  {146, {11, 5}},
    {159, {5, 5}},  {166, {3, 8}},  {170, {5, 5}},  {174, {13, 2}}, {179, {14, 4}}, {209, {10, 5}}, {301, {16, 7}},
    {303, {10, 5}}, {308, {10, 7}}, {317, {10, 6}}, {323, {10, 3}}, {324, {5, 3}},  {328, {10, 5}}, {335, {9, 8}},
    {342, {5, 2}},  {344, {11, 5}}, {355, {5, 7}},  {362, {17, 3}}, {365, {10, 6}}, {377, {14, 7}}, {395, {10, 5}},
    {399, {12, 6}}, {407, {4, 7}},  {410, {6, 5}},
}};

} // namespace

void RespawnPoints::Load() {
    data.clear();
    for (const RespawnRow& row : respawnRows) {
        data[row.mapID] = row.tile;
    }
}

// The pointer leads into the table itself, so it must not be kept across a call of Load, which
// clears the entries.
const RespawnPoints::Tile* RespawnPoints::Get(int mapID) {
    const auto found = data.find(mapID);
    return found == data.end() ? nullptr : &found->second;
}
