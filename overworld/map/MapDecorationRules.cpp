/*
 * Decorates a map from its id and the story switches. PlaceFixedDecorations walks two constant
 * tables, one of still pictures loaded from resource bytes and one of animated gfx, spawns the
 * rows that fit, and then handles a few maps with needs of their own. StartWeatherEmitters
 * compares the id with inclusive ranges and stores new emitters in the map's fields. Those fields
 * are the shared state: one that is already set stops a second emitter of its kind, so the order
 * of the checks decides which variant a map gets.
 */
#include "overworld/map/MapDecorationRules.h"

#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "services/cache/ByteSprites.h"

#include <initializer_list>
#include <string>

namespace {

// Always rows carry switch 0 as a filler, which is not read.
enum class When { Always, SwitchOn, SwitchOff };
enum class Layer { Bottom, Top, BottomAndTop };

// x, y and tag go unchanged to the map's spawn calls. pointFilter asks for point sampling instead
// of the loader's default.
struct PictureRow {
    int map;
    When when;
    int switchID;
    const char* picture;
    Layer layer;
    int x, y;
    int tag;
    bool pointFilter;
};

// Still pictures from "Velk/PROJECT/resources/pictures/", centred on their place.
constexpr PictureRow kPictures[] = {
    {3, When::SwitchOn, 4, "GroundCrater", Layer::Bottom, 128, -189, -1, false},
    {12, When::SwitchOff, 21, "CaveBlock", Layer::Bottom, 64, 180, 50, false},
    {22, When::Always, 0, "MountainTownBridge", Layer::BottomAndTop, 192, 94, 60, true},
    {25, When::SwitchOn, 46, "Crater001", Layer::Bottom, 128, -80, -1, false},
    {29, When::Always, 0, "Crater001", Layer::Bottom, -70, -25, -1, false},
    {55, When::Always, 0, "JungleBridge", Layer::BottomAndTop, 320, -192, 60, false},
    {103, When::SwitchOn, 111, "Crater001", Layer::Bottom, 192, -16, -1, false},
    {117, When::SwitchOn, 129, "MansionGatesOpenBottom", Layer::Bottom, 0, -155, -1, false},
    {117, When::SwitchOn, 129, "MansionGatesOpenTop", Layer::Top, 0, -32, -1, false},
    {117, When::SwitchOff, 129, "MansionGatesClosed", Layer::Bottom, 0, -64, -1, false},
    {163, When::Always, 0, "GrundaMachine1", Layer::Bottom, 320, 160, -1, false},
    {165, When::Always, 0, "GrundaMachine2", Layer::Bottom, 320, 160, -1, false},
    {213, When::SwitchOn, 198, "CraterFona", Layer::Bottom, -240, -100, -1, false},
};

struct GfxRow {
    int map;
    const char* gfx;
    bool top;
    int x, y;
};

// A fountain is two rows, one under and one over the events. Moving it means changing both; on map
// 9 the top sits at (125, 58) against (128, 0) for the bottom.
constexpr GfxRow kGfx[] = {
    {9, "FOUNTAIN_BOTTOM", false, 128, 0},
    {9, "FOUNTAIN_TOP", true, 125, 58},
    {118, "DRAGON_FOUNTAIN_BOTTOM", false, -226, 31},
    {118, "DRAGON_FOUNTAIN_TOP", true, -226, 31},
};

// Without a current save every switch reads as off, so SwitchOff rows apply and SwitchOn rows do
// not.
bool Switch(int id) {
    return VelkSaveData::current && VelkSaveData::current->GetGlobalSwitch(id);
}

// Comparing the two booleans covers both conditions. On map 117 with switch 129 on, the two
// open-gate rows give true == true and hold, while the closed gate gives false == true and fails;
// with it off, the result is reversed.
bool Holds(When when, int switchID) {
    return when == When::Always || (when == When::SwitchOn) == Switch(switchID);
}

// Both ends of a range count, so a single map is written with the same number twice, as in {220,
// 220}.
bool In(int id, std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [low, high] : ranges) {
        if (id >= low && id <= high) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<engine::Sprite> Picture(const char* name, bool pointFilter) {
    auto bytes = engine::Resources::Bytes(std::string("Velk/PROJECT/resources/pictures/") + name);
    if (!bytes) {
        return nullptr;
    }
    // The span only borrows the memory, so bytes has to stay alive until the sprite has been made.
    const std::span<const std::uint8_t> data{reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()};
    return pointFilter ? ByteSprites::SpriteFromBytes(data, {0.5f, 0.5f}, engine::FilterMode::Point)
                       : ByteSprites::SpriteFromBytes(data, {0.5f, 0.5f});
}

// An emitter from `path` under the top layer at its centre, with `scale`, and optionally a second one of
// the same kind inside it.
engine::GameObject* Emitter(VelkMap& map, const char* path, engine::Vector3 scale, bool nested) {
    engine::Transform* layer = map.mapTopSprite ? &map.mapTopSprite->transform() : nullptr;
    engine::GameObject* emitter = engine::Templates::Instantiate(path, layer, engine::Vector3::Zero(), scale);
    // The inner emitter is a child of the outer one and gets no scale argument. Only the outer one
    // is returned, so the map's field refers to that one.
    if (emitter && nested) {
        engine::Templates::Instantiate(path, &emitter->transform());
    }
    return emitter;
}

void Keep(engine::Ref<engine::GameObject>& field, engine::GameObject* emitter) {
    field = engine::Ref<engine::GameObject>(emitter);
}

} // namespace

void MapDecorationRules::PlaceFixedDecorations(VelkMap& map, int mapID) {
    for (const PictureRow& row : kPictures) {
        // The loop goes on after a match because one map can need several pictures, such as the
        // upper and lower open gates of map 117.
        if (row.map != mapID || !Holds(row.when, row.switchID)) {
            continue;
        }
        // A picture whose bytes cannot be loaded is skipped, and the remaining rows are still
        // placed.
        const auto sprite = Picture(row.picture, row.pointFilter);
        if (!sprite) {
            continue;
        }
        // BottomAndTop passes this test and the next, so the bridge of map 22 is spawned twice
        // from one sprite, with the same place and tag 60.
        if (row.layer != Layer::Top) {
            map.SpawnBottomSprite(sprite, row.x, row.y, row.tag);
        }
        if (row.layer != Layer::Bottom) {
            map.SpawnTopSprite(sprite, row.x, row.y, row.tag);
            // The bridge's upper copy starts see-through: the player begins below the bridge.
            if (row.layer == Layer::BottomAndTop && !map.topSprites.empty() && map.topSprites.back()) {
                // Relies on SpawnTopSprite having put the new object last in topSprites. Only
                // alpha drops to 0; the colour stays white.
                if (auto* widget = map.topSprites.back()->GetComponent<engine::WidgetSprite>()) {
                    widget->SetColor({1, 1, 1, 0});
                }
            }
        }
    }
    for (const GfxRow& row : kGfx) {
        if (row.map == mapID) {
            map.SpawnGFX(row.gfx, row.x, row.y, 1, 1, 0.08f, false, false, row.top, -1);
        }
    }
    if (mapID == 138 || mapID == 139) {
        map.SpawnCruiseOcean();
    }
    // The event is prepared only while switch 141 is off, which includes having no save.
    if (mapID == 139 && !Switch(141)) {
        if (VelkEvent* six = map.eventForID(6)) {
            six->PrepareForDuziv();
        }
    }
}

void MapDecorationRules::StartWeatherEmitters(VelkMap& map, int mapID) {
    const engine::Vector3 one = engine::Vector3::One();
    if (!map.mapSnowEmitter && In(mapID, {{170, 190}, {197, 199}, {203, 209}, {220, 220}})) {
        Keep(map.mapSnowEmitter, Emitter(map, "PREFABS/MapSnow", one, false));
    }
    const bool flames = In(mapID, {{30, 43}, {164, 164}, {212, 213}, {228, 229}, {365, 376}, {387, 387}});
    // The field test comes first, so a flame emitter that is still held is kept and not doubled.
    if (!map.mapFlameEmitter && flames) {
        Keep(map.mapFlameEmitter, Emitter(map, "PREFABS/RisingFlames", one, false));
    }
    if (In(mapID, {{329, 334}, {387, 387}})) {
        map.SpawnWardenParticles();
        // Map 387 is also in the flame list above, so it normally arrives here with its emitter
        // set and only gains the warden particles.
        if (!map.mapFlameEmitter) {
            Keep(map.mapFlameEmitter, Emitter(map, "PREFABS/RisingFlames", one, false));
        }
    }
    if (In(mapID, {{395, 398}})) {
        map.SpawnWardenParticles();
    }
    if (!map.mapStormEmitter && In(mapID, {{355, 364}, {402, 411}, {414, 414}})) {
        Keep(map.mapStormEmitter, Emitter(map, "PREFABS/StormParticles", {1.2f, 1.2f, 1.2f}, true));
    }
    // Checked last, for maps such as 234 and 325 to 328 that want larger, doubled flames. Flames
    // started further up keep their plain size.
    if (!map.mapFlameEmitter && In(mapID, {{234, 234}, {325, 328}, {331, 331}})) {
        Keep(map.mapFlameEmitter, Emitter(map, "PREFABS/RisingFlames", {1.5f, 2, 1}, true));
    }
}
