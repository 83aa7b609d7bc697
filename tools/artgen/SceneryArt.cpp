#include "tools/artgen/SceneryArt.h"

#include "tools/artgen/LayerShapes.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace artgen {

namespace {

using S = LayerShapes;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kYellow{255, 232, 120, 255};

struct Canvas {
    int width; // the pattern's period, which the tiles are placed at
    int height;
    int bleed; // extra pixels on every side repeating the pattern, so neighbouring tiles overlap
    Rgba color;
    double phase; // 0 at the first frame; a loop of n frames ends one step before 1
    std::string seed;

    int PictureWidth() const { return width + 2 * bleed; }
    int PictureHeight() const { return height + 2 * bleed; }
};

// A fixed number in [0, 1) from the entry's seed and a salt.
double Noise(const Canvas& c, int salt) {
    return static_cast<double>(S::Hash(c.seed + "/" + std::to_string(salt)) % 10007u) / 10007.0;
}

double Wave(double phase) {
    return std::sin(2 * std::numbers::pi * phase);
}

void Fill(std::vector<Layer>& layers, const Canvas& c, Rgba color) {
    layers.push_back(S::Shape("rect", 0, 0, c.PictureWidth(), c.PictureHeight(), color));
}

// An ellipse at pattern place (x, y), repeated one period away wherever a copy reaches the picture, so
// tiles placed side by side join without a seam.
void Wrapped(std::vector<Layer>& layers, const Canvas& c, int x, int y, int w, int h, Rgba color) {
    x = ((x % c.width) + c.width) % c.width;
    y = ((y % c.height) + c.height) % c.height;
    for (int dy : {-1, 0, 1}) {
        for (int dx : {-1, 0, 1}) {
            const int px = x + dx * c.width + c.bleed;
            const int py = y + dy * c.height + c.bleed;
            if (px < c.PictureWidth() && px + w > 0 && py < c.PictureHeight() && py + h > 0) {
                layers.push_back(S::Shape("ellipse", px, py, w, h, color));
            }
        }
    }
}

// A soft round shape: rings from faint at the rim to `color` at the core (for small pictures).
void Soft(std::vector<Layer>& layers, int x, int y, int w, int h, Rgba color, int rings) {
    for (int ring = 0; ring < rings; ++ring) {
        const double inset = ring / static_cast<double>(rings) * 0.5;
        const int dx = static_cast<int>(w * inset);
        const int dy = static_cast<int>(h * inset);
        const int alpha = color[3] * (ring + 1) / rings;
        layers.push_back(S::Shape("ellipse", x + dx, y + dy, w - 2 * dx, h - 2 * dy, S::WithAlpha(color, alpha)));
    }
}

// A lumpy patch of one flat colour: overlapping ellipses about (x, y) within w x h.
void Patch(std::vector<Layer>& layers, const Canvas& c, int salt, int x, int y, int w, int h, Rgba color) {
    for (int k = 0; k < 5; ++k) {
        const int lw = static_cast<int>(w * (0.4 + 0.3 * Noise(c, salt + k)));
        const int lh = static_cast<int>(h * (0.5 + 0.4 * Noise(c, salt + k + 50)));
        const int lx = x + static_cast<int>((w - lw) * Noise(c, salt + k + 100));
        const int ly = y + static_cast<int>((h - lh) * Noise(c, salt + k + 150));
        layers.push_back(S::Shape("ellipse", lx, ly, lw, lh, color));
    }
}

// Still or rippling water (and the netherworld's): streaks of light that travel one tile width a loop.
void Water(std::vector<Layer>& layers, const Canvas& c) {
    Fill(layers, c, c.color);
    const Rgba light = S::Mix(c.color, kWhite, 0.35);
    const Rgba dark = S::Mix(c.color, Rgba{0, 0, 0, 255}, 0.25);
    const int streaks = c.width / 12;
    for (int k = 0; k < streaks; ++k) {
        const int y = static_cast<int>(Noise(c, k) * c.height);
        const int length = c.width / 8 + static_cast<int>(Noise(c, k + 100) * c.width / 6);
        const int speed = 1 + k % 2;
        const int x = static_cast<int>(Noise(c, k + 200) * c.width + c.phase * c.width * speed);
        Wrapped(layers, c, x, y, length, 3 + k % 2, k % 3 == 0 ? dark : light);
    }
}

// Lava: a dark crust over which glowing pools swell and shrink.
void Lava(std::vector<Layer>& layers, const Canvas& c) {
    Fill(layers, c, c.color);
    const Rgba glow{255, 140, 40, 255};
    const int pools = c.width / 24;
    for (int k = 0; k < pools; ++k) {
        const double swell = 0.75 + 0.25 * Wave(c.phase + Noise(c, k + 300));
        const int w = static_cast<int>((c.width / 6 + Noise(c, k) * c.width / 6) * swell);
        const int h = static_cast<int>(w * 0.6);
        const int x = static_cast<int>(Noise(c, k + 100) * c.width);
        const int y = static_cast<int>(Noise(c, k + 200) * c.height);
        Wrapped(layers, c, x, y, w, h, glow);
        Wrapped(layers, c, x + w / 4, y + h / 4, w / 2, h / 2, kYellow);
    }
}

// The band of wave crests against the ship: foam along the top that rolls one tile a loop, sea below.
void Crest(std::vector<Layer>& layers, const Canvas& c) {
    Fill(layers, c, c.color);
    const Rgba foam = S::Mix(c.color, kWhite, 0.85);
    const Rgba spray = S::Mix(c.color, kWhite, 0.45);
    layers.push_back(S::Shape("rect", 0, 0, c.PictureWidth(), c.bleed + 10, foam));
    for (int k = 0; k < 3; ++k) {
        const int x = static_cast<int>(k * c.width / 3 + c.phase * c.width);
        const int rise = static_cast<int>(5 * Wave(c.phase + k / 3.0));
        Wrapped(layers, c, x, 4 + rise, c.width / 2, 20, foam);
        Wrapped(layers, c, x + 8, 26 + rise, c.width / 3, 8, spray);
        Wrapped(layers, c, x + 20, 48 - rise, c.width / 4, 4, spray);
    }
}

// Open water: the sea's colour with glints crossing the tile in a loop.
void Sea(std::vector<Layer>& layers, const Canvas& c) {
    Fill(layers, c, c.color);
    const Rgba glint = S::Mix(c.color, kWhite, 0.35);
    for (int k = 0; k < 3; ++k) {
        const int x = static_cast<int>(Noise(c, k) * c.width + c.phase * c.width);
        const int y = static_cast<int>((0.15 + 0.3 * k + 0.08 * Wave(c.phase + k * 0.3)) * c.height);
        Wrapped(layers, c, x, y, c.width / 4 + k * 3, 3, glint);
    }
}

// A flat white puff of cloud with a fainter rim.
void Cloud(std::vector<Layer>& layers, const Canvas& c) {
    Patch(layers, c, 0, 0, 0, c.width, c.height, S::WithAlpha(c.color, c.color[3] / 2));
    Patch(layers, c, 0, 6, 6, c.width - 12, c.height - 12, c.color);
    Patch(layers, c, 20, c.width / 6, c.height / 8, c.width / 2, c.height / 2, kWhite);
}

// Dark drifting mist: a faint veil with denser patches at two strengths.
void Fog(std::vector<Layer>& layers, const Canvas& c) {
    Fill(layers, c, S::WithAlpha(c.color, c.color[3] / 3));
    for (int k = 0; k < 12; ++k) {
        const int w = static_cast<int>(c.width * (0.2 + 0.2 * Noise(c, k)));
        const int h = static_cast<int>(c.height * (0.2 + 0.3 * Noise(c, k + 20)));
        const int x = static_cast<int>(Noise(c, k + 40) * (c.width - w));
        const int y = static_cast<int>(Noise(c, k + 60) * (c.height - h));
        Patch(layers, c, 200 + k * 10, x, y, w, h, S::WithAlpha(c.color, c.color[3] * 2 / 3));
    }
    for (int k = 0; k < 7; ++k) {
        const int w = static_cast<int>(c.width * (0.08 + 0.1 * Noise(c, k + 400)));
        const int h = static_cast<int>(c.height * (0.1 + 0.15 * Noise(c, k + 420)));
        const int x = static_cast<int>(Noise(c, k + 440) * (c.width - w));
        const int y = static_cast<int>(Noise(c, k + 460) * (c.height - h));
        Patch(layers, c, 600 + k * 10, x, y, w, h, c.color);
    }
}

// A snowflake with a grey-blue rim, so it shows over snow too.
void Flake(std::vector<Layer>& layers, const Canvas& c) {
    layers.push_back(S::Shape("ellipse", 0, 0, c.width, c.height, Rgba{150, 170, 200, 200}));
    layers.push_back(S::Shape("ellipse", 2, 2, c.width - 4, c.height - 4, c.color));
}

void Ember(std::vector<Layer>& layers, const Canvas& c) {
    Soft(layers, 0, 0, c.width, c.height, c.color, 4);
    layers.push_back(S::Shape("ellipse", c.width / 3, c.height / 3, c.width / 3, c.height / 3, kYellow));
}

// A slanting rain streak from the top right to the bottom left.
void Drop(std::vector<Layer>& layers, const Canvas& c) {
    const int steps = std::max(c.width, c.height) / 2;
    for (int k = 0; k < steps; ++k) {
        const double t = k / static_cast<double>(steps);
        const int alpha = static_cast<int>(c.color[3] * (0.3 + 0.7 * t));
        layers.push_back(S::Shape("rect", static_cast<int>((1 - t) * (c.width - 4)),
                                  static_cast<int>(t * (c.height - 4)), 4, 4, S::WithAlpha(c.color, alpha)));
    }
}

// A four-pointed spark.
void Spark(std::vector<Layer>& layers, const Canvas& c) {
    Soft(layers, c.width / 4, c.height / 4, c.width / 2, c.height / 2, S::WithAlpha(c.color, 150), 3);
    layers.push_back(S::Shape("ellipse", 0, c.height * 2 / 5, c.width, c.height / 5, c.color));
    layers.push_back(S::Shape("ellipse", c.width * 2 / 5, 0, c.width / 5, c.height, c.color));
    layers.push_back(S::Shape("ellipse", c.width * 3 / 8, c.height * 3 / 8, c.width / 4, c.height / 4, kWhite));
}

void Leaf(std::vector<Layer>& layers, const Canvas& c) {
    layers.push_back(S::Shape("ellipse", 0, c.height / 6, c.width - 3, c.height * 2 / 3, c.color));
    layers.push_back(S::Shape("rect", 2, c.height / 2, c.width - 4, 1, S::Mix(c.color, Rgba{0, 0, 0, 255}, 0.35)));
    layers.push_back(
        S::Shape("rect", c.width - 4, c.height / 2 - 1, 4, 2, S::Mix(c.color, Rgba{60, 40, 20, 255}, 0.6)));
}

// Flickering tongues of fire standing on the picture's bottom edge.
void Flame(std::vector<Layer>& layers, const Canvas& c) {
    const Rgba outer = c.color;
    const Rgba middle = S::Mix(c.color, kYellow, 0.6);
    for (int k = 0; k < 3; ++k) {
        const double flicker = 0.7 + 0.3 * Wave(c.phase * (1 + k % 2) + k / 3.0);
        const int w = c.width / 2;
        const int h = static_cast<int>(c.height * (k == 1 ? 1.0 : 0.7) * flicker);
        const int x = k * c.width / 4;
        layers.push_back(S::Shape("triangle", x, c.height - h, w, h, outer));
        layers.push_back(S::Shape("triangle", x + w / 4, c.height - h * 2 / 3, w / 2, h * 2 / 3, middle));
    }
    layers.push_back(S::Shape("ellipse", c.width / 4, c.height - c.height / 6, c.width / 2, c.height / 6, kYellow));
}

std::vector<Layer> Paint(const std::string& kind, const Canvas& c) {
    std::vector<Layer> layers;
    if (kind == "water") {
        Water(layers, c);
    } else if (kind == "lava") {
        Lava(layers, c);
    } else if (kind == "crest") {
        Crest(layers, c);
    } else if (kind == "sea") {
        Sea(layers, c);
    } else if (kind == "cloud") {
        Cloud(layers, c);
    } else if (kind == "fog") {
        Fog(layers, c);
    } else if (kind == "flake") {
        Flake(layers, c);
    } else if (kind == "ember") {
        Ember(layers, c);
    } else if (kind == "drop") {
        Drop(layers, c);
    } else if (kind == "spark") {
        Spark(layers, c);
    } else if (kind == "leaf") {
        Leaf(layers, c);
    } else if (kind == "flame") {
        Flame(layers, c);
    } else {
        throw std::runtime_error("unknown scenery kind '" + kind + "'");
    }
    return layers;
}

} // namespace

void SceneryArt::Expand(const nlohmann::json& section, std::vector<PictureEntry>& out) {
    for (const auto& entry : section) {
        const std::string path = entry.at("path").get<std::string>();
        const std::string kind = entry.at("kind").get<std::string>();
        const int frames = entry.value("frames", 0);
        Canvas canvas{entry.at("width").get<int>(),
                      entry.at("height").get<int>(),
                      entry.value("bleed", 0),
                      ArtManifest::ParseColor(entry.at("color").get<std::string>()),
                      0.0,
                      path};
        if (frames < 0 || frames > 50 || canvas.width < 4 || canvas.height < 4 || canvas.width > 4096 ||
            canvas.height > 4096 || canvas.bleed < 0 || canvas.bleed > 16) {
            throw std::runtime_error("scenery settings out of range: " + path);
        }
        for (int n = 1; n <= std::max(frames, 1); ++n) {
            canvas.phase = frames > 0 ? (n - 1) / static_cast<double>(frames) : 0.0;
            PictureEntry picture;
            picture.path = frames > 0 ? path + std::to_string(n) : path;
            picture.width = canvas.PictureWidth();
            picture.height = canvas.PictureHeight();
            picture.layers = Paint(kind, canvas);
            out.push_back(std::move(picture));
        }
    }
}

} // namespace artgen
