/*
 * Turns a JSON list of effects into square pictures built from painted layers. Expand walks the
 * animations and then the stills; for each frame it makes an empty picture, packs size, colour,
 * progress and the name's hash into a Motif, and lets PaintAnimation or PaintStill add the layers
 * of the requested kind before Sparkles marks the folder. Layers are painted in order, so the
 * order of the push_back calls decides what covers what. No state passes from one frame to the
 * next: a frame follows from its entry and its number alone. A bad entry ends Expand with an
 * exception, and pictures appended before it stay in the list.
 */
#include "tools/artgen/EffectFrameArt.h"

#include "tools/artgen/LayerShapes.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>

namespace artgen {

namespace {

using S = LayerShapes;

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{20, 16, 28, 255};

// What a painter needs to know about one frame. Sizes are given as fractions of `side`, so one
// recipe serves every picture size.
struct Motif {
    int side;
    Rgba color;
    double t;              // 0 at the first frame, 1 at the last
    std::uint32_t variant; // the folder name's hash
};

// Cuts the fraction down to whole pixels but never below 1, so thin parts survive in small
// pictures: 0.16 of 64 gives 10, while 0.06 of 8 would give 0 and becomes 1.
int Scaled(const Motif& m, double fraction) {
    return std::max(1, static_cast<int>(m.side * fraction));
}

// The margin is halved in whole pixels, so an odd remainder goes to the right and bottom: size 9
// in a side of 64 starts at 27 and leaves 28 after it.
void Centered(std::vector<Layer>& layers, const char* shape, const Motif& m, double fraction, Rgba color) {
    const int size = Scaled(m, fraction);
    layers.push_back(S::Shape(shape, (m.side - size) / 2, (m.side - size) / 2, size, size, color));
}

// A point at `angle` turns (0 to 1) on a circle of `radius` (fraction of the side) about the centre.
std::pair<int, int> OnCircle(const Motif& m, double angle, double radius) {
    // The sine is subtracted because y grows downwards, so rising angles turn anticlockwise. With
    // side 64, angle 0.25 and radius 0.42 the point is (32, 5), straight above the centre. Angles
    // past 1 simply wrap round.
    const double a = 2 * std::numbers::pi * angle;
    return {static_cast<int>(m.side / 2 + std::cos(a) * radius * m.side),
            static_cast<int>(m.side / 2 - std::sin(a) * radius * m.side)};
}

// A down-pointing triangle drawn as a stack of shrinking bars (the painter's triangles point up).
void DownTriangle(std::vector<Layer>& layers, int x, int y, int w, int h, Rgba color) {
    // Each bar is 2 pixels high, so an odd last row of `h` is dropped, and a height below 2 still
    // gives one bar. For w 32 and h 16 there are 8 bars, 32, 28, 24 and so on down to 4 wide.
    const int rows = std::max(1, h / 2);
    for (int r = 0; r < rows; ++r) {
        const int width = std::max(1, w - w * r / rows);
        layers.push_back(S::Shape("rect", x + (w - width) / 2, y + r * 2, width, 2, color));
    }
}

// Adds the layers of one frame as a function of `m.t`. An unknown kind is noticed here, when the
// first frame is painted, and not while the section is read.
void PaintAnimation(const std::string& kind, const Motif& m, std::vector<Layer>& layers) {
    const double wave = std::sin(std::numbers::pi * m.t); // 0 -> 1 -> 0 over the sequence
    // Alpha falls from 255 on the first frame to 114 on the last, so the effect thins out but is
    // still visible when it ends.
    const int fade = static_cast<int>(255 * (1.0 - 0.55 * m.t));
    const Rgba main = S::WithAlpha(m.color, fade);
    const Rgba light = S::WithAlpha(S::Mix(m.color, kWhite, 0.55), fade);
    if (kind == "burst") {
        // Eight dots move out from radius 0.12 to 0.42 while they shrink to half their size and
        // the whole circle makes a tenth of a turn.
        for (int ray = 0; ray < 8; ++ray) {
            const auto [x, y] = OnCircle(m, ray / 8.0 + m.t * 0.1, 0.12 + 0.3 * m.t);
            const int size = Scaled(m, 0.16 * (1.0 - 0.5 * m.t));
            layers.push_back(S::Shape("ellipse", x - size / 2, y - size / 2, size, size, light));
        }
        // Painted after the rays, so the core covers their inner ends; it swells from 0.2 to 0.7
        // of the side at mid-sequence and shrinks back.
        Centered(layers, "ellipse", m, 0.2 + 0.5 * wave, main);
        Centered(layers, "ellipse", m, 0.1 + 0.25 * wave, light);
    } else if (kind == "ring") {
        // The ring is a disc with a clear ellipse 0.16 smaller laid on it, which leaves a band
        // 0.08 of the side wide. This shows as a hole only if the painter replaces pixels rather
        // than blending them. The light core has to come last, or the clear ellipse would cover
        // it.
        Centered(layers, "ellipse", m, 0.25 + 0.7 * m.t, main);
        Centered(layers, "ellipse", m, std::max(0.05, 0.25 + 0.7 * m.t - 0.16), kClear);
        Centered(layers, "ellipse", m, 0.12 + 0.3 * wave, light);
    } else if (kind == "column") {
        // The beam stands on the bottom edge and reaches full height at half time, while its width
        // swells to 0.52 and narrows again.
        const int width = Scaled(m, 0.12 + 0.4 * wave);
        const int height = Scaled(m, 0.3 + 0.7 * std::min(1.0, m.t * 2));
        layers.push_back(S::Shape("rect", (m.side - width) / 2, m.side - height, width, height, main));
        layers.push_back(S::Shape("rect", (m.side - width / 3) / 2, m.side - height, std::max(2, width / 3), height,
                                  S::WithAlpha(kWhite, fade)));
        // The tip sits on top of the beam, so at full height its y is negative (side 64 at half
        // time: width 33, y -16). The painter has to cope with layers that start above the
        // picture.
        layers.push_back(S::Shape("triangle", (m.side - width) / 2, m.side - height - width / 2, width,
                                  std::max(2, width / 2), light));
    } else if (kind == "rise") {
        // Six motes share one upward path, a sixth of it apart. fmod sends a mote that reaches the
        // top back to the bottom, so at t = 1 they stand where they began.
        for (int mote = 0; mote < 6; ++mote) {
            const double phase = std::fmod(m.t + mote / 6.0, 1.0);
            const int size = Scaled(m, 0.1 + 0.05 * (mote % 3));
            const int x = m.side * (2 + mote * 3) / 22;
            const int y = static_cast<int>((m.side - size) * (1.0 - phase));
            layers.push_back(S::Shape(mote % 2 ? "triangle" : "ellipse", x, y, size, size, mote % 2 ? light : main));
        }
    } else if (kind == "wave") {
        // The three bands bob together through one full sine, but their widths run from 0.3 to 1.0
        // of the side 0.3 of a cycle apart, so they do not widen in step.
        for (int band = 0; band < 3; ++band) {
            const int height = Scaled(m, 0.12);
            const int y = static_cast<int>(m.side * (0.25 + 0.22 * band + 0.08 * std::sin(2 * std::numbers::pi * m.t)));
            const int width = Scaled(m, 0.3 + 0.7 * std::fmod(m.t + band * 0.3, 1.0));
            layers.push_back(S::Shape("ellipse", (m.side - width) / 2, y, width, height, band == 1 ? light : main));
        }
    } else if (kind == "slash") {
        // The strokes reach their full length at two thirds of the sequence and then hold it while
        // the colour goes on fading.
        const int length = Scaled(m, 0.15 + 0.8 * std::min(1.0, m.t * 1.5));
        for (int cut = 0; cut < 3; ++cut) {
            const int thickness = Scaled(m, 0.06);
            // Each stroke is a chain of squares overlapping by about half, climbing from lower
            // left to upper right. The step needs its minimum of 1: at side 32 the thickness is 1,
            // half of it is 0, and the loop would never end.
            for (int step = 0; step < length; step += std::max(1, thickness / 2)) {
                const int x = m.side / 8 + step * 3 / 4 + cut * thickness * 2;
                const int y = m.side - m.side / 8 - step * 3 / 4;
                layers.push_back(S::Shape("rect", x, y, thickness, thickness, cut == 1 ? light : main));
            }
        }
    } else if (kind == "spiral") {
        // Later dots are larger and lie further out, which draws the spiral; adding t to the angle
        // turns it once round over the sequence.
        for (int arm = 0; arm < 10; ++arm) {
            const auto [x, y] = OnCircle(m, arm / 10.0 + m.t, 0.06 + 0.035 * arm);
            const int size = Scaled(m, 0.06 + 0.012 * arm);
            layers.push_back(S::Shape("ellipse", x - size / 2, y - size / 2, size, size, arm % 2 ? light : main));
        }
    } else if (kind == "spikes") {
        for (int spike = 0; spike < 5; ++spike) {
            // Spikes start one after another: the first is full at t = 0.4, the fifth starts at
            // 0.32 and is full at 0.72.
            const double grow = std::min(1.0, m.t * 2.5 - spike * 0.2);
            // A spike that has not started must be skipped, as Scaled would still give it a height
            // of 1 pixel. At t = 0 none has started, so that frame holds only the sparkles.
            if (grow <= 0) {
                continue;
            }
            const int width = Scaled(m, 0.16);
            const int height = Scaled(m, 0.75 * grow * (spike % 2 ? 0.8 : 1.0));
            layers.push_back(S::Shape("triangle", spike * (m.side - width) / 4, m.side - height, width, height,
                                      spike % 2 ? light : main));
        }
    } else if (kind == "shards") {
        // The shards fly out from radius 0.1 to 0.38 and come back, because `wave` returns to 0,
        // while the frame around them keeps growing.
        for (int shard = 0; shard < 7; ++shard) {
            const auto [x, y] = OnCircle(m, shard / 7.0 + 0.05 * wave, 0.1 + 0.28 * wave);
            const int size = Scaled(m, 0.14);
            layers.push_back(
                S::Shape("triangle", x - size / 2, y - size / 2, size / 2 + 1, size, shard % 2 ? light : main));
        }
        Centered(layers, "frame", m, 0.3 + 0.3 * m.t, main);
    } else {
        throw std::runtime_error("unknown effect frame kind '" + kind + "'");
    }
}

// Stills ignore `m.t` and place parts with whole-number fractions of the side. The products are
// written before the divisions, since s / 10 * 8 would lose more to rounding than s * 8 / 10.
void PaintStill(const std::string& kind, const Motif& m, std::vector<Layer>& layers) {
    const Rgba main = m.color;
    const Rgba light = S::Mix(m.color, kWhite, 0.5);
    const Rgba dark = S::Mix(m.color, kInk, 0.5);
    const int s = m.side;
    if (kind == "plain") {
        layers.push_back(S::Shape("rect", 0, 0, s, s, main));
    } else if (kind == "rock") {
        layers.push_back(S::Shape("ellipse", s / 10, s / 6, s * 8 / 10, s * 7 / 10, dark));
        layers.push_back(S::Shape("ellipse", s / 6, s / 5, s * 6 / 10, s * 5 / 10, main));
        layers.push_back(S::Shape("ellipse", s / 4, s / 4, s / 4, s / 5, light));
    } else if (kind == "fist") {
        layers.push_back(S::Shape("rect", s / 5, s / 4, s * 3 / 5, s / 2, main));
        // Multiplying by the index before dividing keeps the knuckles evenly spread: at side 64
        // they start 0, 9, 19 and 28 pixels along, where a rounded step of 9 would drift to 27.
        for (int knuckle = 0; knuckle < 4; ++knuckle) {
            layers.push_back(S::Shape("ellipse", s / 5 + knuckle * s * 3 / 20, s / 6, s * 3 / 20, s / 5, light));
        }
        layers.push_back(S::Shape("frame", s / 5, s / 4, s * 3 / 5, s / 2, dark, std::max(1, s / 32)));
    } else if (kind == "up" || kind == "down") {
        layers.push_back(S::Shape("ellipse", 0, 0, s, s, S::WithAlpha(dark, 200)));
        layers.push_back(S::Shape("rect", s * 2 / 5, s / 3, s / 5, s / 3, light));
        if (kind == "up") {
            layers.push_back(S::Shape("triangle", s / 4, s / 8, s / 2, s / 4, light));
        } else {
            DownTriangle(layers, s / 4, s * 5 / 8, s / 2, s / 4, light);
        }
    } else if (kind == "note") {
        layers.push_back(S::Shape("ellipse", s / 6, s * 3 / 5, s / 3, s / 4, main));
        layers.push_back(S::Shape("rect", s * 2 / 5, s / 8, s / 12, s * 5 / 8, main));
        layers.push_back(S::Shape("rect", s * 2 / 5, s / 8, s / 3, s / 10, light));
    } else if (kind == "bubble") {
        layers.push_back(S::Shape("ellipse", 0, 0, s, s, S::WithAlpha(main, 170)));
        layers.push_back(S::Shape("ellipse", s / 8, s / 8, s * 3 / 4, s * 3 / 4, S::WithAlpha(light, 90)));
        layers.push_back(S::Shape("ellipse", s / 5, s / 5, s / 5, s / 6, kWhite));
    } else if (kind == "star") {
        // An upward triangle over the top seven tenths and a downward one over the bottom seven
        // tenths overlap into a six-pointed star.
        layers.push_back(S::Shape("triangle", s / 10, 0, s * 8 / 10, s * 7 / 10, main));
        DownTriangle(layers, s / 10, s * 3 / 10, s * 8 / 10, s * 7 / 10, main);
        Centered(layers, "ellipse", m, 0.3, light);
    } else if (kind == "blade") {
        layers.push_back(S::Shape("triangle", s * 3 / 8, 0, s / 4, s, main));
        layers.push_back(S::Shape("triangle", s * 7 / 16, s / 8, s / 8, s * 3 / 4, light));
    } else if (kind == "jaw") {
        // The teeth start at a third of the side and are half of it high, so they end at five
        // sixths, where the bar below them begins.
        for (int tooth = 0; tooth < 5; ++tooth) {
            layers.push_back(S::Shape("triangle", tooth * s / 5, s / 3, s / 5, s / 2, light));
        }
        layers.push_back(S::Shape("rect", 0, s * 5 / 6, s, s / 6, main));
    } else if (kind == "eye") {
        layers.push_back(S::Shape("ellipse", 0, s / 4, s, s / 2, light));
        Centered(layers, "ellipse", m, 0.4, main);
        Centered(layers, "ellipse", m, 0.15, kInk);
    } else {
        throw std::runtime_error("unknown effect still kind '" + kind + "'");
    }
}

// Sparkles on a ring whose number, places and turn follow the folder's name and turn on with the frames,
// so that folders of one motif and colour (a front and a back layer, the stat icons) still differ.
void Sparkles(std::vector<Layer>& layers, const Motif& m) {
    // Separate parts of the hash pick the number (3 to 6), starting angle, size, shape and shade.
    // Renaming a folder therefore changes its sparkles even when its entry is otherwise the same.
    const int count = 3 + static_cast<int>(m.variant % 4);
    const double start = (m.variant >> 4) % 97 / 97.0;
    const int size = Scaled(m, 0.06 + 0.02 * ((m.variant >> 11) % 3));
    const Rgba color = S::Mix(m.color, (m.variant >> 13) & 1 ? kWhite : kInk, 0.5);
    for (int i = 0; i < count; ++i) {
        // The cast matters: `i / count` in whole numbers is 0 for every i, which would stack all
        // sparkles on one point. At radius 0.42 even the largest, 0.1 of the side, stay inside the
        // picture.
        const auto [x, y] = OnCircle(m, start + i / static_cast<double>(count) + 0.2 * m.t, 0.42);
        layers.push_back(
            S::Shape((m.variant >> 9) & 1 ? "ellipse" : "rect", x - size / 2, y - size / 2, size, size, color));
    }
}

PictureEntry Picture(const std::string& path, int side) {
    // Checked before any layer is made; the limits also keep the per-pixel steps and products of
    // the painters small.
    if (side < 8 || side > 1024) {
        throw std::runtime_error("effect frame size out of range: " + path);
    }
    PictureEntry picture;
    picture.path = path;
    picture.width = side;
    picture.height = side;
    return picture;
}

// A missing "color" throws from the JSON library, a malformed one from ParseColor; there is no
// default colour.
Rgba ColorOf(const nlohmann::json& entry) {
    return ArtManifest::ParseColor(entry.at("color").get<std::string>());
}

} // namespace

void EffectFrameArt::Expand(const nlohmann::json& section, std::vector<PictureEntry>& out) {
    // Both lists are optional, but the fields inside an entry are not: at() throws when one is
    // missing.
    for (const auto& entry : section.value("animations", nlohmann::json::array())) {
        const std::string name = entry.at("name").get<std::string>();
        const int frames = entry.at("frames").get<int>();
        if (frames < 1 || frames > 100) {
            throw std::runtime_error("effect frame count out of range: " + name);
        }
        const int side = entry.at("size").get<int>();
        const std::string kind = entry.at("kind").get<std::string>();
        for (int n = 1; n <= frames; ++n) {
            PictureEntry picture = Picture("FRAMEANIMATIONS/ANIMATIONS/" + name + "/" + std::to_string(n), side);
            // Progress runs from 0 to 1 inclusive, so five frames get 0, 0.25, 0.5, 0.75 and 1. A
            // single frame takes 0, as the division would be 0 / 0.
            const Motif motif{side, ColorOf(entry), frames == 1 ? 0.0 : (n - 1) / static_cast<double>(frames - 1),
                              S::Hash(name)};
            PaintAnimation(kind, motif, picture.layers);
            Sparkles(picture.layers, motif);
            out.push_back(std::move(picture));
        }
    }
    for (const auto& entry : section.value("stills", nlohmann::json::array())) {
        const std::string name = entry.at("name").get<std::string>();
        const int side = entry.at("size").get<int>();
        const std::string kind = entry.at("kind").get<std::string>();
        // A still uses the same numbered layout as an animation, as a folder with the single frame
        // 1.
        PictureEntry picture = Picture("FRAMEANIMATIONS/SPRITES/" + name + "/1", side);
        const Motif motif{side, ColorOf(entry), 0.0, S::Hash(name)};
        PaintStill(kind, motif, picture.layers);
        // The plain screen flash stays plain: it is drawn twenty times its size.
        if (kind != "plain") {
            Sparkles(picture.layers, motif);
        }
        out.push_back(std::move(picture));
    }
}

} // namespace artgen
