#include "tools/artgen/MonsterArt.h"

#include "tools/artgen/LayerShapes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace artgen {

namespace {

using S = LayerShapes;
using Species = MonsterArt::Species;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{30, 24, 36, 255};
// Bodies are laid out on a square of this side and scaled to each picture's size, so every picture of a
// species, large or small, has the same shapes.
constexpr int kSide = 112;

Rgba ElementColor(const std::string& element) {
    // The element badges' colours.
    static const std::map<std::string, Rgba> colors = {
        {"FIRE", {224, 80, 48, 255}},       {"WATER", {56, 120, 224, 255}}, {"PLANT", {72, 176, 72, 255}},
        {"ELECTRIC", {232, 200, 32, 255}}, {"WIND", {128, 200, 216, 255}}, {"MINERAL", {160, 112, 64, 255}},
        {"NORMAL", {168, 168, 144, 255}},
    };
    const auto found = colors.find(element);
    return found == colors.end() ? Rgba{200, 200, 200, 255} : found->second;
}

// The accent colours that set species of one element apart.
Rgba Accent(std::uint32_t hash) {
    static const Rgba accents[] = {{250, 240, 220, 255}, {120, 60, 160, 255}, {240, 120, 170, 255},
                                   {40, 50, 70, 255},    {250, 200, 90, 255}, {90, 200, 180, 255},
                                   {200, 60, 60, 255},   {160, 230, 110, 255}};
    return accents[(hash >> 3) % 8];
}

// One pose of a species: its body moved by (dx, dy) pixels and brightened by `flash` (0 to 1).
std::vector<Layer> Body(const Species& species, int dx, int dy, double flash) {
    constexpr int side = kSide;
    const std::uint32_t hash = LayerShapes::Hash(species.name);
    const auto lit = [flash](Rgba color) { return S::Mix(color, kWhite, flash); };
    // The body keeps its element's colour (the element badges' colours); the accent only tints it.
    const Rgba body = lit(S::Mix(ElementColor(species.element), Accent(hash >> 5), 0.04 + (hash % 5) * 0.02));
    const Rgba dark = lit(S::Mix(body, kInk, 0.45));
    const Rgba light = lit(S::Mix(body, kWhite, 0.45));
    const Rgba accent = lit(Accent(hash));

    const int w = std::min(side - 16, 40 + species.stage * 12 + static_cast<int>(hash % 13));
    const int h = std::min(side - 40, 34 + species.stage * 10 + static_cast<int>((hash >> 4) % 13));
    const int x = (side - w) / 2 + dx;
    const int y = side - 22 - h + dy; // the feet stand where the shadow falls
    std::vector<Layer> layers;

    // Ears, a horn or antennae, behind the body.
    switch ((hash >> 8) % 3) {
    case 0:
        layers.push_back(S::Shape("triangle", x + w / 6, y - h / 4, w / 4, h / 2, dark));
        layers.push_back(S::Shape("triangle", x + w - w / 6 - w / 4, y - h / 4, w / 4, h / 2, dark));
        break;
    case 1:
        layers.push_back(S::Shape("triangle", x + w / 2 - w / 8, y - h / 3, w / 4, h / 2, accent));
        break;
    default:
        layers.push_back(S::Shape("rect", x + w / 3, y - h / 4, 2, h / 3, dark));
        layers.push_back(S::Shape("rect", x + 2 * w / 3, y - h / 4, 2, h / 3, dark));
        layers.push_back(S::Shape("ellipse", x + w / 3 - 3, y - h / 4 - 5, 8, 8, accent));
        layers.push_back(S::Shape("ellipse", x + 2 * w / 3 - 3, y - h / 4 - 5, 8, 8, accent));
        break;
    }

    // The body's outline says the element.
    const std::string& element = species.element;
    if (element == "FIRE") {
        // A crest of flames on the head and a flame at the tail.
        const Rgba flame{255, 150, 40, 255};
        const Rgba glow{255, 216, 90, 255};
        layers.push_back(S::Shape("triangle-right", x + w - w / 6, y + h / 3, w / 3, h / 3, flame));
        for (int i = 0; i < 3; ++i) {
            const int tall = h / 2 - (i == 1 ? 0 : h / 8);
            layers.push_back(S::Shape("triangle", x + w / 6 + i * w / 4, y - tall / 2, w / 4, tall, i == 1 ? glow : flame));
        }
        layers.push_back(S::Shape("ellipse", x, y, w, h, body));
    } else if (element == "WATER") {
        layers.push_back(S::Shape("triangle", x + w / 3, y - h / 3, w / 3, h / 2, light));
        layers.push_back(S::Shape("ellipse", x, y, w, h, body));
    } else if (element == "PLANT") {
        layers.push_back(S::Shape("ellipse", x - w / 5, y - h / 5, w / 2, h / 3, S::Mix(accent, body, 0.5)));
        layers.push_back(S::Shape("ellipse", x + w - w / 3, y - h / 5, w / 2, h / 3, S::Mix(accent, body, 0.5)));
        layers.push_back(S::Shape("ellipse", x, y, w, h, body));
    } else if (element == "ELECTRIC") {
        for (int i = 0; i < 3; ++i) {
            layers.push_back(S::Shape("triangle", x + i * w / 3, y - h / 4, w / 3, h / 3, dark));
        }
        layers.push_back(S::Shape("rect", x, y, w, h, body));
        layers.push_back(S::Shape("frame", x, y, w, h, dark, 2));
    } else if (element == "WIND") {
        layers.push_back(S::Shape("ellipse", x - w / 3, y + h / 6, w / 2, h / 2, light));
        layers.push_back(S::Shape("ellipse", x + w - w / 6, y + h / 6, w / 2, h / 2, light));
        layers.push_back(S::Shape("ellipse", x, y, w, h, body));
    } else if (element == "MINERAL") {
        layers.push_back(S::Shape("rect", x, y, w, h, body));
        layers.push_back(S::Shape("frame", x, y, w, h, dark, 3));
        layers.push_back(S::Shape("rect", x + w / 5, y + h / 5, w / 5, h / 6, light));
    } else {
        layers.push_back(S::Shape("ellipse", x, y, w, h, body));
    }

    if ((hash >> 12) & 1) {
        layers.push_back(S::Shape("ellipse", x + w / 4, y + h / 2, w / 2, h / 2 - 2, light));
    }
    // A coat pattern: spots, stripes, a band or none, so species of one element and size still differ.
    switch ((hash >> 14) % 4) {
    case 0:
        for (int spot = 0; spot < 3; ++spot) {
            layers.push_back(
                S::Shape("ellipse", x + w / 8 + spot * w / 4, y + h / 8 + (spot % 2) * h / 5, w / 7, w / 7, dark));
        }
        break;
    case 1:
        for (int stripe = 0; stripe < 3; ++stripe) {
            layers.push_back(S::Shape("rect", x + w / 5 + stripe * w / 4, y + 2, std::max(2, w / 14), h / 3, dark));
        }
        break;
    case 2:
        layers.push_back(S::Shape("rect", x + 2, y + h * 2 / 5, w - 4, std::max(3, h / 9), accent));
        break;
    default:
        break;
    }
    // Eyes and a mouth, looking to the side the monster attacks.
    const int eyes = 1 + static_cast<int>((hash >> 10) % 3);
    const int eye = std::max(6, w / 6);
    for (int i = 0; i < eyes; ++i) {
        const int ex = x + (i + 1) * w / (eyes + 1) - eye / 2 + 2;
        const int ey = y + h / 4;
        layers.push_back(S::Shape("ellipse", ex, ey, eye, eye, kWhite));
        layers.push_back(S::Shape("ellipse", ex + eye / 3, ey + eye / 4, eye / 2, eye / 2, kInk));
    }
    layers.push_back(S::Shape("rect", x + w / 2 - w / 8 + 2, y + h / 2 + h / 8, w / 4, 2 + species.stage, kInk));
    // Feet.
    layers.push_back(S::Shape("ellipse", x + w / 6, y + h - 4, w / 4, 8, dark));
    layers.push_back(S::Shape("ellipse", x + w - w / 6 - w / 4, y + h - 4, w / 4, 8, dark));
    return layers;
}

// `layers` laid out on the reference square, scaled to a square of `size`.
std::vector<Layer> Scaled(std::vector<Layer> layers, int size) {
    if (size == kSide) {
        return layers;
    }
    const double scale = static_cast<double>(size) / kSide;
    for (Layer& layer : layers) {
        for (std::size_t i = 0; i < layer.rect.size(); ++i) {
            const int v = static_cast<int>(std::lround(layer.rect[i] * scale));
            layer.rect[i] = i < 2 ? v : std::max(1, v); // a position, then a width and a height
        }
    }
    return layers;
}

} // namespace

std::vector<MonsterArt::Species> MonsterArt::ReadSpecies(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot open the species list " + file.string());
    }
    std::vector<Species> species;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<std::string> fields;
        std::stringstream stream(line);
        for (std::string field; std::getline(stream, field, ',');) {
            fields.push_back(field);
        }
        if (fields.size() != 5) {
            continue;
        }
        for (int stage = 0; stage < 3; ++stage) {
            const std::string name = fields[stage].substr(0, fields[stage].find('/'));
            if (name != "NULL") {
                species.push_back({name, fields[4], stage + 1});
            }
        }
    }
    return species;
}

void MonsterArt::Expand(const nlohmann::json& section, const std::filesystem::path& folder,
                        std::vector<PictureEntry>& out) {
    const std::string root = section.value("folder", std::string("Monsters"));
    const int side = section.value("size", kSide);
    const int idle = section.value("idle", 4);
    const int attack = section.value("attack", 5);
    const int hit = section.value("hit", 2);
    const std::string database = section.value("database", std::string());
    const int databaseSide = section.value("databaseSize", 128);
    const std::vector<std::string> only = section.value("only", std::vector<std::string>());
    const auto add = [&out](const std::string& path, int size, const std::vector<Layer>& body) {
        PictureEntry picture;
        picture.path = path;
        picture.width = size;
        picture.height = size;
        // The picture carries no name: the player's side shows it mirrored, and the screens label it.
        picture.layers = Scaled(body, size);
        out.push_back(std::move(picture));
    };
    for (const Species& species : ReadSpecies(folder / section.at("species").get<std::string>())) {
        if (!only.empty() && std::find(only.begin(), only.end(), species.name) == only.end()) {
            continue;
        }
        const std::string frames = root + "/" + species.name + "/";
        // Idle: a slow bob; attack: a lunge forward and back; hit: a white flash and a flinch.
        for (int n = 1; n <= idle; ++n) {
            const int bob = static_cast<int>(std::lround(-3.0 * std::sin(std::numbers::pi * (n - 1) / idle)));
            add(frames + "idle/" + std::to_string(n), side, Body(species, 0, bob, 0.0));
        }
        for (int n = 1; n <= attack; ++n) {
            const int lunge = static_cast<int>(std::lround(12.0 * std::sin(std::numbers::pi * (n - 1) / (attack - 1))));
            add(frames + "attack/" + std::to_string(n), side, Body(species, lunge, 0, 0.0));
        }
        for (int n = 1; n <= hit; ++n) {
            add(frames + "hit/" + std::to_string(n), side, Body(species, -3 * n, 0, n == 1 ? 0.7 : 0.3));
        }
        // The catalogue picture (party, storage, database, backpack, victory, capture) is the resting pose.
        if (!database.empty()) {
            add(database + "/" + species.name, databaseSide, Body(species, 0, 0, 0.0));
        }
    }
}

} // namespace artgen
