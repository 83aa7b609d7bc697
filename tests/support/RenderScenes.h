// The two busy screens the drawing is measured and checked on, built from painted pictures so they need no
// content: a field (two full-screen map layers, 252 grass tiles of 3 frame sets, 30 walking characters,
// 200 weather particles and a top bar of 6 labels) and a battle (a background set, two monsters, 40 effect
// sprites of 6 folders, a third of them turned or mirrored, and 300 canvas elements). Both expect a pixel
// camera at the origin (one world unit per pixel) over a 1334 x 750 screen.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

namespace scene_detail {

// A picture whose pixel (x, y) is `paint(x, y)` as 0xRRGGBBAA.
template <class Paint>
std::shared_ptr<Texture> Painted(const std::string& name, int width, int height, Paint paint,
                                 FilterMode filter = FilterMode::Point) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = paint(x, y);
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            p[0] = static_cast<std::uint8_t>(c >> 24);
            p[1] = static_cast<std::uint8_t>(c >> 16);
            p[2] = static_cast<std::uint8_t>(c >> 8);
            p[3] = static_cast<std::uint8_t>(c);
        }
    }
    return std::make_shared<Texture>(name, width, height, std::move(pixels), filter);
}

inline std::uint32_t Rgba(int r, int g, int b, int a = 255) {
    return (static_cast<std::uint32_t>(r & 255) << 24) | (static_cast<std::uint32_t>(g & 255) << 16) |
           (static_cast<std::uint32_t>(b & 255) << 8) | static_cast<std::uint32_t>(a & 255);
}

// A shape with a one-pixel dark outline on a transparent ground, coloured by `seed`, so that every frame
// of a set differs and a moved or bled pixel shows.
inline std::shared_ptr<Texture> Figure(const std::string& name, int width, int height, int seed,
                                       FilterMode filter = FilterMode::Point) {
    return Painted(
        name, width, height,
        [=](int x, int y) {
            const float dx = (x + 0.5f - width * 0.5f) / (width * 0.5f);
            const float dy = (y + 0.5f - height * 0.5f) / (height * 0.5f);
            const float d = dx * dx + dy * dy;
            if (d > 1.0f) {
                return Rgba(0, 0, 0, 0);
            }
            if (d > 0.8f) {
                return Rgba(20, 20, 30);
            }
            return Rgba(60 + seed * 37, 90 + ((x + seed * 5) % 7) * 20, 200 - seed * 23, y < height / 3 ? 200 : 255);
        },
        filter);
}

inline SpriteRenderer& Place(const std::string& name, const std::shared_ptr<Texture>& texture, Vector3 at, int order,
                             Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetLocalPosition(at);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(Sprite::Create(texture, pivot));
    renderer->SetSortingOrder(order);
    return *renderer;
}

} // namespace scene_detail

// What a scene made, for the benchmarks' counters.
struct SceneCounts {
    int sprites = 0;
    int canvasElements = 0;
};

inline SceneCounts BuildFieldScene() {
    using namespace scene_detail;
    SceneCounts counts;
    // Two 1344 x 768 layers: the ground, and a cover layer that is open except for tree crowns.
    const auto ground = Painted("bench/field/layers/ground", 1344, 768, [](int x, int y) {
        const int cell = ((x / 48) + (y / 48)) % 3;
        return Rgba(70 + cell * 12 + (x % 48 == 0 ? 20 : 0), 140 + cell * 10, 60 + (y % 48 == 0 ? 20 : 0));
    });
    const auto cover = Painted("bench/field/layers/cover", 1344, 768, [](int x, int y) {
        const int cx = x % 192 - 96;
        const int cy = y % 256 - 64;
        return cx * cx + cy * cy < 40 * 40 ? Rgba(30, 90 + (x * 3 + y) % 40, 40, 230) : Rgba(0, 0, 0, 0);
    });
    Place("Ground", ground, {0, 0, 10}, 0);
    Place("Cover", cover, {0, 0, -10}, 20);
    counts.sprites += 2;

    // 252 grass tiles (21 x 12), from 3 frame sets of 4 frames each.
    std::vector<std::shared_ptr<Texture>> grass;
    for (int set = 0; set < 3; ++set) {
        for (int frame = 1; frame <= 4; ++frame) {
            grass.push_back(Painted(
                "bench/field/grass/" + std::to_string(set) + "/" + std::to_string(frame), 32, 32, [=](int x, int y) {
                    const bool blade = (x + frame * 3 + set) % 6 < 2 && y > (x * 7 + set) % 12;
                    return blade ? Rgba(40 + set * 30, 160 + frame * 15, 50, 255) : Rgba(0, 0, 0, 0);
                }));
        }
    }
    for (int i = 0; i < 252; ++i) {
        const int column = i % 21;
        const int row = i / 21;
        Place("Grass", grass[static_cast<std::size_t>((row % 3) * 4 + (column + row) % 4)],
              {static_cast<float>(column * 64 - 640), static_cast<float>(row * 64 - 352), 5}, 1);
    }
    counts.sprites += 252;

    // 30 walking characters of one character set (4 directions x 3 frames), placed by depth.
    std::vector<std::shared_ptr<Texture>> walker;
    for (int frame = 0; frame < 12; ++frame) {
        walker.push_back(Figure("bench/field/characters/walker/" + std::to_string(frame), 32, 48, frame % 6));
    }
    for (int i = 0; i < 30; ++i) {
        const float y = static_cast<float>((i * 131) % 700 - 350);
        SpriteRenderer& walkerSprite =
            Place("Walker", walker[static_cast<std::size_t>(i % 12)],
                  {static_cast<float>((i * 211) % 1300 - 650), y, y * 0.01f}, 10, {0.5f, 0.0f});
        walkerSprite.SetFlipX(i % 4 == 1);
    }
    counts.sprites += 30;

    // 200 rain drops over everything.
    const auto drop = Painted("bench/field/weather/drop", 4, 14, [](int x, int y) {
        return x == 0 || x == 3 ? Rgba(0, 0, 0, 0) : Rgba(200, 220, 255, 90 + y * 10);
    });
    for (int i = 0; i < 200; ++i) {
        Place("Drop", drop, {static_cast<float>((i * 389) % 1334 - 667), static_cast<float>((i * 277) % 750 - 375), 0},
              30);
    }
    counts.sprites += 200;

    // The top bar: a strip with 6 labels.
    Canvas& canvas = Canvas::Create("TopBar");
    UiBuilder::Panel("Bar", canvas.transform(), {0, 345}, {1334, 60}, Color{0.05f, 0.05f, 0.15f, 0.85f});
    const char* labels[] = {"Route 4", "12:40", "Gold 1,250", "Party 6/6", "Rain", "Menu"};
    for (int i = 0; i < 6; ++i) {
        UiBuilder::Label("Label", canvas.transform(), {static_cast<float>(i * 210 - 525), 345}, {200, 40}, labels[i],
                         24);
    }
    counts.canvasElements = 8;
    return counts;
}

inline SceneCounts BuildBattleScene() {
    using namespace scene_detail;
    SceneCounts counts;
    // The background set: sky, ground and cover layers.
    const auto sky = Painted("bench/battle/backgrounds/plain/sky", 1344, 768,
                             [](int x, int y) { return Rgba(90 + y / 8, 140 + y / 10, 230 - y / 12); });
    const auto ground = Painted("bench/battle/backgrounds/plain/ground", 1344, 400, [](int x, int y) {
        return y < 40 && (x / 64 + y / 8) % 3 == 0 ? Rgba(0, 0, 0, 0) : Rgba(110 + (x / 96) % 3 * 9, 160, 80 + y / 10);
    });
    const auto coverLayer = Painted("bench/battle/backgrounds/plain/cover", 1344, 200, [](int x, int y) {
        return y > 120 + (x * 13) % 60 ? Rgba(60, 100, 50, 240) : Rgba(0, 0, 0, 0);
    });
    Place("Sky", sky, {0, 0, 0}, -10);
    Place("Ground", ground, {0, -375, 0}, -9, {0.5f, 0.0f});
    Place("Cover", coverLayer, {0, -375, 0}, 40, {0.5f, 0.0f});
    counts.sprites += 3;

    // Two monsters, the player's mirrored.
    Place("Enemy", Figure("bench/battle/monsters/ember/idle/1", 192, 192, 1), {330, 40, 0}, 0);
    Place("Ally", Figure("bench/battle/monsters/tidal/idle/1", 192, 192, 4), {-330, -120, 0}, 0).SetFlipX(true);
    counts.sprites += 2;

    // 40 effect sprites from 6 effect folders of 4 frames; every third turned or mirrored.
    std::vector<std::shared_ptr<Texture>> effects;
    for (int folder = 0; folder < 6; ++folder) {
        for (int frame = 1; frame <= 4; ++frame) {
            effects.push_back(Figure("bench/battle/effects/" + std::to_string(folder) + "/" + std::to_string(frame),
                                     48 + folder * 8, 48 + frame * 4, folder + frame, FilterMode::Bilinear));
        }
    }
    for (int i = 0; i < 40; ++i) {
        SpriteRenderer& effect = Place(
            "Effect", effects[static_cast<std::size_t>((i % 6) * 4 + i % 4)],
            {static_cast<float>((i * 157) % 1100 - 550), static_cast<float>((i * 89) % 500 - 250), 0}, 20 + i % 3);
        if (i % 3 == 0) {
            if (i % 2 == 0) {
                effect.transform().SetLocalRotationZ(static_cast<float>(15 + (i * 37) % 300));
            } else {
                effect.SetFlipX(true);
            }
        }
    }
    counts.sprites += 40;

    // 300 canvas elements: 30 panels, each a backdrop, six icons, two labels (one with markup) and a button.
    std::vector<std::shared_ptr<Texture>> icons;
    for (int i = 0; i < 6; ++i) {
        icons.push_back(Figure("bench/battle/icons/" + std::to_string(i), 24, 24, i, FilterMode::Bilinear));
    }
    Canvas& canvas = Canvas::Create("BattleCanvas");
    for (int p = 0; p < 30; ++p) {
        const Vector2 at{static_cast<float>((p % 6) * 210 - 525), static_cast<float>((p / 6) * 140 - 280)};
        Image& panel = UiBuilder::Panel("Panel", canvas.transform(), at, {200, 130}, Color{0.1f, 0.1f, 0.3f, 0.6f});
        Transform& box = panel.transform();
        for (int i = 0; i < 6; ++i) {
            RectTransform& icon = UiBuilder::Node("Icon", box, {static_cast<float>(i * 30 - 75), 30}, {28, 28});
            icon.gameObject().AddComponent<Image>()->SetSprite(
                Sprite::Create(icons[static_cast<std::size_t>(i)], {0.5f, 0.5f}));
        }
        UiBuilder::Label("Name", box, {0, -5}, {190, 30}, "Slot " + std::to_string(p), 18);
        UiBuilder::Label("Level", box, {0, -30}, {190, 24}, "<color=#ffc000>Lv</color> " + std::to_string(p + 1), 16);
        Image& button = UiBuilder::Panel("Button", box, {60, -50}, {60, 24}, Color{0.8f, 0.8f, 0.8f, 1.0f});
        button.gameObject().AddComponent<Button>();
    }
    counts.canvasElements = 300;
    return counts;
}

} // namespace engine::test
