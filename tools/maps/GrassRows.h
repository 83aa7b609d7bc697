// Grass must be drawn on the tiles where it acts. The game draws row r of the grass grid on picture row r
// counted from the top, and hides its creatures on tile row 11 - r counted from the bottom; the two are the
// same tile only on a map 12 rows high, so grass on any other map would be drawn away from where it acts.
#pragma once

#include "tools/maps/MapSource.h"

#include <string>
#include <vector>

namespace maptool {

// Appends one "file: message" line, naming the map and the ground row, for every ground row with grass that
// the game would draw on another tile row than the one it acts on.
void CheckGrassRows(const MapSource& source, std::vector<std::string>& errors);

} // namespace maptool
