#include "tools/artgen/PrizeBoxArt.h"

#include "tools/artgen/LayerShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

namespace artgen {

namespace {

using S = LayerShapes;

constexpr const char* kPictures = "Velk/PROJECT/resources/pictures/";
constexpr const char* kFrames = "Velk/PROJECT/resources/gfx/";
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{20, 16, 28, 255};

Rgba ColorOf(const nlohmann::json& entry, const char* key) {
    return ArtManifest::ParseColor(entry.at(key).get<std::string>());
}

PictureEntry Picture(std::string path, int width, int height) {
    if (width < 8 || height < 8 || width > 2048 || height > 2048) {
        throw std::runtime_error("prize-box picture size out of range: " + path);
    }
    PictureEntry picture;
    picture.path = std::move(path);
    picture.width = width;
    picture.height = height;
    return picture;
}

// A fixed number from 0 to 1 for the n-th detail of a picture.
double Scatter(const std::string& name, int n) {
    return (S::Hash(name + "#" + std::to_string(n)) % 10007) / 10006.0;
}

void Centered(std::vector<Layer>& layers, const char* shape, int side, int size, Rgba color) {
    layers.push_back(S::Shape(shape, (side - size) / 2, (side - size) / 2, size, size, color));
}

// The box's lower part: a metal chest with a darker rim, a lit edge under the lid, a shaded foot, a ribbon down the
// middle, a lock plate and four rivets.
PictureEntry Body(const std::string& kind, Rgba metal, Rgba trim) {
    PictureEntry p = Picture(kPictures + kind + "_ZARNBOX_BODY", 220, 150);
    auto& l = p.layers;
    const Rgba light = S::Mix(metal, kWhite, 0.4);
    const Rgba shade = S::Mix(metal, kInk, 0.3);
    l.push_back(S::Shape("rect", 0, 0, 220, 150, trim));
    l.push_back(S::Shape("rect", 6, 6, 208, 138, metal));
    // The lid covers the body's upper 60 rows on the screen, so the details sit below them.
    l.push_back(S::Shape("rect", 6, 60, 208, 12, light));
    l.push_back(S::Shape("rect", 6, 124, 208, 20, shade));
    l.push_back(S::Shape("rect", 96, 6, 28, 138, S::Mix(trim, metal, 0.45)));
    l.push_back(S::Shape("rect", 88, 64, 44, 42, trim));
    l.push_back(S::Shape("rect", 94, 70, 32, 30, light));
    l.push_back(S::Shape("ellipse", 105, 75, 10, 10, kInk));
    l.push_back(S::Shape("rect", 108, 82, 4, 12, kInk));
    for (const auto& [x, y] : {std::pair{14, 78}, std::pair{196, 78}, std::pair{14, 110}, std::pair{196, 110}}) {
        l.push_back(S::Shape("ellipse", x, y, 10, 10, trim));
    }
    return p;
}

// The box's lid: a rounded top over a band, the ribbon crossing it and a dark lip at the bottom.
PictureEntry Lid(const std::string& kind, Rgba metal, Rgba trim) {
    PictureEntry p = Picture(kPictures + kind + "_ZARNBOX_LID", 240, 90);
    auto& l = p.layers;
    const Rgba light = S::Mix(metal, kWhite, 0.45);
    l.push_back(S::Shape("ellipse", 0, 0, 240, 56, trim));
    l.push_back(S::Shape("ellipse", 6, 6, 228, 46, light));
    l.push_back(S::Shape("rect", 0, 28, 240, 62, trim));
    l.push_back(S::Shape("rect", 6, 30, 228, 46, metal));
    l.push_back(S::Shape("rect", 6, 30, 228, 8, light));
    l.push_back(S::Shape("rect", 0, 76, 240, 14, S::Mix(trim, kInk, 0.35)));
    l.push_back(S::Shape("rect", 106, 4, 28, 72, S::Mix(trim, metal, 0.45)));
    return p;
}

// A soft halo of stepped rings with a turning ring of motes; frame t breathes it a little.
void Glow(std::vector<Layer>& l, const std::string&, int side, Rgba color, double t) {
    const double breath = 0.92 + 0.08 * t;
    for (int ring = 0; ring < 6; ++ring) {
        Centered(l, "ellipse", side, static_cast<int>(side * (0.98 - ring * 0.13) * breath),
                 S::WithAlpha(S::Mix(color, kWhite, ring * 0.12), 28 + 30 * ring));
    }
    for (int mote = 0; mote < 12; ++mote) {
        const double a = 2 * std::numbers::pi * (mote / 12.0 + t / 24.0);
        const int size = std::max(2, side / 22);
        const int x = static_cast<int>(side / 2 + std::cos(a) * side * 0.4) - size / 2;
        const int y = static_cast<int>(side / 2 - std::sin(a) * side * 0.4) - size / 2;
        l.push_back(S::Shape("ellipse", x, y, size, size, S::WithAlpha(kWhite, 150)));
    }
}

// A four-pointed glint of `size` pixels centred on (x, y).
void Glint(std::vector<Layer>& l, int x, int y, int size, Rgba color) {
    if (size < 2) {
        return;
    }
    const int thin = std::max(1, size / 6);
    l.push_back(S::Shape("rect", x - size / 2, y - thin / 2, size, thin, color));
    l.push_back(S::Shape("rect", x - thin / 2, y - size / 2, thin, size, color));
    l.push_back(S::Shape("ellipse", x - size / 6, y - size / 6, size / 3 + 1, size / 3 + 1, kWhite));
}

// The golden box's sparkle: a slanted band of light sweeping across and glints that come and go, over a
// transparent picture the size of the box.
void Sparkle(std::vector<Layer>& l, const std::string& name, int side, Rgba color, double t) {
    const int band = side / 12;
    const int start = -side / 3 + static_cast<int>((side + side / 3) * t);
    for (int row = side / 6; row < side - side / 8; row += 6) {
        l.push_back(S::Shape("rect", start + (side - row) / 4, row, band, 6, S::WithAlpha(color, 80)));
    }
    for (int n = 0; n < 6; ++n) {
        const double phase = Scatter(name, n);
        const double shine = std::sin(2 * std::numbers::pi * (t + phase));
        const int x = static_cast<int>(side * (0.15 + 0.7 * Scatter(name, n + 10)));
        const int y = static_cast<int>(side * (0.2 + 0.6 * Scatter(name, n + 20)));
        Glint(l, x, y, static_cast<int>(side * 0.1 * std::max(0.0, shine)), S::WithAlpha(color, 230));
    }
}

// An opening's burst: a flash that shrinks as a ring and its rays fly out and fade.
void Burst(std::vector<Layer>& l, const std::string&, int side, Rgba color, double t) {
    const int alpha = static_cast<int>(255 * (1.0 - 0.85 * t));
    const Rgba main = S::WithAlpha(color, alpha);
    const Rgba light = S::WithAlpha(S::Mix(color, kWhite, 0.6), alpha);
    const int ring = static_cast<int>(side * (0.2 + 0.78 * t));
    Centered(l, "ellipse", side, ring, main);
    Centered(l, "ellipse", side, std::max(1, ring - std::max(4, side / 14)), kClear);
    for (int ray = 0; ray < 12; ++ray) {
        const double a = 2 * std::numbers::pi * (ray / 12.0 + 1 / 24.0);
        const double r = side * (0.08 + 0.4 * t);
        const int size = std::max(3, static_cast<int>(side * 0.09 * (1.0 - 0.6 * t)));
        l.push_back(S::Shape("ellipse", static_cast<int>(side / 2 + std::cos(a) * r) - size / 2,
                             static_cast<int>(side / 2 - std::sin(a) * r) - size / 2, size, size, light));
    }
    Centered(l, "ellipse", side, static_cast<int>(side * 0.45 * (1.0 - t)), S::WithAlpha(kWhite, alpha));
}

// The price diamond turning: frame t narrows it from full face towards its edge, with the lit facet
// sliding across (the screen plays the frames back and forth).
void Diamond(std::vector<Layer>& l, const std::string&, int side, Rgba color, double t) {
    const int width = std::max(4, static_cast<int>(side * 0.84 * (1.0 - 0.6 * t)));
    const int x = (side - width) / 2;
    const int crown = side * 3 / 10;
    const int pavilion = side / 2;
    const int top = (side - crown - pavilion) / 2;
    l.push_back(S::Shape("triangle", x - 2, top - 2, width + 4, crown + 2, kInk));
    l.push_back(S::Shape("triangle-down", x - 2, top + crown, width + 4, pavilion + 2, kInk));
    l.push_back(S::Shape("triangle", x, top, width, crown, S::Mix(color, kWhite, 0.35)));
    l.push_back(S::Shape("triangle-down", x, top + crown, width, pavilion, color));
    const int facet = std::max(2, width / 3);
    const int fx = x + static_cast<int>((width - facet) * (0.2 + 0.6 * t));
    l.push_back(S::Shape("triangle-down", fx, top + crown, facet, pavilion * 2 / 3, S::Mix(color, kWhite, 0.6)));
}

void Backdrop(const nlohmann::json& section, std::vector<PictureEntry>& out) {
    const Rgba color = ColorOf(section, "color");
    PictureEntry back = Picture(std::string(kPictures) + "ZARNBOX_BACKGROUND", 64, 64);
    for (int band = 0; band < 8; ++band) {
        back.layers.push_back(S::Shape("rect", 0, band * 8, 64, 8, S::Mix(color, kInk, band * 0.05)));
    }
    out.push_back(std::move(back));

    const auto& stars = section.at("stars");
    PictureEntry sky = Picture(std::string(kPictures) + "ZARNBOX_STARS", stars.at("width"), stars.at("height"));
    for (int n = 0; n < stars.at("count").get<int>(); ++n) {
        const int size = 2 + static_cast<int>(5 * Scatter("stars", 3 * n));
        sky.layers.push_back(S::Shape("ellipse", static_cast<int>(sky.width * Scatter("stars", 3 * n + 1)),
                                      static_cast<int>(sky.height * Scatter("stars", 3 * n + 2)), size, size, kWhite));
    }
    out.push_back(std::move(sky));

    // The box's own picture under body and lid: a shadow on the floor, the rest clear (it is also the
    // box's touch area).
    PictureEntry pedestal = Picture(std::string(kPictures) + "ZARNBOX_PEDESTAL", 260, 260);
    pedestal.layers.push_back(S::Shape("ellipse", 10, 200, 240, 50, S::WithAlpha(S::Mix(color, kInk, 0.6), 160)));
    pedestal.layers.push_back(S::Shape("ellipse", 40, 210, 180, 30, S::WithAlpha(S::Mix(color, kInk, 0.8), 200)));
    out.push_back(std::move(pedestal));

    const auto& lines = section.at("lines");
    PictureEntry stripes = Picture(std::string(kPictures) + "ZARNBOX_LINES", lines.at("width"), lines.at("height"));
    const int spacing = std::max(4, lines.at("spacing").get<int>());
    for (int x = spacing / 2; x < stripes.width; x += spacing) {
        stripes.layers.push_back(S::Shape("rect", x, 0, 3, stripes.height, kWhite));
    }
    out.push_back(std::move(stripes));
}

// Paints the layers of one frame: the sequence's name, the picture's side, its colour and t from 0 at the
// first frame to 1 at the last.
using FramePainter = void (*)(std::vector<Layer>&, const std::string&, int, Rgba, double);

void Frames(const nlohmann::json& entry, std::vector<PictureEntry>& out, FramePainter paint) {
    const std::string name = entry.at("name").get<std::string>();
    const int frames = entry.at("frames").get<int>();
    const int side = entry.at("size").get<int>();
    const Rgba color = ColorOf(entry, "color");
    if (frames < 2 || frames > 50) {
        throw std::runtime_error("prize-box frame count out of range: " + name);
    }
    for (int n = 1; n <= frames; ++n) {
        PictureEntry picture = Picture(kFrames + name + "/" + std::to_string(n), side, side);
        paint(picture.layers, name, side, color, (n - 1) / static_cast<double>(frames - 1));
        out.push_back(std::move(picture));
    }
}

} // namespace

void PrizeBoxArt::Expand(const nlohmann::json& section, std::vector<PictureEntry>& out) {
    for (const auto& box : section.at("boxes")) {
        const std::string kind = box.at("kind").get<std::string>();
        out.push_back(Body(kind, ColorOf(box, "metal"), ColorOf(box, "trim")));
        out.push_back(Lid(kind, ColorOf(box, "metal"), ColorOf(box, "trim")));
    }
    Backdrop(section.at("backdrop"), out);
    Frames(section.at("glow"), out, Glow);
    Frames(section.at("sparkle"), out, Sparkle);
    Frames(section.at("diamond"), out, Diamond);
    for (const auto& burst : section.at("bursts")) {
        Frames(burst, out, Burst);
    }
}

} // namespace artgen
