/*
 * Turns the rows of PresetDecorationTable into sprites on one map. Load spawns and adjusts the
 * fixed gfx on the spot, but hands flames and cave drops to tween sequences that spawn them later.
 * Those callbacks can run after Load has returned, so they hold the map by Ref and test it before
 * use. The sequences must end with the map, which is why the drip cycle is also listed on the map
 * itself.
 */
#include "overworld/scenery/presets/PresetDecorations.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/VelkMap.h"
#include "overworld/scenery/presets/PresetDecorationTable.h"

#include <algorithm>

namespace {

using Table = PresetDecorationTable;

// Preset decoration is never tagged.
constexpr int kUntagged = -100;
// A drop starts this far above its landing point and moves down by the same amount: for y = -230
// it starts at 770 and ends at -230.
constexpr float kDropHeight = 1000;
constexpr const char* kDropsId = "disposable_cave_drops";

engine::WidgetSprite* Spawn(VelkMap& map, const char* gfx, int x, int y, bool top, int mapID, bool destroyOnEnd) {
    const Table::Timing timing = Table::TimingOf(gfx, mapID);
    return map.SpawnGFX(gfx, x, y, 1, 1, timing.speed, timing.reversible, destroyOnEnd, top, kUntagged);
}

} // namespace

void PresetDecorations::Load(VelkMap& map, int mapID) {
    PlaceImmediately(map, mapID);
    StartFlameBursts(map, mapID);
    StartDripLoop(map, mapID);
}

void PresetDecorations::PlaceImmediately(VelkMap& map, int mapID) {
    for (const Table::Placement& placement : Table::Placements()) {
        if (placement.map != mapID) {
            continue;
        }
        engine::WidgetSprite* widget = Spawn(map, placement.gfx, placement.x, placement.y, false, mapID, false);
        if (!widget) {
            continue;
        }
        switch (placement.adjustment) {
        case Table::Adjustment::None:
            break;
        case Table::Adjustment::Turned:
            widget->transform().SetLocalRotationZ(90);
            break;
        case Table::Adjustment::Flipped:
            widget->SetFlipX(true);
            break;
        case Table::Adjustment::HalfAlpha:
            widget->SetColor({1, 1, 1, 0.5f});
            break;
        }
    }
}

void PresetDecorations::StartFlameBursts(VelkMap& map, int mapID) {
    const auto flames = Table::Flames();
    // Without this test a map with no flames, such as 47, would still get a sequence of four
    // callbacks that spawn nothing.
    if (std::none_of(flames.begin(), flames.end(), [mapID](const Table::Flame& f) { return f.map == mapID; })) {
        return;
    }
    // Plays once; a map change kills it with every other tween, so later groups never reach the next map.
    auto bursts = engine::Tweens::NewSequence();
    engine::Ref<VelkMap> mapRef(&map);
    const auto times = Table::FlameTimes(mapID);
    for (int step = 0; step < 4; ++step) {
        // The step is captured by value, so each callback keeps its own group number after the
        // loop has moved on.
        bursts->InsertCallback(times[static_cast<std::size_t>(step)], [mapRef, mapID, step] {
            if (!mapRef) {
                return;
            }
            for (const Table::Flame& flame : Table::Flames()) {
                if (flame.map == mapID && flame.step == step) {
                    Spawn(*mapRef, flame.gfx, flame.x, flame.y, flame.top, mapID, false);
                }
            }
        });
    }
}

void PresetDecorations::StartDripLoop(VelkMap& map, int mapID) {
    for (const Table::DripLoop& loop : Table::DripLoops()) {
        if (mapID < loop.firstMap || mapID > loop.lastMap) {
            continue;
        }
        auto cycle = engine::Tweens::NewSequence();
        engine::Ref<VelkMap> mapRef(&map);
        for (const Table::DropPoint& drop : loop.drops) {
            cycle->AppendCallback([mapRef, drop] {
                if (mapRef) {
                    Drop(*mapRef, drop.x, drop.y);
                }
            });
            // The interval after the last drop counts too: it separates that drop from the first
            // one of the next round, by 0.9 s on map 13.
            cycle->AppendInterval(drop.pause);
        }
        cycle->SetLoops(engine::Tween::kEndless);
        // The next load kills the cycles of maps 13 to 17 by this id; those of 52 to 54 end with the map.
        if (mapID <= 17) {
            cycle->SetId(kDropsId);
        }
        // An endless cycle never completes by itself, so each one is listed here, with the id or
        // without it.
        map.sequencesToDestroyOnMapTransition.push_back(cycle);
        return;
    }
}

void PresetDecorations::Drop(VelkMap& map, int x, int y) {
    engine::WidgetSprite* drop = Spawn(map, "CAVE_DROP", x, y + static_cast<int>(kDropHeight), true, map.mapID, false);
    if (!drop) {
        return;
    }
    engine::GameObject& object = drop->gameObject();
    // The fall is a sequence of its own because it lasts 1 s, longer than the pauses in the table
    // (0.2 to 0.9 s), so several drops can be in the air at once.
    auto fall = engine::Tweens::NewSequence();
    fall->Append(engine::TransformTweens::LocalMoveY(object.transform(), -kDropHeight, 1, true)
                     ->SetRelative()
                     ->SetEase(engine::Ease::Linear));
    engine::Ref<VelkMap> mapRef(&map);
    engine::Ref<engine::GameObject> dropRef(&object);
    fall->AppendCallback([mapRef, dropRef, x, y] {
        if (mapRef) {
            Spawn(*mapRef, "CAVE_SPLASH", x, y, true, mapRef->mapID, true);
        }
        if (dropRef) {
            engine::GameObject::Destroy(dropRef.get());
        }
    });
    // Each fall needs the id as well, since killing the cycle does not stop a fall that has
    // already begun.
    fall->SetId(kDropsId)->SetTarget(object);
}
