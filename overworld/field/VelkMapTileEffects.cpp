// What a tile does when a mover leaves it (grass rustles, footprints and splashes behind the player, the
// bridge maps' two levels), and the player's footsteps by ground.
#include "core/save/VelkSaveData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/ColorTweens.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "overworld/field/VelkGrass.h"

#include <cmath>

namespace {

constexpr int kFootprintTag = 701;
constexpr int kSplashTag = 705;
constexpr int kBridgeTag = 60;
// The fade ends at 4 s and the object is destroyed at 5 s, so a print is already transparent when
// it goes.
constexpr float kFootprintFade = 4;
constexpr float kFootprintLife = 5;
constexpr float kStepSoundInterval = 0.2f;

// Whether column x and file row r lie inside a grid stored [x][row].
bool Marked(const std::vector<std::vector<int>>& grid, int x, int r) {
    // The column is checked before its length is read, so an empty grid, a short column or a
    // negative index gives false, not an access out of range.
    return x >= 0 && r >= 0 && x < static_cast<int>(grid.size()) &&
           r < static_cast<int>(grid[static_cast<std::size_t>(x)].size()) &&
           grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(r)] == 1;
}

} // namespace

// Grass reacts to whichever mover left the tile, while footprints and splashes need `byPlayer` and
// an existing player event. A tile outside the grass grid ends the call before the elevation step
// too.
void VelkMap::PlayerLeftATile(int x, int y, bool byPlayer) {
    if (x < 0 || y < 0 || x >= kGrassColumns || y >= kGrassRows) {
        return;
    }
    if (VelkGrass* grass = GrassAt(x, y)) {
        grass->StepOn();
    }
    VelkEvent* player = eventForID(0);
    if (byPlayer && player) {
        const engine::Vector3 at = player->transform().localPosition();
        const int px = static_cast<int>(std::trunc(at.x));
        // Marks lie 24 px above the feet, inside the player's tile.
        const int py = static_cast<int>(std::trunc(at.y + 24));
        // The grids store rows in the opposite order to the map's y: with 20 rows, y 0 reads row
        // 19 and y 19 reads row 0. An empty grid gives -1 - y, a negative row that Marked rejects.
        const int sandRow = static_cast<int>(sands.empty() ? 0 : sands.front().size()) - 1 - y;
        if (Marked(sands, x, sandRow)) {
            LeaveFootprint(*player, px, py);
        }
        const int splashRow = static_cast<int>(splashes.empty() ? 0 : splashes.front().size()) - 1 - y;
        if (Marked(splashes, x, splashRow)) {
            SpawnGFX("WATER_SPLASH", px, py, 1, 1, 0.1f, false, true, false, kSplashTag);
        }
    }
    ChangeElevation(x, y);
}

// The print follows the way the player faces; with any other direction text no print is made.
void VelkMap::LeaveFootprint(const VelkEvent& player, int x, int y) {
    const bool vertical = player.direction == "UP" || player.direction == "DOWN";
    const bool horizontal = player.direction == "LEFT" || player.direction == "RIGHT";
    if (!vertical && !horizontal) {
        return;
    }
    // Maps 170 to 279, both ends included, use the snow prints: LEFT on map 170 gives
    // FOOTPRINTS_SNOW_HORIZONTAL, UP on map 280 gives FOOTPRINTS_SAND_VERTICAL.
    const std::string name = std::string("FOOTPRINTS_") + (mapID >= 170 && mapID <= 279 ? "SNOW" : "SAND") +
                             (vertical ? "_VERTICAL" : "_HORIZONTAL");
    engine::WidgetSprite* print = SpawnGFX(name, x, y, 1, 1, 1, false, false, false, kFootprintTag);
    if (!print) {
        return;
    }
    // One picture serves both directions of an axis, mirrored for DOWN and RIGHT.
    print->SetFlipY(player.direction == "DOWN");
    print->SetFlipX(player.direction == "RIGHT");
    engine::ColorTweens::To(*print, {1, 1, 1, 0}, kFootprintFade);
    engine::GameObject::Destroy(&print->gameObject(), kFootprintLife);
}

// Level 0 here means that the tile says nothing about height, so the walker keeps the level set by
// the last marked tile. On map 55, leaving (17, 6) sets 2 and leaving (13, 2) sets 1.
void VelkMap::ChangeElevation(int x, int y) {
    int level = 0;
    if (mapID == 55) {
        if ((x == 17 && (y == 6 || y == 5)) || (x == 15 && (y == 0 || y == 1))) {
            level = 2;
        } else if ((x == 13 || x == 17) && y == 2) {
            level = 1;
        }
    } else if (mapID == 22) {
        // The rows are tested before the columns, so tile (10, 10) gives level 2, not 1.
        if (y == 10 || y == 2) {
            level = 2;
        } else if (x == 10 || x == 15 || x == 16) {
            level = 1;
        }
    }
    if (level == 0) {
        return;
    }
    elevationLevel = level;
    // The bridge's upper copy covers the walker below it and vanishes for the one on top.
    if (const auto bridge = taggedTopSprites.find(kBridgeTag); bridge != taggedTopSprites.end() && bridge->second) {
        if (auto* widget = bridge->second->GetComponent<engine::WidgetSprite>()) {
            engine::Color color = widget->color();
            color.a = level == 2 ? 0.0f : 1.0f;
            widget->SetColor(color);
        }
    }
}

// The counter also runs while the player stands still, and it restarts from zero without carrying
// the excess: 0.15 s plus a 0.1 s frame triggers a step and leaves 0, not 0.05.
void VelkMap::UpdateSteppingSounds() {
    steppingSoundCounter += engine::Time::deltaTime();
    if (steppingSoundCounter <= kStepSoundInterval) {
        return;
    }
    steppingSoundCounter = 0;
    VelkEvent* player = eventForID(0);
    if (!player || player->animation != "RUN") {
        return;
    }
    // Steps alternate between clips 0 and 1, so each clip list needs both entries.
    steppingSoundIndex = steppingSoundIndex == 0 ? 1 : 0;
    const int row = static_cast<int>(sands.empty() ? 0 : sands.front().size()) - 1 - player->y;
    // Grass wins over sand where a tile has both.
    const auto& clips = GrassAt(player->x, player->y)   ? steppingSoundClipsGrass
                        : Marked(sands, player->x, row) ? steppingSoundClipsSand
                                                        : steppingSoundClipsDefault;
    const VelkSaveData* save = VelkSaveData::current.get();
    if (steppingSoundAudioSource && clips[static_cast<std::size_t>(steppingSoundIndex)]) {
        // The volume is read again at each step, so a changed setting is heard from the next one.
        steppingSoundAudioSource->SetVolume(save ? save->settingsSFXVolume : 1.0f);
        steppingSoundAudioSource->PlayOneShot(clips[static_cast<std::size_t>(steppingSoundIndex)]);
    }
}
