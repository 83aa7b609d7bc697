// Reading the map folders the build made: a folder's resource prefix and one tile's collision code.
#pragma once

#include "engine/resources/Resources.h"
#include "overworld/map/MapGeometry.h"
#include "overworld/map/MapGridFile.h"

#include <optional>
#include <string>

inline std::string BuiltMapFolder(int map) {
    return "Velk/PROJECT/resources/maps/" + std::to_string(map) + "/";
}

// The collision code of tile (x, y), y upwards; none when the folder or the tile is missing.
inline std::optional<int> BuiltMapCollision(int map, int x, int y) {
    const MapGeometry::Entry size = MapGeometry::For(map);
    const auto entries =
        MapGridFile::Entries(engine::Resources::Text(BuiltMapFolder(map) + "COLLISIONS"), "COLLISIONS");
    if (!entries || x < 0 || y < 0 || x >= size.columns || y >= size.rows) {
        return std::nullopt;
    }
    const std::size_t index = static_cast<std::size_t>(size.rows - 1 - y) * size.columns + x;
    return index < entries->size() ? std::optional<int>((*entries)[index]) : std::nullopt;
}
