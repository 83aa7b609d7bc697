#include "tools/artgen/CharacterArt.h"

#include "tools/artgen/LayerShapes.h"

#include <array>
#include <map>
#include <string>

namespace artgen {

namespace {

using S = LayerShapes;

constexpr Rgba kInk{30, 24, 36, 255};
constexpr Rgba kSkin{240, 200, 160, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr std::array<const char*, 4> kDirections = {"UP", "DOWN", "RIGHT", "LEFT"};

// The element word in an avatar's name colours its clothes; other names pick from the hash.
Rgba Clothes(const std::string& name, std::uint32_t hash) {
    static const std::map<std::string, Rgba> elements = {
        {"FIRE", {210, 70, 50, 255}},      {"WATER", {50, 110, 210, 255}}, {"PLANT", {60, 160, 70, 255}},
        {"ELECTRIC", {230, 190, 40, 255}}, {"WIND", {130, 200, 220, 255}}, {"MINERAL", {130, 100, 80, 255}},
    };
    for (const auto& [word, color] : elements) {
        if (name.find(word) != std::string::npos) {
            return color;
        }
    }
    return {static_cast<std::uint8_t>(60 + hash % 160), static_cast<std::uint8_t>(60 + (hash >> 8) % 160),
            static_cast<std::uint8_t>(60 + (hash >> 16) % 160), 255};
}

// The game's low-memory mode (always on) never loads frames 3, 6, 9 and 12 of a moving animation.
bool SkippedInLowMemory(int n) {
    return n % 3 == 0 && n <= 12;
}

// Where frame n stands in its step cycle. The cycle is laid on the numbers that low-memory mode loads, so
// that the frames it keeps play the whole cycle in order; a skipped number repeats the frame before it.
int CyclePhase(int n) {
    if (SkippedInLowMemory(n)) {
        return CyclePhase(n - 1);
    }
    int kept = 0;
    for (int k = 1; k <= n; ++k) {
        kept += SkippedInLowMemory(k) ? 0 : 1;
    }
    return kept - 1;
}

// The step of a frame: legs apart by this many pixels (0 when standing).
int Step(const std::string& animation, int n) {
    if (animation == "IDLE") {
        return 0;
    }
    static const int steps[] = {0, 3, 0, -3};
    return steps[CyclePhase(n) % 4] * (animation == "RUN" ? 2 : 1);
}

// A boy wears a cap and trousers; a girl has long hair falling behind her shoulders, a ribbon and a skirt,
// so the two read apart by their outline as well as their colours.
std::vector<Layer> Person(const std::string& name, const std::string& direction, int step, int bob) {
    const std::uint32_t hash = S::Hash(name);
    const Rgba shirt = Clothes(name, hash);
    const Rgba hair = S::Mix({90, 60, 30, 255}, kInk, (hash >> 5) % 3 * 0.3);
    const bool female = name.find("FEMALE") != std::string::npos;
    const bool side = direction == "RIGHT" || direction == "LEFT";
    const bool right = direction == "RIGHT";
    std::vector<Layer> layers;
    const int top = 4 + bob;
    if (female && direction != "UP") {
        // Behind the head and shoulders: seen beside the face and the shirt, never below the chin.
        layers.push_back(S::Shape("rect", side ? (right ? 6 : 14) : 6, top + 3, side ? 12 : 20, 20, hair));
    }
    // Legs, then body and head.
    layers.push_back(S::Shape("rect", 10 - step, top + 32, 5, 12, kInk));
    layers.push_back(S::Shape("rect", 17 + step, top + 32, 5, 12, kInk));
    if (female) {
        // The skirt flares out from under the shirt.
        layers.push_back(S::Shape("triangle", 3, top + 16, 26, 24, S::Mix(shirt, kInk, 0.25)));
    }
    layers.push_back(S::Shape("rect", 8, top + 18, 16, 16, shirt));
    if (!female) {
        layers.push_back(S::Shape("rect", 9, top + 31, 14, 4, S::Mix(shirt, kInk, 0.5)));
    }
    layers.push_back(S::Shape("ellipse", 8, top, 16, 18, kSkin));
    if (female) {
        layers.push_back(S::Shape("rect", 8, top, 16, 5, hair));
        if (direction == "UP") {
            layers.push_back(S::Shape("ellipse", 7, top, 18, 16, hair));
            layers.push_back(S::Shape("rect", 7, top + 8, 18, 16, hair));
        } else if (side) {
            layers.push_back(S::Shape("rect", right ? 8 : 17, top + 2, 7, 10, hair));
        }
        const Rgba ribbon{236, 80, 150, 255};
        layers.push_back(S::Shape("triangle-right", side ? (right ? 6 : 12) : 16, top - 3, 6, 6, ribbon));
        layers.push_back(S::Shape("rect", side ? (right ? 11 : 17) : 21, top - 2, 3, 4, ribbon));
    } else {
        // A cap: the crown over the short hair, its peak towards where he looks.
        const Rgba cap = S::Mix(shirt, kInk, 0.35);
        layers.push_back(S::Shape("rect", 8, top + 3, 16, 3, hair));
        layers.push_back(S::Shape("ellipse", 7, top - 3, 18, 12, cap));
        if (direction == "DOWN") {
            layers.push_back(S::Shape("rect", 6, top + 3, 20, 3, cap));
        } else if (side) {
            layers.push_back(S::Shape("rect", right ? 16 : 2, top + 3, 14, 3, cap));
            layers.push_back(S::Shape("rect", right ? 8 : 17, top + 5, 7, 5, hair));
        } else {
            layers.push_back(S::Shape("rect", 9, top + 5, 14, 6, hair));
        }
    }
    if (direction == "DOWN") {
        layers.push_back(S::Shape("rect", 11, top + 9, 2, 3, kInk));
        layers.push_back(S::Shape("rect", 19, top + 9, 2, 3, kInk));
    } else if (side) {
        layers.push_back(S::Shape("rect", right ? 20 : 10, top + 9, 2, 3, kInk));
    }
    return layers;
}

std::vector<Layer> Pet(const std::string& name, const std::string& direction, int step, int bob) {
    const std::uint32_t hash = S::Hash(name);
    const Rgba fur = Clothes(name, hash);
    const Rgba dark = S::Mix(fur, kInk, 0.4);
    std::vector<Layer> layers;
    const int top = 8 + bob - (step != 0 ? 2 : 0); // pets hop as they walk
    layers.push_back(S::Shape("triangle", 6, top - 6, 8, 10, dark));
    layers.push_back(S::Shape("triangle", 18, top - 6, 8, 10, dark));
    layers.push_back(S::Shape("ellipse", 4, top, 24, 20, fur));
    // Paws lift in turn, so the two hops of a step cycle differ.
    layers.push_back(S::Shape("ellipse", 8, top + 16 - (step > 0 ? 2 : 0), 6, 6, dark));
    layers.push_back(S::Shape("ellipse", 18, top + 16 - (step < 0 ? 2 : 0), 6, 6, dark));
    if (direction != "UP") {
        const int shift = direction == "RIGHT" ? 3 : (direction == "LEFT" ? -3 : 0);
        layers.push_back(S::Shape("ellipse", 9 + shift, top + 6, 5, 5, kWhite));
        layers.push_back(S::Shape("ellipse", 18 + shift, top + 6, 5, 5, kWhite));
        layers.push_back(S::Shape("rect", 11 + shift, top + 8, 2, 2, kInk));
        layers.push_back(S::Shape("rect", 20 + shift, top + 8, 2, 2, kInk));
    }
    return layers;
}

} // namespace

void CharacterArt::Expand(const nlohmann::json& section, std::vector<PictureEntry>& out) {
    const std::string folder = section.at("folder").get<std::string>();
    const auto animations = section.at("animations").get<std::map<std::string, int>>();
    const auto add = [&](const std::string& name, bool pet) {
        for (const char* direction : kDirections) {
            for (const auto& [animation, frames] : animations) {
                for (int n = 1; n <= frames; ++n) {
                    PictureEntry picture;
                    picture.path = folder + "/" + name + "/" + direction + "/" + animation + "/" + std::to_string(n);
                    picture.width = 32;
                    picture.height = pet ? 32 : 48;
                    const int bob = animation == "IDLE" ? (n - 1) % 2 : 0;
                    const int step = Step(animation, n);
                    picture.layers = pet ? Pet(name, direction, step, bob) : Person(name, direction, step, bob);
                    out.push_back(std::move(picture));
                }
            }
        }
    };
    for (const auto& name : section.value("people", std::vector<std::string>())) {
        add(name, false);
    }
    for (const auto& name : section.value("pets", std::vector<std::string>())) {
        add(name, true);
    }
}

} // namespace artgen
