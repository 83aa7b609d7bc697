// Paints a map's two pictures from its tiles: BOTTOM (ground, water, walls, trunks) under the events and
// TOP (tree crowns, eaves) over them. Every tile is drawn from its painter, its neighbours and a fixed
// hash of its place, so the same source always gives the same pictures.
#pragma once

#include "tools/maps/MapSource.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace maptool {

class TilePainter {
public:
    static constexpr int kTile = 64;

    struct Layers {
        std::vector<std::uint8_t> bottom; // RGBA, top row first
        std::vector<std::uint8_t> top;
    };

    static Layers Paint(const MapSource& source);
    static void WritePng(const std::vector<std::uint8_t>& rgba, int width, int height,
                         const std::filesystem::path& file);
};

} // namespace maptool
