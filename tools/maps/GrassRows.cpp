#include "tools/maps/GrassRows.h"

namespace maptool {

namespace {

constexpr int kGrassRows = 12;

} // namespace

void CheckGrassRows(const MapSource& source, std::vector<std::string>& errors) {
    for (int y = 0; y < source.rows; ++y) {
        bool grass = false;
        for (int x = 0; x < source.columns && !grass; ++x) {
            grass = source.At(x, y).grassCode > 0;
        }
        // The grass grid's file row for tile row y is 11 - y; the picture puts that row at tile row
        // rows - 1 - (11 - y).
        const int drawnRow = source.rows - kGrassRows + y;
        if (grass && drawnRow != y) {
            errors.push_back(source.file + ": map " + std::to_string(source.id) + ": the grass of ground row " +
                             std::to_string(source.rows - y) + " (tile row " + std::to_string(y) +
                             ") would be drawn on tile row " + std::to_string(drawnRow) + "; grass needs a map " +
                             std::to_string(kGrassRows) + " rows high");
        }
    }
}

} // namespace maptool
