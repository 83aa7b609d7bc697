// Carpet tiles side by side, with a table standing on them, paint one rug: its border runs round the outside
// only, so the room shows a rug rather than rows of framed squares, and the pattern carries on across tiles.
#include "tools/maps/MapSource.h"
#include "tools/maps/TilePainter.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using Pixel = std::array<std::uint8_t, 4>;
constexpr int T = maptool::TilePainter::kTile;

TEST(RugArtTest, CarpetTilesAroundATableMakeOneRug) {
    std::string text = "size 21 12\nlegend\n: floor\nc carpet\nK table\nground\n";
    for (int row = 0; row < 12; ++row) {
        text += row == 4   ? ":::ccccc:::::::::::::\n"
                : row == 5 ? ":::cKKKc:::::::::::::\n"
                : row == 6 ? ":::ccccc:::::::::::::\n"
                           : std::string(21, ':') + "\n";
    }
    std::vector<std::string> errors;
    const auto source = maptool::ParseMapSource(text, "map.txt", 900, errors);
    ASSERT_TRUE(source && errors.empty());
    const maptool::TilePainter::Layers layers = maptool::TilePainter::Paint(*source);
    const int width = 21 * T;
    const auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return Pixel{layers.bottom[i], layers.bottom[i + 1], layers.bottom[i + 2], layers.bottom[i + 3]};
    };
    // Along a horizontal line through the rug's top row of tiles: the seams between carpet tiles look like
    // the rug on either side, not like its border; the outer edge does differ from the inside.
    const int y = 4 * T + T / 2 + 5;
    const Pixel inside = at(3 * T + T / 2 + 16, 4 * T + T / 2 + 16);
    for (int column = 4; column <= 7; ++column) {
        for (int dx : {-2, -1, 0, 1}) {
            const Pixel seam = at(column * T + dx, y);
            EXPECT_LT(std::abs(seam[0] - inside[0]) + std::abs(seam[1] - inside[1]) + std::abs(seam[2] - inside[2]),
                      140)
                << "a border inside the rug at column " << column << " (" << dx << ")";
        }
    }
    std::set<Pixel> edge;
    for (int x = 3 * T + 8; x < 8 * T - 8; ++x) {
        edge.insert(at(x, 4 * T + 5));
    }
    EXPECT_FALSE(edge.contains(inside)) << "the rug's top edge has no border";
    // Under the table the rug goes on.
    EXPECT_EQ(at(5 * T + 2, 5 * T + 60)[0], at(5 * T + 2, 4 * T + 60)[0]);
}

} // namespace
