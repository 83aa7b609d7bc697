/*
 * Paints a map as two pictures of equal size, one for the ground and one for what hangs above it,
 * and writes such a picture as a PNG. Paint walks the grid from the top row down and passes tiles
 * to the painter for their kind, which draws on the shared canvases and may look at neighbouring
 * tiles to choose edges and trims. Some shapes reach past their own tile, so the order of painting
 * matters, and trees wait until the rest is done. Irregular details come from a hash of the tile's
 * place, so the same map gives the same pixels. Saving tries a palette picture first and falls
 * back to full colour.
 */
#include "tools/maps/TilePainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <zlib.h>

namespace maptool {

namespace {

using Rgba = std::array<int, 4>;
// The side of a tile in pixels. The painters also use fixed offsets, such as four boards of 16
// pixels, which fill a tile exactly when this is 64.
constexpr int T = TilePainter::kTile;

constexpr Rgba kGrass{96, 168, 76, 255};
constexpr Rgba kGrassDark{72, 140, 60, 255};
constexpr Rgba kGrassLight{132, 196, 96, 255};
constexpr Rgba kTallGround{70, 134, 58, 255};
constexpr Rgba kPath{212, 182, 128, 255};
constexpr Rgba kPathEdge{178, 148, 98, 255};
constexpr Rgba kSand{236, 218, 166, 255};
constexpr Rgba kWater{58, 118, 198, 255};
constexpr Rgba kWaterLight{112, 170, 232, 255};
constexpr Rgba kShallow{104, 172, 216, 255};
constexpr Rgba kFoam{236, 246, 255, 255};
constexpr Rgba kBark{104, 72, 44, 255};
constexpr Rgba kLeaf{44, 116, 56, 255};
constexpr Rgba kLeafLight{82, 156, 72, 255};
constexpr Rgba kLeafDark{30, 84, 44, 255};
constexpr Rgba kWood{176, 126, 78, 255};
constexpr Rgba kWoodDark{130, 88, 52, 255};
constexpr Rgba kPlaster{228, 216, 194, 255};
constexpr Rgba kRoof{184, 72, 62, 255};
constexpr Rgba kRoofDark{140, 50, 46, 255};
constexpr Rgba kStone{150, 150, 146, 255};
constexpr Rgba kStoneDark{104, 104, 102, 255};
constexpr Rgba kInk{34, 30, 40, 255};
constexpr Rgba kShadow{0, 0, 0, 60};
constexpr Rgba kGlass{150, 200, 236, 255};
constexpr Rgba kCave{112, 100, 94, 255};
constexpr Rgba kCaveWall{62, 56, 62, 255};
constexpr Rgba kSnow{238, 244, 250, 255};
constexpr Rgba kIce{190, 222, 242, 255};

// A fixed pseudo-random number in [0, 1) for a place and a salt.
double Hash(int x, int y, int salt) {
    // Unsigned arithmetic wraps by definition, and a negative salt converts to a large unsigned
    // value, so the result is the same on each run. The last step keeps five decimals, which makes
    // 0.99999 the largest result; callers count on it staying below 1.
    std::uint32_t h = 2166136261u;
    for (int v : {x, y, salt}) {
        h = (h ^ static_cast<std::uint32_t>(v)) * 16777619u;
        h ^= h >> 13;
    }
    return (h % 100000) / 100000.0;
}

// Goes from a at t = 0 to b at t = 1 and keeps the alpha of a. Halfway from kShallow to kSand is
// {170, 195, 191}.
Rgba Mix(Rgba a, Rgba b, double t) {
    Rgba out = a;
    for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<int>(a[c] + (b[c] - a[c]) * t);
    }
    return out;
}

// Lightens or darkens the three colour channels equally and leaves alpha alone. The clamp matters
// for bright colours: {226, 184, 92} raised by 30 becomes {255, 214, 122}, where 256 would wrap to
// 0 once stored as a byte.
Rgba Shade(Rgba color, int by) {
    for (int c = 0; c < 3; ++c) {
        color[c] = std::clamp(color[c] + by, 0, 255);
    }
    return color;
}

// An RGBA picture, top row first, four bytes a pixel. It starts as all zeros, so whatever is never
// painted stays fully transparent. All drawing ends in Blend, which does the clipping, so shapes
// may run over the border.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), rgba_(static_cast<std::size_t>(width) * height * 4) {}

    // Lays c over the pixel by its alpha. Colours are stored without alpha multiplied in, hence
    // the division by the combined alpha: on an empty pixel a faint glow keeps its own colour and
    // its low alpha. Over opaque ground the old colour shows through: a shadow of alpha 60 keeps
    // about 76% of it, taking grass {96, 168, 76} to about {73, 128, 58}.
    void Blend(int x, int y, Rgba c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || c[3] <= 0) {
            return;
        }
        std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        const double a = c[3] / 255.0;
        const double under = p[3] / 255.0;
        const double out = a + under * (1 - a);
        for (int i = 0; i < 3; ++i) {
            p[i] = static_cast<std::uint8_t>(out > 0 ? (c[i] * a + p[i] * under * (1 - a)) / out : 0);
        }
        p[3] = static_cast<std::uint8_t>(out * 255);
    }
    // The right and bottom ends are exclusive, and a width or height of zero or less draws
    // nothing. Each pixel is blended once, so a translucent colour stays even within one
    // rectangle.
    void Rect(int x, int y, int w, int h, Rgba c) {
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) {
                Blend(i, j, c);
            }
        }
    }
    void Ellipse(double cx, double cy, double rx, double ry, Rgba c) {
        for (int j = static_cast<int>(cy - ry); j <= static_cast<int>(cy + ry); ++j) {
            for (int i = static_cast<int>(cx - rx); i <= static_cast<int>(cx + rx); ++i) {
                // The test uses the pixel's centre, hence the 0.5, and the loops only bound the
                // area to try. Both radii are divisors and must be above zero.
                const double dx = (i + 0.5 - cx) / rx;
                const double dy = (j + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1) {
                    Blend(i, j, c);
                }
            }
        }
    }
    // Hands over the pixels without copying. The canvas has no storage afterwards, so nothing may
    // be painted on it again.
    std::vector<std::uint8_t> Take() { return std::move(rgba_); }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

// The tile being painted, its place and the painters around it.
struct Tile {
    // Held by reference, so a Tile must not outlive the map it was made from.
    const MapSource& map;
    int column;
    int row; // from the top
    int px;  // left pixel
    int py;  // top pixel

    // The painter of a neighbour, with dy counted downwards. Outside the map it is an empty
    // string, which equals no painter's name: a wall at the map's border gets its side trim as if
    // it stood free, while water treats the border as more water.
    const std::string& Painter(int dx, int dy) const {
        static const std::string none;
        const int c = column + dx;
        const int r = row + dy;
        if (c < 0 || r < 0 || c >= map.columns || r >= map.rows) {
            return none;
        }
        return map.legend.at(map.ground[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]).painter;
    }
    double Noise(int salt) const { return Hash(column, row, salt); }
};

// A bridge counts as water because its tile is painted with water underneath; otherwise a bank
// would be drawn between the bridge and the water beside it.
bool Watery(const std::string& painter) {
    return painter == "water" || painter == "shallow" || painter == "bridge";
}

// The kinds whose tiles stand on grass, so that a path or cliff beside them gets a grassy edge.
bool Grassy(const std::string& painter) {
    static const std::set<std::string> grassy = {"grass", "tallgrass", "flowers", "tree", "bush",
                                                 "rock",  "fence",     "ledge",   "lamp", "sign"};
    return grassy.contains(painter);
}

// Each speckle takes two salts, one for x and one for y, so a call uses up salt to salt + 2 *
// count - 1. Calls for the same tile need ranges that do not overlap, or their speckles land in
// related places. Taking size off the range keeps each square inside the tile.
void Speckles(Canvas& c, const Tile& t, Rgba color, int count, int salt, int size) {
    for (int k = 0; k < count; ++k) {
        const int x = t.px + static_cast<int>(t.Noise(salt + k * 2) * (T - size));
        const int y = t.py + static_cast<int>(t.Noise(salt + k * 2 + 1) * (T - size));
        c.Rect(x, y, size, size, color);
    }
}

void GrassGround(Canvas& c, const Tile& t, Rgba base = kGrass) {
    c.Rect(t.px, t.py, T, T, base);
    // The salts used here are 11 to 30, 51 to 62, and 90 to 97 for the tufts, so the three kinds
    // of detail are placed independently.
    Speckles(c, t, Shade(base, -22), 10, 11, 3);
    Speckles(c, t, Shade(base, 26), 6, 51, 2);
    // Little tufts.
    for (int k = 0; k < 3; ++k) {
        const int x = t.px + 6 + static_cast<int>(t.Noise(90 + k) * 50);
        const int y = t.py + 8 + static_cast<int>(t.Noise(95 + k) * 46);
        c.Rect(x, y, 2, 5, Shade(base, -30));
        c.Rect(x + 3, y + 1, 2, 4, Shade(base, -30));
    }
}

void PathGround(Canvas& c, const Tile& t, Rgba base, Rgba edge) {
    c.Rect(t.px, t.py, T, T, base);
    Speckles(c, t, Shade(base, -18), 8, 21, 3);
    Speckles(c, t, Shade(base, 14), 5, 41, 2);
    // Grass creeps over the edges that meet grass.
    const std::array<std::pair<int, int>, 4> sides{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    for (const auto& [dx, dy] : sides) {
        if (!Grassy(t.Painter(dx, dy))) {
            continue;
        }
        for (int k = 0; k < T; ++k) {
            // The depth of the grass varies from 4 to 8 pixels along the side. The hash is taken
            // per pixel of the side, and dx * 7 + dy * 3 gives -3, 3, -7 and 7 for the four sides,
            // so no two of them share an outline.
            const int depth = 4 + static_cast<int>(Hash(t.column * 64 + k, t.row, dx * 7 + dy * 3) * 5);
            for (int d = 0; d < depth; ++d) {
                // The innermost pixel is the darker rim and the ones outside it are grass, so the
                // rim follows the ragged outline.
                const Rgba color = d == depth - 1 ? edge : kGrass;
                // k runs along the side and d inwards from it. For a side above or below, x
                // follows k and y follows d; for a left or right side it is the other way round.
                const int x = dx == 0 ? t.px + k : (dx < 0 ? t.px + d : t.px + T - 1 - d);
                const int y = dy == 0 ? t.py + k : (dy < 0 ? t.py + d : t.py + T - 1 - d);
                c.Blend(x, y, color);
            }
        }
    }
}

void Water(Canvas& c, const Tile& t, Rgba base) {
    c.Rect(t.px, t.py, T, T, base);
    for (int k = 0; k < 3; ++k) {
        const int x = t.px + 6 + static_cast<int>(t.Noise(70 + k) * 40);
        // The ripples keep to bands 18 pixels apart and move by at most 5 within them, so they
        // never touch: their tops lie at 10 to 15, 28 to 33 and 46 to 51.
        const int y = t.py + 10 + k * 18 + static_cast<int>(t.Noise(75 + k) * 6);
        c.Rect(x, y, 14, 2, Mix(base, kWaterLight, 0.8));
        c.Rect(x + 4, y - 2, 6, 2, Mix(base, kWaterLight, 0.5));
    }
    const std::array<std::pair<int, int>, 4> sides{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    for (const auto& [dx, dy] : sides) {
        const std::string& next = t.Painter(dx, dy);
        // The map's border counts as open water, so a sea that runs off the map gets no bank
        // there.
        if (next.empty() || Watery(next)) {
            continue;
        }
        // A sandy bank and a foam line where the water meets land.
        for (int k = 0; k < T; ++k) {
            for (int d = 0; d < 10; ++d) {
                // From the land inwards: six pixels of sand, two of foam, then two of foam fading
                // into the water's own colour.
                const Rgba color = d < 6 ? kSand : (d < 8 ? kFoam : Mix(kFoam, base, 0.6));
                const int x = dx == 0 ? t.px + k : (dx < 0 ? t.px + d : t.px + T - 1 - d);
                const int y = dy == 0 ? t.py + k : (dy < 0 ? t.py + d : t.py + T - 1 - d);
                c.Blend(x, y, color);
            }
        }
    }
}

// With across set, the seams run from left to right, otherwise from top to bottom. They start at
// the tile's edge and repeat every 16 pixels, so the boards of neighbouring tiles line up.
void Planks(Canvas& c, const Tile& t, Rgba base, bool across) {
    c.Rect(t.px, t.py, T, T, base);
    for (int k = 0; k < 4; ++k) {
        if (across) {
            c.Rect(t.px, t.py + k * 16, T, 2, Shade(base, -40));
        } else {
            c.Rect(t.px + k * 16, t.py, 2, T, Shade(base, -40));
        }
    }
    Speckles(c, t, Shade(base, -25), 4, 33, 2);
}

// The trunk and its shadow go on the lower layer and the crown on the upper one, so something
// drawn between the two layers can stand behind the leaves.
void Tree(Canvas& bottom, Canvas& top, const Tile& t) {
    GrassGround(bottom, t);
    bottom.Ellipse(t.px + 32, t.py + 58, 26, 7, kShadow);
    bottom.Rect(t.px + 26, t.py + 30, 12, 30, kBark);
    bottom.Rect(t.px + 26, t.py + 30, 4, 30, Shade(kBark, 25));
    // The crown hangs over the trunk and half of the tile above it.
    const double sway = t.Noise(5) * 6 - 3;
    top.Ellipse(t.px + 32 + sway, t.py + 8, 34, 32, kLeafDark);
    top.Ellipse(t.px + 30 + sway, t.py + 2, 30, 27, kLeaf);
    top.Ellipse(t.px + 22 + sway, t.py - 8, 14, 11, kLeafLight);
    top.Ellipse(t.px + 40 + sway, t.py + 6, 9, 7, kLeafLight);
}

void House(Canvas& c, const Tile& t, const std::string& painter) {
    c.Rect(t.px, t.py, T, T, kPlaster);
    c.Rect(t.px, t.py + T - 6, T, 6, Shade(kPlaster, -60));
    // Walls, windows and doors side by side form one front, so the dark corner strip is drawn only
    // where the front ends.
    if (t.Painter(-1, 0) != "wall" && t.Painter(-1, 0) != "window" && t.Painter(-1, 0) != "door") {
        c.Rect(t.px, t.py, 4, T, Shade(kPlaster, -45));
    }
    if (t.Painter(1, 0) != "wall" && t.Painter(1, 0) != "window" && t.Painter(1, 0) != "door") {
        c.Rect(t.px + T - 4, t.py, 4, T, Shade(kPlaster, -45));
    }
    // A plain wall takes neither branch and keeps the plaster; the window and the door are built
    // up from the frame inwards, so their order matters.
    if (painter == "window") {
        c.Rect(t.px + 14, t.py + 14, 36, 28, kWoodDark);
        c.Rect(t.px + 17, t.py + 17, 30, 22, kGlass);
        c.Rect(t.px + 31, t.py + 17, 2, 22, kWoodDark);
        c.Rect(t.px + 17, t.py + 27, 30, 2, kWoodDark);
        c.Rect(t.px + 19, t.py + 19, 8, 4, {255, 255, 255, 150});
    } else if (painter == "door") {
        c.Rect(t.px + 14, t.py + 8, 36, 56, kWoodDark);
        c.Rect(t.px + 18, t.py + 12, 28, 52, kWood);
        c.Rect(t.px + 31, t.py + 12, 2, 52, kWoodDark);
        c.Ellipse(t.px + 40, t.py + 40, 3, 3, {230, 200, 80, 255});
        c.Rect(t.px + 10, t.py + T - 4, 44, 4, kStoneDark);
    }
}

void Roof(Canvas& c, const Tile& t) {
    c.Rect(t.px, t.py, T, T, kRoof);
    for (int k = 0; k < 4; ++k) {
        const int y = t.py + k * 16;
        c.Rect(t.px, y + 14, T, 2, kRoofDark);
        // Every second course is shifted by half a tile length: joints at 0 and 32, then at 16 and
        // 48. Four courses make a full cycle of the pattern, so it carries on across neighbouring
        // roof tiles.
        const int offset = (k % 2) * 16;
        for (int s = offset; s < T; s += 32) {
            c.Rect(t.px + s, y, 2, 16, kRoofDark);
        }
    }
    // Edges are drawn over the finished courses, and only where the roof ends: a light ridge
    // above, dark eaves below and dark sides. The sides come last and so take the corners.
    if (t.Painter(0, -1) != "roof") {
        c.Rect(t.px, t.py, T, 8, Shade(kRoof, 40));
    }
    if (t.Painter(0, 1) != "roof") {
        c.Rect(t.px, t.py + T - 8, T, 8, kRoofDark);
    }
    if (t.Painter(-1, 0) != "roof") {
        c.Rect(t.px, t.py, 6, T, kRoofDark);
    }
    if (t.Painter(1, 0) != "roof") {
        c.Rect(t.px + T - 6, t.py, 6, T, kRoofDark);
    }
}

// Neighbouring rug tiles make one rug: the border and its fringe run only along the rug's outer edges and the
// woven diamonds follow the map's pixels, so they carry on from tile to tile.
void Rug(Canvas& c, const Tile& t, const std::string& painter) {
    const bool carpet = painter == "carpet";
    const Rgba base = carpet ? Rgba{150, 44, 56, 255} : Rgba{150, 112, 64, 255};
    const Rgba weave = carpet ? Rgba{196, 96, 70, 255} : Rgba{178, 140, 86, 255};
    const Rgba border = carpet ? Rgba{226, 184, 92, 255} : Rgba{96, 68, 40, 255};
    // A table standing on the rug is part of it.
    const auto same = [&](int dx, int dy) {
        const std::string& next = t.Painter(dx, dy);
        return next == painter || (carpet && next == "table");
    };
    // An outer edge leaves 4 pixels free for the fringe, with the floor showing between its
    // threads; an inner edge leaves none, so the cloth meets its neighbour without a gap.
    const int left = same(-1, 0) ? 0 : 4;
    const int right = same(1, 0) ? 0 : 4;
    const int top = same(0, -1) ? 0 : 4;
    const int bottom = same(0, 1) ? 0 : 4;
    c.Rect(t.px + left, t.py + top, T - left - right, T - top - bottom, base);
    for (int y = t.py + top; y < t.py + T - bottom; ++y) {
        for (int x = t.px + left; x < t.px + T - right; ++x) {
            // The distance, in steps along x and y, from the centre of a 32-pixel cell. Distances
            // below 3 make a dot and 10 and 11 a diamond around it: at x 26, y 16 it is 10 + 0, on
            // the diamond. x and y are pixels of the whole map, not of the tile.
            const int d = std::abs(x % 32 - 16) + std::abs(y % 32 - 16);
            if (d == 10 || d == 11 || d < 3) {
                c.Blend(x, y, weave);
            }
        }
    }
    // Draws one edge if it is open: first the solid border strip x, y, w, h, then the fringe in
    // the area fx, fy, fw, fh as threads 2 pixels wide, one every 4. The longer side of the fringe
    // area decides which way the threads are spaced.
    const auto band = [&](bool open, int x, int y, int w, int h, int fx, int fy, int fw, int fh) {
        if (open) {
            c.Rect(x, y, w, h, border);
            for (int k = 0; k < (fw > fh ? fw : fh); k += 4) {
                c.Rect(fw > fh ? fx + k : fx, fw > fh ? fy : fy + k, fw > fh ? 2 : fw, fw > fh ? fh : 2,
                       Shade(border, 30));
            }
        }
    };
    band(top > 0, t.px, t.py + 4, T, 3, t.px, t.py, T, 4);
    band(bottom > 0, t.px, t.py + T - 7, T, 3, t.px, t.py + T - 4, T, 4);
    band(left > 0, t.px + 4, t.py, 3, T, t.px, t.py, 4, T);
    band(right > 0, t.px + T - 7, t.py, 3, T, t.px + T - 4, t.py, 4, T);
}

// A bookcase: shelves of upright books in varied colours, heights and widths, one leaning on its neighbour.
void Bookshelf(Canvas& c, const Tile& t) {
    c.Rect(t.px + 2, t.py, T - 4, 58, kWoodDark);
    c.Rect(t.px + 2, t.py, T - 4, 3, Shade(kWoodDark, 30));
    for (int k = 0; k < 3; ++k) {
        // The lower edge of the space for books on shelf k, at 20, 38 and 56 pixels from the top;
        // books are measured upwards from it.
        const int floor = t.py + 20 + k * 18;
        c.Rect(t.px + 5, floor - 16, T - 10, 16, Shade(kWoodDark, -35));
        int x = t.px + 6;
        for (int book = 0; x < t.px + T - 9; ++book) {
            // A book takes at least 5 pixels, so in a 64-pixel tile there are at most 10 on a
            // shelf. A step of 11 thus keeps the shelves' salts apart, and the highest, 31, stays
            // below the steps of 50 between the properties drawn from it.
            const int salt = k * 11 + book;
            const int width = 4 + static_cast<int>(t.Noise(salt) * 4);
            const int height = 10 + static_cast<int>(t.Noise(salt + 50) * 5);
            // The random colour is pulled 15% towards the wood, so that the books match the case.
            const Rgba color = Mix(Rgba{60 + static_cast<int>(t.Noise(salt + 100) * 180),
                                        50 + static_cast<int>(t.Noise(salt + 150) * 120),
                                        60 + static_cast<int>(t.Noise(salt + 200) * 170), 255},
                                   kWoodDark, 0.15);
            // About one book in eight leans, and only if there is room to its right for another
            // one to rest on.
            if (t.Noise(salt + 250) < 0.12 && x + width + 6 < t.px + T - 6) {
                // Leaning: a stepped slant resting on the next book.
                for (int row = 0; row < height - 2; ++row) {
                    // Moves one pixel to the right for every three rows of height, so row 9 is
                    // shifted by 3. The 4 pixels added below leave room for that slant.
                    c.Rect(x + row / 3, floor - row - 1, width, 1, color);
                }
                x += width + 4;
                continue;
            }
            c.Rect(x, floor - height, width, height, color);
            c.Rect(x, floor - height, width, 1, Shade(color, 50));
            c.Rect(x, floor - height + 3, width, 1, Shade(color, -50));
            x += width + 1;
        }
        c.Rect(t.px + 4, floor, T - 8, 3, kBark);
    }
}

void Interior(Canvas& c, const Tile& t, const std::string& painter) {
    if (painter == "innerwall") {
        c.Rect(t.px, t.py, T, T, {168, 186, 206, 255});
        for (int s = 8; s < T; s += 16) {
            c.Rect(t.px + s, t.py, 4, T - 12, {188, 204, 222, 255});
        }
        c.Rect(t.px, t.py + T - 12, T, 12, kWoodDark);
        // The wall fills its whole tile, so the floor below would only paint over it.
        return;
    }
    // Furniture and rugs do not cover the tile fully, so the boards come first and show around
    // them. A plain "floor" matches no branch below and stays as boards.
    Planks(c, t, kWood, true);
    if (painter == "carpet" || painter == "mat") {
        Rug(c, t, painter);
    } else if (painter == "counter") {
        c.Rect(t.px, t.py + 8, T, 44, kWoodDark);
        c.Rect(t.px, t.py + 4, T, 10, Shade(kWood, 20));
    } else if (painter == "shelf") {
        Bookshelf(c, t);
    } else if (painter == "bed") {
        c.Rect(t.px + 6, t.py + 2, 52, 60, kWoodDark);
        c.Rect(t.px + 10, t.py + 6, 44, 52, {90, 120, 200, 255});
        c.Rect(t.px + 12, t.py + 8, 40, 14, {240, 240, 240, 255});
    } else if (painter == "table") {
        if (t.Painter(-1, 0) == "carpet" || t.Painter(1, 0) == "carpet" || t.Painter(0, -1) == "carpet" ||
            t.Painter(0, 1) == "carpet") {
            // Passes "carpet" instead of the tile's own painter, so the rug's colours and edges
            // continue under the table. It has to come before the shadow and the table top, which
            // lie on it.
            Rug(c, t, "carpet");
        }
        c.Ellipse(t.px + 32, t.py + 54, 26, 6, kShadow);
        c.Rect(t.px + 6, t.py + 16, 52, 30, kWoodDark);
        c.Rect(t.px + 8, t.py + 14, 48, 26, Shade(kWood, 15));
    } else if (painter == "plant") {
        c.Rect(t.px + 22, t.py + 38, 20, 20, {170, 90, 60, 255});
        c.Ellipse(t.px + 32, t.py + 26, 18, 18, kLeaf);
        c.Ellipse(t.px + 28, t.py + 20, 8, 8, kLeafLight);
    } else if (painter == "console") {
        c.Rect(t.px + 8, t.py + 6, 48, 54, {120, 130, 150, 255});
        c.Rect(t.px + 14, t.py + 12, 36, 22, {40, 60, 80, 255});
        c.Rect(t.px + 16, t.py + 14, 32, 18, {90, 220, 230, 255});
        c.Rect(t.px + 14, t.py + 40, 10, 8, {230, 80, 80, 255});
        c.Rect(t.px + 28, t.py + 40, 10, 8, {90, 200, 90, 255});
    } else if (painter == "crate") {
        c.Rect(t.px + 6, t.py + 6, 52, 52, kWood);
        c.Rect(t.px + 6, t.py + 6, 52, 4, kWoodDark);
        c.Rect(t.px + 6, t.py + 54, 52, 4, kWoodDark);
        c.Rect(t.px + 30, t.py + 6, 4, 52, kWoodDark);
    }
}

void Cave(Canvas& c, const Tile& t, const std::string& painter) {
    if (painter == "cavewall") {
        c.Rect(t.px, t.py, T, T, kCaveWall);
        for (int k = 0; k < 5; ++k) {
            // The centres lie 4 to 60 pixels into the tile and the lumps are 10 wide to each side,
            // so they may spill over its edge. What spills onto tiles painted later is covered
            // again by their ground.
            const double x = t.px + t.Noise(k) * 56 + 4;
            const double y = t.py + t.Noise(k + 9) * 56 + 4;
            c.Ellipse(x, y, 10, 7, Shade(kCaveWall, 18));
            c.Ellipse(x - 2, y - 2, 5, 3, Shade(kCaveWall, 40));
        }
        // A darker foot where the wall meets open floor. The floor tile below adds the matching
        // shadow at its own top edge, so the two tests have to stay in step.
        if (t.Painter(0, 1) == "cavefloor") {
            c.Rect(t.px, t.py + T - 10, T, 10, Shade(kCaveWall, -20));
        }
        return;
    }
    c.Rect(t.px, t.py, T, T, kCave);
    Speckles(c, t, Shade(kCave, -20), 10, 13, 3);
    Speckles(c, t, Shade(kCave, 18), 6, 17, 2);
    if (t.Painter(0, -1) == "cavewall") {
        c.Rect(t.px, t.py, T, 8, {0, 0, 0, 70});
    }
}

// Takes the kinds that Paint does not send elsewhere. There is no final else: a painter without a
// branch here or in Paint leaves its tile transparent, so a new name in the list of known painters
// needs code as well. Only the lamp uses the upper layer.
void Outdoor(Canvas& c, Canvas& top, const Tile& t, const std::string& p) {
    if (p == "grass" || p == "sign") {
        GrassGround(c, t);
    } else if (p == "tallgrass") {
        GrassGround(c, t, kTallGround);
    } else if (p == "flowers") {
        GrassGround(c, t);
        for (int k = 0; k < 6; ++k) {
            // The six flowers cycle through three colours, so each tile has two of each and only
            // their places vary.
            const Rgba petals = k % 3 == 0 ? Rgba{240, 90, 120, 255}
                                           : (k % 3 == 1 ? Rgba{250, 220, 80, 255} : Rgba{250, 250, 250, 255});
            const double x = t.px + 8 + t.Noise(60 + k) * 48;
            const double y = t.py + 8 + t.Noise(66 + k) * 48;
            c.Ellipse(x, y, 4, 4, petals);
            c.Rect(static_cast<int>(x) - 1, static_cast<int>(y) - 1, 2, 2, {250, 200, 60, 255});
        }
    } else if (p == "path") {
        PathGround(c, t, kPath, kPathEdge);
    } else if (p == "plaza") {
        c.Rect(t.px, t.py, T, T, {196, 192, 180, 255});
        for (int k = 0; k < 2; ++k) {
            c.Rect(t.px, t.py + k * 32, T, 2, {160, 156, 146, 255});
            c.Rect(t.px + (k * 16 + (t.row % 2) * 16) % 32, t.py + k * 32, 2, 32, {160, 156, 146, 255});
            c.Rect(t.px + 32 + (k * 16 + (t.row % 2) * 16) % 32, t.py + k * 32, 2, 32, {160, 156, 146, 255});
        }
    } else if (p == "sand") {
        c.Rect(t.px, t.py, T, T, kSand);
        Speckles(c, t, Shade(kSand, -24), 10, 7, 2);
        Speckles(c, t, Shade(kSand, 12), 6, 8, 2);
    } else if (p == "water") {
        Water(c, t, kWater);
    } else if (p == "shallow") {
        Water(c, t, kShallow);
        Speckles(c, t, Mix(kShallow, kSand, 0.5), 6, 19, 4);
    } else if (p == "bridge") {
        Water(c, t, kWater);
        // The bridge runs sideways if another bridge tile lies to its left or right; in all other
        // cases, a single tile included, it runs up and down. The water painted first stays
        // visible in the 8 pixels outside each rail.
        const bool across = t.Painter(-1, 0) == "bridge" || t.Painter(1, 0) == "bridge";
        if (across) {
            c.Rect(t.px, t.py + 8, T, 48, kWood);
            c.Rect(t.px, t.py + 8, T, 4, kWoodDark);
            c.Rect(t.px, t.py + 52, T, 4, kWoodDark);
            for (int s = 0; s < T; s += 16) {
                c.Rect(t.px + s, t.py + 12, 2, 40, kWoodDark);
            }
        } else {
            c.Rect(t.px + 8, t.py, 48, T, kWood);
            c.Rect(t.px + 8, t.py, 4, T, kWoodDark);
            c.Rect(t.px + 52, t.py, 4, T, kWoodDark);
            for (int s = 0; s < T; s += 16) {
                c.Rect(t.px + 12, t.py + s, 40, 2, kWoodDark);
            }
        }
    } else if (p == "deck") {
        Planks(c, t, kWood, false);
    } else if (p == "stairs") {
        c.Rect(t.px, t.py, T, T, kStone);
        for (int k = 0; k < 4; ++k) {
            c.Rect(t.px, t.py + k * 16 + 12, T, 4, kStoneDark);
        }
    } else if (p == "ledge") {
        GrassGround(c, t);
        c.Rect(t.px, t.py + T - 12, T, 12, {120, 100, 70, 255});
        c.Rect(t.px, t.py + T - 14, T, 3, kGrassDark);
    } else if (p == "cliff") {
        c.Rect(t.px, t.py, T, T, {150, 118, 86, 255});
        for (int k = 0; k < 4; ++k) {
            c.Rect(t.px, t.py + 8 + k * 15 + static_cast<int>(t.Noise(k) * 4), T, 3, {112, 86, 62, 255});
        }
        // Grass hangs over the top only where grass lies above, so stacked cliff tiles make one
        // unbroken face.
        if (Grassy(t.Painter(0, -1))) {
            c.Rect(t.px, t.py, T, 8, kGrassDark);
        }
    } else if (p == "bush") {
        GrassGround(c, t);
        c.Ellipse(t.px + 32, t.py + 50, 26, 8, kShadow);
        c.Ellipse(t.px + 32, t.py + 34, 26, 22, kLeafDark);
        c.Ellipse(t.px + 30, t.py + 30, 22, 18, kLeaf);
        c.Ellipse(t.px + 24, t.py + 24, 8, 6, kLeafLight);
    } else if (p == "rock") {
        GrassGround(c, t);
        c.Ellipse(t.px + 32, t.py + 48, 24, 8, kShadow);
        c.Ellipse(t.px + 32, t.py + 36, 24, 20, kStoneDark);
        c.Ellipse(t.px + 28, t.py + 32, 18, 14, kStone);
        c.Ellipse(t.px + 22, t.py + 26, 6, 4, Shade(kStone, 40));
    } else if (p == "fence") {
        GrassGround(c, t);
        c.Rect(t.px, t.py + 24, T, 6, kWood);
        c.Rect(t.px, t.py + 40, T, 6, kWood);
        for (int s : {8, 40}) {
            c.Rect(t.px + s, t.py + 14, 8, 42, kWoodDark);
            c.Rect(t.px + s, t.py + 14, 8, 4, Shade(kWood, 30));
        }
    } else if (p == "lamp") {
        GrassGround(c, t);
        c.Ellipse(t.px + 32, t.py + 58, 12, 4, kShadow);
        c.Rect(t.px + 29, t.py + 16, 6, 42, {60, 60, 70, 255});
        // The glow comes before the lamp's head, which would otherwise be tinted by it. It is 20
        // pixels in radius around a point near the tile's top, so it reaches into the tile above,
        // and it stays translucent in the upper picture.
        top.Ellipse(t.px + 32, t.py + 10, 20, 20, {255, 240, 160, 70});
        top.Rect(t.px + 24, t.py + 2, 16, 16, {60, 60, 70, 255});
        top.Rect(t.px + 27, t.py + 5, 10, 10, {255, 236, 150, 255});
    } else if (p == "stall") {
        PathGround(c, t, kPath, kPathEdge);
        c.Rect(t.px, t.py + 28, T, 30, kWoodDark);
        c.Rect(t.px, t.py + 26, T, 6, Shade(kWood, 20));
        for (int s = 0; s < T; s += 16) {
            // Four stripes of 16 pixels, red and white in turn. As the count is even, the next
            // stall starts with red again and the awning continues.
            c.Rect(t.px + s, t.py, 16, 20, (s / 16) % 2 == 0 ? Rgba{220, 60, 60, 255} : Rgba{250, 250, 250, 255});
        }
        c.Rect(t.px, t.py + 18, T, 3, {150, 40, 40, 255});
    } else if (p == "snow") {
        c.Rect(t.px, t.py, T, T, kSnow);
        Speckles(c, t, {206, 220, 236, 255}, 8, 23, 3);
    } else if (p == "ice") {
        c.Rect(t.px, t.py, T, T, kIce);
        c.Rect(t.px + 8 + static_cast<int>(t.Noise(1) * 20), t.py + 12, 20, 2, {240, 250, 255, 255});
        c.Rect(t.px + 20 + static_cast<int>(t.Noise(2) * 20), t.py + 40, 14, 2, {240, 250, 255, 255});
    } else if (p == "towerwall") {
        c.Rect(t.px, t.py, T, T, {92, 82, 112, 255});
        for (int k = 0; k < 4; ++k) {
            const int y = t.py + k * 16;
            c.Rect(t.px, y + 14, T, 2, {60, 52, 76, 255});
            // The same shifted courses as on the roof, so the bricks join from tile to tile.
            for (int s = (k % 2) * 16; s < T; s += 32) {
                c.Rect(t.px + s, y, 2, 16, {60, 52, 76, 255});
            }
        }
    }
}

} // namespace

// Expects a map that ParseMapSource accepted: the grid is indexed without checks, and a character
// missing from the legend throws. Rows are read as stored, from the top down, which is also the
// order of the pixels; the upward y of MapSource::At plays no part here.
TilePainter::Layers TilePainter::Paint(const MapSource& source) {
    Canvas bottom(source.columns * T, source.rows * T);
    Canvas top(source.columns * T, source.rows * T);
    // Trees are painted after every ground tile, so a crown is never covered by the tile above it.
    std::vector<Tile> trees;
    for (int row = 0; row < source.rows; ++row) {
        for (int column = 0; column < source.columns; ++column) {
            const Tile tile{source, column, row, column * T, row * T};
            const std::string& painter =
                source.legend.at(source.ground[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)])
                    .painter;
            if (painter == "void") {
                // Nothing is painted, so the tile stays transparent in both pictures except where
                // a neighbour's shape reaches in.
                continue;
            }
            if (painter == "tree") {
                trees.push_back(tile);
            } else if (painter == "wall" || painter == "window" || painter == "door") {
                House(bottom, tile, painter);
            } else if (painter == "roof") {
                Roof(bottom, tile);
            } else if (painter == "floor" || painter == "carpet" || painter == "mat" || painter == "counter" ||
                       painter == "shelf" || painter == "bed" || painter == "table" || painter == "plant" ||
                       painter == "innerwall" || painter == "console" || painter == "crate") {
                Interior(bottom, tile, painter);
            } else if (painter == "cavefloor" || painter == "cavewall") {
                Cave(bottom, tile, painter);
            } else {
                Outdoor(bottom, top, tile, painter);
            }
        }
    }
    // The list keeps the order from top to bottom, so the crown of a lower tree lies over the tree
    // behind it.
    for (const Tile& tile : trees) {
        Tree(bottom, top, tile);
    }
    return {bottom.Take(), top.Take()};
}

namespace {

// PNG stores its numbers with the highest byte first, whatever the machine does: 1344 becomes 0,
// 0, 5, 64.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Appends one PNG chunk: length, type, data and checksum. The length counts the data alone, while
// the checksum covers type and data, so its start is noted after the length has been written. type
// has to hold four characters; its closing null is not copied.
void Chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBigEndian(png, static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

// A picture of at most 256 colours as an indexed PNG (palette and transparency table), which the game
// decodes at a quarter of the work of full colour; none when it has more colours.
std::optional<std::vector<std::uint8_t>> IndexedPng(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::map<std::uint32_t, std::uint8_t> palette;
    std::vector<std::uint8_t> rows;
    // A row takes width + 1 bytes, because each starts with the number of its filter.
    rows.reserve(static_cast<std::size_t>(width + 1) * height);
    for (int y = 0; y < height; ++y) {
        rows.push_back(0); // no filter: palette indices compress well as they are
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Every fully transparent pixel is the same colour.
            const std::uint32_t key = p[3] == 0 ? 0 : (std::uint32_t{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            auto found = palette.find(key);
            if (found == palette.end()) {
                // Looked at only when a new colour turns up, so a picture with exactly 256 still
                // passes and the 257th ends the attempt. It also keeps the index within a byte.
                if (palette.size() == 256) {
                    return std::nullopt;
                }
                // The index is the palette's size before the insertion, so colours are numbered as
                // they first appear, although the map itself is sorted by key.
                found = palette.emplace(key, static_cast<std::uint8_t>(palette.size())).first;
            }
            rows.push_back(found->second);
        }
    }
    std::vector<std::uint8_t> plte(palette.size() * 3);
    std::vector<std::uint8_t> trns(palette.size());
    // Each entry is placed by its index, not by the loop's order, which follows the keys. Both
    // tables use the same index, so a colour and its alpha stay together.
    for (const auto& [key, index] : palette) {
        plte[index * 3u] = static_cast<std::uint8_t>(key >> 24);
        plte[index * 3u + 1] = static_cast<std::uint8_t>(key >> 16);
        plte[index * 3u + 2] = static_cast<std::uint8_t>(key >> 8);
        trns[index] = static_cast<std::uint8_t>(key);
    }
    // compress2 takes the buffer's size in this variable and puts the packed size back into it, so
    // the buffer starts at the worst case and is cut down afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9) != Z_OK) {
        throw std::runtime_error("cannot compress a map picture");
    }
    packed.resize(packedSize);
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 3, 0, 0, 0}); // 8-bit indices, palette colour, deflate, no interlace
    // The order is fixed by the format: the header first, the palette before its transparency
    // table, and both before the pixels.
    Chunk(png, "IHDR", header);
    Chunk(png, "PLTE", plte);
    Chunk(png, "tRNS", trns);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

} // namespace

// rgba has to hold width * height * 4 bytes, top row first, as Paint returns them. Either way of
// saving throws a runtime_error that names the file if it cannot be written.
void TilePainter::WritePng(const std::vector<std::uint8_t>& rgba, int width, int height,
                           const std::filesystem::path& file) {
    if (const auto indexed = IndexedPng(rgba, width, height)) {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(indexed->data()), static_cast<std::streamsize>(indexed->size()));
        // Also catches a file that could not be opened, since writing to such a stream leaves it
        // failed.
        if (!out) {
            throw std::runtime_error("cannot write " + file.string());
        }
        return;
    }
    // The surface borrows the pixels instead of copying them, so rgba has to live until it is
    // freed, and freeing it leaves them alone. The cast is needed because SDL takes a non-const
    // pointer; saving only reads. RGBA32 means the byte order red, green, blue, alpha on any
    // machine.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    }
    const int result = IMG_SavePNG(surface, file.string().c_str());
    // Freed before the result is checked, so that the throw below does not leak the surface.
    SDL_FreeSurface(surface);
    if (result != 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
    }
}

} // namespace maptool
