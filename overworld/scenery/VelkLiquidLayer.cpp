/*
 * Lays out the liquid's tiles once and afterwards only swaps the picture they show. Load takes the
 * frames from the cache and builds the grid, Update gathers time and moves the shared index, and
 * ShowFrame hands that frame to the tiles still alive. Clear undoes Load and also runs at the
 * start of each change of liquid.
 */
#include "overworld/scenery/VelkLiquidLayer.h"

#include "engine/core/Time.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/map/MapLog.h"
#include "services/cache/VelkCache.h"

#include <array>
#include <string_view>

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 4;
// Tile centres: 192 pixels apart from (-576, 290), so 192-pixel frames cover the 1344 x 768 map.
constexpr float kPitch = 192;
constexpr float kFirstX = -576;
// Rows go down from here: 290, 98, -94 and -286.
constexpr float kFirstY = 290;

struct LiquidTiming {
    std::string_view name;
    float speed;
    bool reversible;
};

// A liquid needs an entry here to get its own speed and playback direction; Load looks it up by
// exact name.
constexpr std::array<LiquidTiming, 7> kTimings = {{
    {"Water01", 0.2f, false},
    {"Water02", 0.14f, false},
    {"Water03", 0.14f, false},
    {"Water04", 0.2f, true},
    {"Water05", 0.1f, false},
    {"NetherWater", 0.2f, false},
    {"Lava01", 0.22f, false},
}};

} // namespace

void VelkLiquidLayer::Load(const std::string& name) {
    // Tiles, index and timer stay untouched here, which is what lets the animation run on across
    // maps.
    if (!liquidName.empty() && liquidName == name) {
        loaded = true;
        return;
    }
    // Clear has to come before the name is stored, since it empties liquidName, and before the
    // frames are fetched, since it empties the liquid cache.
    Clear();
    liquidName = name;
    for (const LiquidTiming& timing : kTimings) {
        if (timing.name == name) {
            speed = timing.speed;
            reversible = timing.reversible;
        }
    }
    // A new liquid never continues the old one's frame or direction.
    index = 0;
    timer = 0;
    reverse = false;
    sprites = VelkCache::GetLiquidSprites(name);
    if (!sprites || sprites->empty()) {
        MapWarning("liquid " + name + " has no frames; the layer stays empty");
        return;
    }
    const std::shared_ptr<engine::Sprite>& first = sprites->front();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            engine::GameObject* tile = engine::GameObject::Create("LiquidTile", &transform());
            auto* widget = tile->AddComponent<engine::WidgetSprite>();
            widget->SetSprite(first);
            widget->SetSize(static_cast<int>(first->Size().x), static_cast<int>(first->Size().y));
            tile->transform().SetLocalPosition({kFirstX + kPitch * c, kFirstY - kPitch * r, 0});
            objects.emplace_back(tile);
        }
    }
    loaded = true;
}

void VelkLiquidLayer::Clear() {
    for (const auto& tile : objects) {
        if (tile) {
            engine::GameObject::Destroy(tile.get());
        }
    }
    objects.clear();
    sprites.reset();
    VelkCache::ClearLiquidsCache();
    loaded = false;
    liquidName.clear();
}

void VelkLiquidLayer::Update() {
    // The loaded flag is not enough: asking twice for a liquid without frames sets it while there
    // is still nothing to show.
    if (!loaded || !sprites || sprites->empty()) {
        return;
    }
    timer += engine::Time::deltaTime();
    if (timer < speed) {
        return;
    }
    // Subtracting keeps the surplus: at a speed of 0.2, a timer of 0.25 leaves 0.05 for the next
    // step.
    timer -= speed;
    const int count = static_cast<int>(sprites->size());
    // Four reversible frames play as 0 1 2 3 3 2 1 0 1: the last frame is held for two steps, the
    // first for one. Without reversal, 3 is followed by 0.
    if (!reverse) {
        if (++index >= count) {
            if (reversible) {
                index = count - 1;
                reverse = true;
            } else {
                index = 0;
            }
        }
    } else if (--index < 0) {
        if (reversible) {
            reverse = false;
            index = count > 1 ? 1 : 0;
        } else {
            index = count - 1;
        }
    }
    ShowFrame();
}

void VelkLiquidLayer::ShowFrame() {
    // Update has already brought the index into range and checked that there are frames; any other
    // caller must do the same.
    const std::shared_ptr<engine::Sprite>& frame = (*sprites)[static_cast<std::size_t>(index)];
    for (const auto& tile : objects) {
        if (tile) {
            if (auto* widget = tile->GetComponent<engine::WidgetSprite>()) {
                widget->SetSprite(frame);
            }
        }
    }
}
