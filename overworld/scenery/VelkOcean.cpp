/*
 * Builds the sea from small tiles and animates it by giving every tile of a band the same frame.
 * Awake reads the numbered pictures and lays the tiles, and Update moves one index that both bands
 * follow. If either band has no frames at all, no tiles are made and Update does nothing. Register
 * must run before the template is instantiated.
 */
#include "overworld/scenery/VelkOcean.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "overworld/map/MapLog.h"
#include "services/cache/VelkCache.h"

#include <array>
#include <string>

namespace {

constexpr int kFrames = 11;
constexpr int kColumns = 22;
constexpr float kCrestY = 64;
// Rows are 64 apart, like the columns; the first lies 92 below the crests.
constexpr std::array<float, 6> kWaterRows = {-28, -92, -156, -220, -284, -348};
// The sea lies behind the ship's deck, which the bottom picture draws.
constexpr int kCrestDepth = -1;
constexpr int kWaterDepth = -2;

// Returns null when the picture is missing, which Awake takes as a frame to skip.
std::shared_ptr<engine::Sprite> Frame(const std::string& folder, int n) {
    const auto bytes = engine::Resources::Bytes("Velk/PROJECT/resources/pictures/" + folder + "/" + std::to_string(n));
    if (!bytes) {
        return nullptr;
    }
    return VelkCache::SpriteFromBytes({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, {0, 0},
                                      engine::FilterMode::Trilinear, 1.0f);
}

} // namespace

void VelkOcean::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { root.AddComponent<VelkOcean>(); });
}

void VelkOcean::Awake() {
    // The files are numbered from 1. A missing one shortens its list, so the two bands can end up
    // with different numbers of frames.
    for (int n = 1; n <= kFrames; ++n) {
        if (auto top = Frame("OceanTop", n)) {
            topFrames.push_back(std::move(top));
        }
        if (auto bottom = Frame("OceanBottom", n)) {
            bottomFrames.push_back(std::move(bottom));
        }
    }
    if (topFrames.empty() || bottomFrames.empty()) {
        MapWarning("the ocean's frames are missing; the sea stays empty");
        return;
    }
    for (int i = 0; i < kColumns; ++i) {
        // Columns run from -667 to 677, which makes 22 crest tiles and 132 water tiles.
        const float x = 64.0f * static_cast<float>(i) - 667;
        AddTile(topSprites, topFrames.front(), x, kCrestY, kCrestDepth);
        for (float y : kWaterRows) {
            AddTile(bottomSprites, bottomFrames.front(), x, y, kWaterDepth);
        }
    }
}

void VelkOcean::AddTile(std::vector<engine::Ref<engine::WidgetSprite>>& band,
                        const std::shared_ptr<engine::Sprite>& frame, float x, float y, int depth) {
    engine::GameObject* tile = engine::GameObject::Create("OceanTile", &transform());
    auto* widget = tile->AddComponent<engine::WidgetSprite>();
    widget->SetSprite(frame);
    widget->SetSize(static_cast<int>(frame->Size().x), static_cast<int>(frame->Size().y));
    widget->SetDepth(depth);
    tile->transform().SetLocalPosition({x, y, 0});
    band.emplace_back(widget);
}

void VelkOcean::Update() {
    if (topFrames.empty() || bottomFrames.empty()) {
        return;
    }
    timer += engine::Time::deltaTime();
    if (timer < kFrameSeconds) {
        return;
    }
    index = (index + 1) % static_cast<int>(topFrames.size());
    // Time is reset, not reduced, so a slow frame of 0.2 s still moves the sea by one step only.
    timer = 0;
    const auto& crest = topFrames[static_cast<std::size_t>(index)];
    // The index counts crest frames, so it is wrapped again for the water: with 11 crests and 9
    // water pictures, index 10 shows water 1. Without this it could run past the end.
    const auto& water = bottomFrames[static_cast<std::size_t>(index) % bottomFrames.size()];
    for (const auto& tile : topSprites) {
        if (tile) {
            tile->SetSprite(crest);
        }
    }
    for (const auto& tile : bottomSprites) {
        if (tile) {
            tile->SetSprite(water);
        }
    }
}
