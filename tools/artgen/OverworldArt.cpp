/*
 * Turns the map section of the art settings into picture entries, each a list of flat coloured
 * shapes. OverworldArt::Expand walks the groups, builds each path and size, and gets the layers
 * from GrassFrame, Footprints or NamedPicture. Layer order matters throughout:
 * PicturePainter::Paint copies a shape's colour, alpha included, over whatever lies beneath and
 * cuts off what falls outside the picture. So backgrounds come first and details last, and shapes
 * may run past the edges. Nothing is random: variation comes from the frame number or from a hash
 * of the picture's name.
 */
#include "tools/artgen/OverworldArt.h"

#include "tools/artgen/LayerShapes.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace artgen {

namespace {

using S = LayerShapes;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{30, 24, 36, 255};

// Grass frames: 0 to 4 sway (1 is the resting look), 5 and 6 trampled, 7 to 9 a burst of leaves.
constexpr int kGrassWidth = 64;
constexpr int kGrassHeight = 44;

// Expects a frame from 0 to 9. The burst frames return early and the trampled ones skip the lean
// table, so only 0 to 4 ever index it.
std::vector<Layer> GrassFrame(Rgba color, int frame) {
    std::vector<Layer> layers;
    const Rgba dark = S::Mix(color, kInk, 0.35);
    const Rgba light = S::Mix(color, kWhite, 0.25);
    if (frame >= 7) {
        // Leaves flying apart: three small leaves further out at each frame.
        const int spread = (frame - 6) * 6;
        // Steps of 1.25 radians put the five leaves almost evenly round the circle (a fifth of a
        // turn is about 1.257), and 0.3 more per frame turns the whole burst. The spread runs 6,
        // 12, 18, so even the last frame keeps its leaves inside the 64 x 44 picture.
        for (int leaf = 0; leaf < 5; ++leaf) {
            const double angle = leaf * 1.25 + frame * 0.3;
            const int x = 28 + static_cast<int>(std::cos(angle) * spread);
            const int y = 20 + static_cast<int>(std::sin(angle) * spread * 0.6);
            layers.push_back(S::Shape("ellipse", x, y, 7, 4, leaf % 2 ? light : color));
        }
        return layers;
    }
    static const int leans[] = {-5, -1, 3, 6, 2};
    const bool trampled = frame == 5 || frame == 6;
    const int lean = trampled ? 0 : leans[frame];
    const int height = trampled ? (frame == 5 ? 18 : 12) : 34;
    // The dark mound goes in first so that the blades stand in front of it.
    layers.push_back(S::Shape("ellipse", 2, kGrassHeight - 14, kGrassWidth - 4, 14, dark));
    for (int blade = 0; blade < 7; ++blade) {
        // Odd blades sit 2 pixels further right, giving starts of 2, 12, 18, 28, 34, 44 and 50.
        // The uneven gaps, all smaller than the 12-pixel blade, keep the tuft closed but
        // irregular.
        const int x = 2 + blade * 8 + (blade % 2) * 2;
        const int h = height - (blade % 3) * 4;
        // Even blades move by half the lean and odd ones by all of it: a lean of 6 gives 3 and 6,
        // and -5 gives -2 and -5 because the division drops the fraction. The whole triangle
        // slides, base included, since its apex stays centred.
        const int shift = lean * (blade % 2 == 0 ? 1 : 2) / 2;
        layers.push_back(S::Shape("triangle", x + shift, kGrassHeight - h, 12, h, blade % 2 ? color : dark));
        layers.push_back(S::Shape("triangle", x + shift + 3, kGrassHeight - h + 6, 5, h - 8, light));
    }
    return layers;
}

std::vector<Layer> Footprints(Rgba color, bool vertical) {
    std::vector<Layer> layers;
    const Rgba mark = S::WithAlpha(color, 200);
    if (vertical) {
        // Two prints one above the other, the right foot a little higher.
        layers.push_back(S::Shape("ellipse", 6, 12, 7, 11, mark));
        layers.push_back(S::Shape("ellipse", 19, 4, 7, 11, mark));
    } else {
        // Two prints side by side pointing right; the game flips them for the other side.
        layers.push_back(S::Shape("ellipse", 4, 6, 11, 7, mark));
        layers.push_back(S::Shape("ellipse", 16, 15, 11, 7, mark));
    }
    return layers;
}

PictureEntry Picture(const std::string& path, int width, int height) {
    PictureEntry picture;
    picture.path = path;
    picture.width = width;
    picture.height = height;
    return picture;
}

// Larger still pictures of the map and its interface, each drawn by its name.
PictureEntry NamedPicture(const std::string& folder, const std::string& name, const nlohmann::json& spec) {
    // Width, height and kind must be present, or the JSON lookup throws; a missing colour means
    // white. The name is also the seed for peaks, stars and faces, so renaming a picture changes
    // how those look.
    const int width = spec.at("width").get<int>();
    const int height = spec.at("height").get<int>();
    const Rgba color = ArtManifest::ParseColor(spec.value("color", std::string("#ffffff")));
    const std::string kind = spec.at("kind").get<std::string>();
    PictureEntry picture = Picture(folder + "/" + name, width, height);
    auto& l = picture.layers;
    if (kind == "solid") {
        l.push_back(S::Shape("rect", 0, 0, width, height, color));
    } else if (kind == "sky") {
        // A sky of bands darkening upwards, with distant peaks along the bottom.
        for (int band = 0; band < 8; ++band) {
            // The extra row closes gaps left by integer division: at height 100 the bands start at
            // 0, 12, 25 and so on, and one only 12 rows tall would leave row 24 empty. The next
            // band paints over any surplus.
            l.push_back(
                S::Shape("rect", 0, band * height / 8, width, height / 8 + 1, S::Mix(color, kInk, 0.5 - band * 0.06)));
        }
        // Peaks start every 160 pixels from -40 and are at least 220 wide, so their bases overlap
        // and the last one passes the right edge.
        for (int peak = 0; peak < width / 160 + 1; ++peak) {
            const int w = 220 + static_cast<int>(S::Hash(name + std::to_string(peak)) % 120);
            l.push_back(S::Shape("triangle", peak * 160 - 40, height - 260, w, 260, S::Mix(color, kWhite, 0.55)));
        }
    } else if (kind == "tower") {
        l.push_back(S::Shape("rect", 0, 0, width, height, S::Mix(color, kInk, 0.6)));
        // One star per 20000 pixels: 640 x 960 gets 30. The row uses higher bits of the hash than
        // the column, so the two don't move in step.
        for (int star = 0; star < width * height / 20000; ++star) {
            const std::uint32_t h = S::Hash(name + std::to_string(star));
            l.push_back(S::Shape("rect", static_cast<int>(h % width), static_cast<int>((h >> 12) % height), 3, 3,
                                 S::WithAlpha(kWhite, 150 + static_cast<int>(h % 100))));
        }
    } else if (kind == "bridge") {
        // A bridge deck seen from above: planks between two rails.
        l.push_back(S::Shape("rect", 18, 0, width - 36, height, color));
        for (int y = 0; y < height; y += 16) {
            l.push_back(S::Shape("rect", 18, y, width - 36, 3, S::Mix(color, kInk, 0.35)));
        }
        // Each rail covers the deck's outer 2 columns, hiding the ends of the plank lines; the
        // outermost 6 columns stay clear.
        l.push_back(S::Shape("rect", 6, 0, 14, height, S::Mix(color, kInk, 0.5)));
        l.push_back(S::Shape("rect", width - 20, 0, 14, height, S::Mix(color, kInk, 0.5)));
    } else if (kind == "crater") {
        l.push_back(S::Shape("ellipse", 0, 0, width, height, S::Mix(color, kInk, 0.4)));
        l.push_back(S::Shape("ellipse", width / 8, height / 6, width * 3 / 4, height * 2 / 3, color));
        l.push_back(S::Shape("ellipse", width / 4, height / 3, width / 2, height / 3, S::Mix(color, kInk, 0.2)));
    } else if (kind == "block") {
        l.push_back(S::Shape("rect", 0, 0, width, height, S::Mix(color, kInk, 0.3)));
        l.push_back(S::Shape("rect", 4, 4, width - 8, height - 8, color));
        // The frame is 3 pixels thick but the face starts 4 in, so one pixel of the darker shade
        // shows between them as a bevel.
        l.push_back(S::Shape("frame", 0, 0, width, height, kInk, 3));
    } else if (kind == "ring") {
        l.push_back(S::Shape("ellipse", 0, 0, width, height, S::WithAlpha(color, 110)));
        // The inner disc replaces the outer one's pixels, so its alpha is exactly 160 and the
        // fainter 110 remains only in the rim.
        l.push_back(S::Shape("ellipse", 4, 4, width - 8, height - 8, S::WithAlpha(S::Mix(color, kInk, 0.3), 160)));
    } else if (kind == "knob") {
        l.push_back(S::Shape("ellipse", 0, 0, width, height, S::WithAlpha(S::Mix(color, kInk, 0.3), 220)));
        l.push_back(S::Shape("ellipse", width / 6, height / 6, width * 2 / 3, height * 2 / 3, color));
    } else if (kind == "talk") {
        // The action button: a disc with a speech bubble of three dots, for "talk to" or "read".
        l.push_back(S::Shape("ellipse", 0, 0, width, height, S::WithAlpha(S::Mix(color, kInk, 0.3), 230)));
        l.push_back(S::Shape("ellipse", width / 12, height / 12, width * 5 / 6, height * 5 / 6, color));
        l.push_back(S::Shape("ellipse", width / 5, height / 4, width * 3 / 5, height * 2 / 5, kWhite));
        // The tail starts above the bubble's lower edge so the two join: at height 120 the bubble
        // spans rows 30 to 78 and the tail begins at row 72.
        l.push_back(S::Shape("triangle-down", width * 3 / 10, height * 3 / 5, width / 6, height / 6, kWhite));
        for (int dot = 0; dot < 3; ++dot) {
            l.push_back(S::Shape("ellipse", width * (8 + dot * 5) / 25, height * 2 / 5, width / 10, height / 10, kInk));
        }
    } else if (kind == "skip") {
        // The narration's skip control: a dark rounded plate with "skip forward" (two arrows and a bar).
        l.push_back(S::Shape("ellipse", 0, 0, height, height, S::WithAlpha(kInk, 200)));
        l.push_back(S::Shape("ellipse", width - height, 0, height, height, S::WithAlpha(kInk, 200)));
        // Two end discs and this bar make one plate. They share an alpha, and overlaps replace
        // instead of adding up, so no seam shows. The width must not be less than the height.
        l.push_back(S::Shape("rect", height / 2, 0, width - height, height, S::WithAlpha(kInk, 200)));
        const int h = height / 2;
        const int x = width / 2 - h * 3 / 2;
        l.push_back(S::Shape("triangle-right", x, height / 4, h, h, color));
        l.push_back(S::Shape("triangle-right", x + h, height / 4, h, h, color));
        l.push_back(S::Shape("rect", x + 2 * h + 2, height / 4, h / 4, h, color));
    } else if (kind == "panel") {
        // A rounded message panel: dark border, light body, an optional name plate at the top left.
        const int plate = spec.value("plate", 0);
        const int plateX = spec.value("plateX", 24);
        // The height includes the plate: the panel itself starts below row `plate`, and with 0 it
        // fills the picture.
        l.push_back(S::Shape("rect", 0, plate, width, height - plate, kInk));
        l.push_back(S::Shape("rect", 6, plate + 6, width - 12, height - plate - 12, color));
        if (plate > 0) {
            // The plate reaches 10 rows into the panel. With a plate of 40 its dark part covers
            // rows 0 to 49 and its face 6 to 45, leaving a 4-row dark line above the message area.
            l.push_back(S::Shape("rect", plateX, 0, 300, plate + 10, kInk));
            l.push_back(S::Shape("rect", plateX + 6, 6, 288, plate, S::Mix(color, kInk, 0.25)));
        }
    } else if (kind == "face") {
        // A portrait: shoulders in the name's colour, a head, hair and eyes.
        const std::uint32_t h = S::Hash(name);
        // The remainders keep red within 220 to 249, green 180 to 209 and blue 140 to 169, so no
        // channel overflows its byte.
        const Rgba skin{static_cast<std::uint8_t>(220 + h % 30), static_cast<std::uint8_t>(180 + (h >> 4) % 30),
                        static_cast<std::uint8_t>(140 + (h >> 8) % 30), 255};
        const Rgba hair = S::Mix(color, kInk, 0.6);
        // The shoulders run past the bottom edge, so only the top of the ellipse shows.
        l.push_back(S::Shape("ellipse", width / 8, height * 5 / 8, width * 3 / 4, height * 3 / 4, color));
        l.push_back(S::Shape("ellipse", width / 4, height / 6, width / 2, height * 3 / 5, skin));
        // Hair is drawn over the head and ends at 3/8 of the height, just above the eyes at 2/5.
        l.push_back(S::Shape("ellipse", width / 4 - 4, height / 8, width / 2 + 8, height / 4, hair));
        l.push_back(S::Shape("ellipse", width * 3 / 8, height * 2 / 5, width / 14, height / 12, kInk));
        l.push_back(S::Shape("ellipse", width * 9 / 16, height * 2 / 5, width / 14, height / 12, kInk));
        l.push_back(
            S::Shape("rect", width * 7 / 16, height * 3 / 5, width / 8, height / 40 + 2, S::Mix(skin, kInk, 0.5)));
    } else if (kind == "arrow") {
        l.push_back(S::Shape("triangle", 0, 0, width, height, color));
    } else {
        // An unknown kind stops the expansion; entries already added to `out` stay there.
        throw std::runtime_error("unknown picture kind '" + kind + "' for " + name);
    }
    return picture;
}

} // namespace

// Appends to `out` without clearing it. Each of the three groups may be absent, but one that is
// present must have its folder and its entries.
void OverworldArt::Expand(const nlohmann::json& section, std::vector<PictureEntry>& out) {
    if (section.contains("grasses")) {
        const auto& grasses = section.at("grasses");
        const std::string folder = grasses.at("folder").get<std::string>();
        for (const auto& [code, color] : grasses.at("codes").items()) {
            const Rgba base = ArtManifest::ParseColor(color.get<std::string>());
            // Files are numbered from 1, so frame 0 becomes "1" and the resting frame 1 becomes
            // "2".
            for (int frame = 0; frame < 10; ++frame) {
                PictureEntry picture =
                    Picture(folder + "/" + code + "/" + std::to_string(frame + 1), kGrassWidth, kGrassHeight);
                picture.layers = GrassFrame(base, frame);
                out.push_back(std::move(picture));
            }
        }
    }
    if (section.contains("footprints")) {
        const auto& prints = section.at("footprints");
        const std::string folder = prints.at("folder").get<std::string>();
        for (const auto& [name, spec] : prints.at("items").items()) {
            PictureEntry picture = Picture(folder + "/" + name + "/1", 32, 32);
            picture.layers = Footprints(ArtManifest::ParseColor(spec.at("color").get<std::string>()),
                                        spec.at("vertical").get<bool>());
            out.push_back(std::move(picture));
        }
    }
    // "pictures" is one group or a list of groups, each with its folder.
    const nlohmann::json groups = section.value("pictures", nlohmann::json::array());
    // A single group is wrapped in a list because looping over a JSON object would visit its
    // folder and items as if they were groups.
    for (const auto& group : groups.is_array() ? groups : nlohmann::json::array({groups})) {
        const std::string folder = group.at("folder").get<std::string>();
        for (const auto& [name, spec] : group.at("items").items()) {
            out.push_back(NamedPicture(folder, name, spec));
        }
    }
}

} // namespace artgen
