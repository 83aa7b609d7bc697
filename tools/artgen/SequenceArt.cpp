/*
 * Turns one manifest entry into a run of numbered pictures, each a stack of shape and text layers
 * that shows one moment of a motion. Expand reads the entry once, checks its limits, then walks
 * the frames and changes nothing but the time in a shared Frame value. Paint derives sizes,
 * positions and opacity from that time alone, so no frame depends on the one before it. Layers are
 * listed from the bottom up, which makes the order of the push_back calls part of the drawing.
 */
#include "tools/artgen/SequenceArt.h"

#include "tools/artgen/LayerShapes.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace artgen {

namespace {

using S = LayerShapes;

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{30, 24, 36, 255};

// What Paint needs to know about one picture. Expand fills it once per entry and moves only `t`
// between frames.
struct Frame {
    int width;
    int height;
    Rgba color;
    double t; // 0 at the first frame, 1 at the last
    std::string text;
    std::string font;
};

// A ring of the given outer size around the centre, `thickness` pixels wide.
void Ring(std::vector<Layer>& layers, const Frame& f, int size, int thickness, Rgba color) {
    const int cx = f.width / 2;
    const int cy = f.height / 2;
    layers.push_back(S::Shape("ellipse", cx - size / 2, cy - size / 2, size, size, color));
    // The hole is a second ellipse in the clear colour, so it has to follow the outer one. A size
    // of 40 with thickness 4 leaves a hole of 32; when the thickness uses up the whole size, the
    // shape stays a solid disc.
    const int inner = size - 2 * thickness;
    if (inner > 0) {
        layers.push_back(S::Shape("ellipse", cx - inner / 2, cy - inner / 2, inner, inner, kClear));
    }
}

std::vector<Layer> Paint(const std::string& kind, const Frame& f) {
    std::vector<Layer> layers;
    const int side = std::min(f.width, f.height);
    const double wave = std::sin(std::numbers::pi * f.t); // 0 -> 1 -> 0 over the sequence
    if (kind == "ring" || kind == "shrink") {
        // "shrink" runs the size backwards but not the opacity, which falls from 255 to about 102
        // for both kinds.
        const double grow = kind == "ring" ? f.t : 1.0 - f.t;
        const int alpha = static_cast<int>(255 * (1.0 - 0.6 * f.t));
        Ring(layers, f, static_cast<int>(side * (0.15 + 0.85 * grow)), std::max(2, side / 10),
             S::WithAlpha(f.color, alpha));
        // The pale inner ring comes second because the clear hole of the outer ring would
        // otherwise wipe it out.
        Ring(layers, f, static_cast<int>(side * 0.6 * grow), std::max(2, side / 16),
             S::WithAlpha(S::Mix(f.color, kWhite, 0.6), alpha));
    } else if (kind == "burst") {
        // The burst grows while it fades: with a side of 64 and t = 0.5 the size is 38, the bars
        // are 6 thick and the alpha is 153.
        const int size = static_cast<int>(side * (0.2 + 0.8 * f.t));
        const int alpha = static_cast<int>(255 * (1.0 - f.t * 0.8));
        for (int ray = 0; ray < 4; ++ray) {
            const bool across = ray % 2 == 0;
            const int length = size;
            const int width = std::max(2, size / 6);
            layers.push_back(S::Shape("rect", across ? (f.width - length) / 2 : (f.width - width) / 2,
                                      across ? (f.height - width) / 2 : (f.height - length) / 2,
                                      across ? length : width, across ? width : length,
                                      S::WithAlpha(S::Mix(f.color, kWhite, 0.4), alpha)));
        }
        layers.push_back(S::Shape("ellipse", (f.width - size / 2) / 2, (f.height - size / 2) / 2, size / 2, size / 2,
                                  S::WithAlpha(f.color, alpha)));
    } else if (kind == "column") {
        // The beam swells and narrows again with `wave`: a frame 40 wide gives a beam of 6 at both
        // ends of the sequence and 26 in the middle.
        const int width = std::max(4, static_cast<int>(f.width * (0.15 + 0.5 * wave)));
        layers.push_back(S::Shape("rect", (f.width - width) / 2, 0, width, f.height, S::WithAlpha(f.color, 200)));
        layers.push_back(S::Shape("rect", (f.width - width / 3) / 2, 0, std::max(2, width / 3), f.height,
                                  S::WithAlpha(kWhite, 230)));
    } else if (kind == "bubble") {
        // The bubble swells by up to 4 pixels and back. Moving the corner by half of `pop` while
        // the size grows by all of it keeps the centre in place.
        const int pop = static_cast<int>(4 * wave);
        // The tail goes in first so that the bubble's body hides its upper part and the two read
        // as one outline.
        layers.push_back(S::Shape("triangle", f.width / 2 - 4, f.height - 12, 8, 10, kInk));
        layers.push_back(S::Shape("ellipse", 2 - pop / 2, 2 - pop / 2, f.width - 4 + pop, f.height - 10 + pop, kInk));
        // Inset by 2 pixels on each side of the dark ellipse, which leaves that much of it showing
        // as a border.
        layers.push_back(S::Shape("ellipse", 4 - pop / 2, 4 - pop / 2, f.width - 8 + pop, f.height - 14 + pop, kWhite));
        // Half the frame height is the largest letter size tried; TextPainter reduces it until the
        // text fits the width.
        layers.push_back(S::Text(0, 2, f.width, f.height - 10, f.color, f.text, f.font, f.height / 2));
    } else if (kind == "sway") {
        for (int blade = 0; blade < 4; ++blade) {
            // The sine makes one full turn over the sequence, so the last frame matches the first.
            // Adding the blade's index shifts each blade by one radian, which keeps them from
            // leaning in step.
            const int lean = static_cast<int>(3 * std::sin(2 * std::numbers::pi * f.t + blade));
            layers.push_back(S::Shape("triangle", blade * f.width / 4 + lean, f.height / 3, f.width / 4 + 2,
                                      f.height - f.height / 3, S::Mix(f.color, kInk, blade % 2 * 0.25)));
        }
    } else if (kind == "puff") {
        // The puff rests on the bottom edge and grows upwards, because its top is the frame height
        // less its size. It reaches alpha 0 in the last frame.
        const int size = static_cast<int>(side * (0.3 + 0.6 * f.t));
        const int alpha = static_cast<int>(220 * (1.0 - f.t));
        layers.push_back(
            S::Shape("ellipse", (f.width - size) / 2, f.height - size, size, size, S::WithAlpha(f.color, alpha)));
    } else if (kind == "shimmer") {
        layers.push_back(S::Shape("rect", 0, 0, f.width, f.height, f.color));
        for (int stripe = 0; stripe < 3; ++stripe) {
            // Over the sequence each stripe travels exactly the gap between two stripes, so the
            // set ends where it began. At height 48 the stripes start at 0, 16 and 32 and finish
            // at 16, 32 and 0, the last one wrapped by the remainder.
            const int y = (stripe * f.height / 3 + static_cast<int>(f.t * f.height / 3)) % f.height;
            layers.push_back(
                S::Shape("rect", 0, y, f.width, std::max(1, f.height / 16), S::Mix(f.color, kWhite, 0.35)));
        }
    } else if (kind == "trap") {
        // A round trap: a shell in its colour, a dark band with a clasp, and a glint that runs round it.
        const int edge = std::max(2, side / 16);
        layers.push_back(S::Shape("ellipse", 0, 0, f.width, f.height, kInk));
        layers.push_back(S::Shape("ellipse", edge, edge, f.width - 2 * edge, f.height - 2 * edge, f.color));
        // The band lies over the shell and under the clasp, which covers its middle.
        layers.push_back(S::Shape("rect", edge, f.height / 2 - edge, f.width - 2 * edge, 2 * edge, kInk));
        const int clasp = side / 3;
        layers.push_back(S::Shape("ellipse", (f.width - clasp) / 2, (f.height - clasp) / 2, clasp, clasp, kInk));
        layers.push_back(S::Shape("ellipse", (f.width - clasp) / 2 + edge, (f.height - clasp) / 2 + edge,
                                  clasp - 2 * edge, clasp - 2 * edge, kWhite));
        const double angle = 2 * std::numbers::pi * f.t;
        const int glint = std::max(3, side / 7);
        // The glint makes one turn, starting at the right. Sine is subtracted because y grows
        // downwards, so it climbs first and runs anticlockwise.
        const int gx = static_cast<int>(f.width / 2 + std::cos(angle) * f.width * 0.3) - glint / 2;
        const int gy = static_cast<int>(f.height / 2 - std::sin(angle) * f.height * 0.3) - glint / 2;
        layers.push_back(S::Shape("ellipse", gx, gy, glint, glint, S::WithAlpha(kWhite, 200)));
    } else if (kind == "sparkle") {
        for (int star = 0; star < 5; ++star) {
            // Hashing the star's index gives scattered places without a random generator, so
            // repeated runs paint the same picture.
            const std::uint32_t spot = S::Hash(std::to_string(star));
            const int size =
                std::max(3, static_cast<int>(side / 5 * std::abs(std::sin(std::numbers::pi * (f.t + star * 0.2)))));
            // The divisor stays positive: a star is at most the larger of 3 and a fifth of the
            // shorter side, and Expand refuses sides under 8. The smallest frame still leaves 8 -
            // 3 = 5.
            const int x = static_cast<int>(spot % static_cast<std::uint32_t>(f.width - size));
            const int y = static_cast<int>((spot >> 8) % static_cast<std::uint32_t>(f.height - size));
            layers.push_back(S::Shape("triangle", x, y, size, size, f.color));
            layers.push_back(S::Shape("triangle", x + size / 4, y + size / 3, size / 2, size / 2, kWhite));
        }
    } else {
        throw std::runtime_error("unknown sequence kind '" + kind + "'");
    }
    return layers;
}

} // namespace

void SequenceArt::Expand(const nlohmann::json& entry, std::vector<PictureEntry>& out) {
    const std::string path = entry.at("path").get<std::string>();
    const int frames = entry.at("frames").get<int>();
    const std::string kind = entry.at("kind").get<std::string>();
    Frame frame{entry.at("width").get<int>(),
                entry.at("height").get<int>(),
                ArtManifest::ParseColor(entry.at("color").get<std::string>()),
                0.0,
                entry.value("text", std::string()),
                entry.value("font", std::string())};
    // Paint relies on these lower limits for its insets and remainders, so the check must come
    // before the loop.
    if (frames < 1 || frames > 100 || frame.width < 8 || frame.height < 8) {
        throw std::runtime_error("sequence settings out of range: " + path);
    }
    for (int n = 1; n <= frames; ++n) {
        // Five frames get t = 0, 0.25, 0.5, 0.75 and 1. A single frame is set to 0 apart, since
        // the division would be by zero.
        frame.t = frames == 1 ? 0.0 : (n - 1) / static_cast<double>(frames - 1);
        PictureEntry picture;
        picture.path = path + std::to_string(n);
        picture.width = frame.width;
        picture.height = frame.height;
        picture.layers = Paint(kind, frame);
        out.push_back(std::move(picture));
    }
}

} // namespace artgen
