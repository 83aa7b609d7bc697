// The readers of a map folder: the grids, the grass tiles, the events and the player.
#include "core/save/VelkSaveData.h"
#include "engine/codec/Json.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "overworld/field/VelkGrass.h"
#include "overworld/map/MapEventLooks.h"
#include "overworld/map/MapGeometry.h"
#include "overworld/map/MapGridFile.h"
#include "overworld/map/MapLog.h"
#include "overworld/tables/VelkGrassRegions.h"
#include "services/cache/VelkCache.h"

#include <algorithm>
#include <optional>

namespace {

constexpr const char* kGrassTemplate = "GrassTile";
constexpr const char* kDefaultPlayerBody = "AVATARS/MALE-DEFAULT";

using Grid = std::vector<std::vector<int>>;

// The map ids of every transfer command in `node`, at any depth (branches hold their own commands).
void AddTransferDestinations(const engine::Json& node, std::vector<int>& destinations) {
    // Descends into the members of a transfer command too. Each destination is kept once, in the
    // order of its first appearance.
    if (node.IsObject()) {
        if (const engine::Json* type = node.Find("TYPE"); type && type->Value() == "TRANSFER") {
            const int id = node["ID"].AsInt();
            if (std::find(destinations.begin(), destinations.end(), id) == destinations.end()) {
                destinations.push_back(id);
            }
        }
        for (const engine::Json::Member& member : node.Members()) {
            AddTransferDestinations(member.value, destinations);
        }
    } else if (node.IsArray()) {
        for (const engine::Json& item : node.Items()) {
            AddTransferDestinations(item, destinations);
        }
    }
}

// Fills a width x height grid from the file's entries, row by row from the top; `rowsUpwards` stores
// the top row at y = height - 1 (the collision grid), otherwise at row 0.
Grid ReadGrid(const VelkMap::MapFile& file, int width, int height, bool rowsUpwards, const char* name) {
    // Indexed as [column][row]. Cells the file does not reach, and the whole grid when the file is
    // missing or does not read, stay 0.
    Grid grid(static_cast<std::size_t>(std::max(width, 0)), std::vector<int>(std::max(height, 0), 0));
    const std::optional<std::vector<int>> entries = MapGridFile::Entries(file, name);
    if (!entries) {
        return grid;
    }
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (entries->size() > cells) {
        MapWarning(std::string(name) + " has " + std::to_string(entries->size()) + " entries for " +
                   std::to_string(cells) + " cells; the extra entries are ignored");
    }
    const std::size_t used = std::min(entries->size(), cells);
    for (std::size_t i = 0; i < used; ++i) {
        // With a width of 21 and a height of 12, entry 25 is column 4 of file row 1; it is stored
        // at row 10 when the rows run upwards and at row 1 otherwise.
        const int column = static_cast<int>(i % static_cast<std::size_t>(width));
        const int fileRow = static_cast<int>(i / static_cast<std::size_t>(width));
        const int row = rowsUpwards ? height - 1 - fileRow : fileRow;
        grid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = (*entries)[i];
    }
    return grid;
}

// Whether the body has frames to draw; an unknown name from the save would draw nothing.
bool KnownBody(const std::string& body) {
    return !body.empty() && !VelkCache::GetCharacterSprites(body, "DOWN", "IDLE")->empty();
}

} // namespace

void VelkMap::LoadCollisions(const MapFile& collisionsFile, int width, int height) {
    // This grid alone counts y from the bottom. The tile at collisions[x][y] is regions[x][height
    // - 1 - y] in the region grid, and likewise in the sand and splash grids.
    collisions = ReadGrid(collisionsFile, width, height, true, "COLLISIONS");
}

void VelkMap::LoadRegions(const MapFile& regionsFile, int width, int height) {
    regions = ReadGrid(regionsFile, width, height, false, "REGIONS");
}

void VelkMap::LoadSand(const MapFile& sandFile, int width, int height) {
    sands = ReadGrid(sandFile, width, height, false, "SAND");
}

void VelkMap::LoadSplashes(const MapFile& splashFile, int width, int height) {
    splashes = ReadGrid(splashFile, width, height, false, "SPLASH");
}

// Needs mapID, mapWidth, mapHeight and the region grid of the new map, so it runs after
// LoadRegions and after the map size is set.
void VelkMap::LoadGrasses(const MapFile& grassesFile) {
    // The region lists and the tile table hold bare pointers to objects that grasses owns, so they
    // are emptied before grasses frees them. Each region gets a list, even when no tile falls into
    // it.
    grassessByRegion.clear();
    for (int region = 1; region <= VelkGrassRegions::regionCount; ++region) {
        grassessByRegion[region] = {};
    }
    grassTiles.assign(kGrassColumns, std::vector<VelkGrass*>(kGrassRows, nullptr));
    grasses.clear();

    const Grid codes = ReadGrid(grassesFile, kGrassColumns, kGrassRows, false, "GRASSES");
    for (int r = 0; r < kGrassRows; ++r) {
        for (int x = 0; x < kGrassColumns; ++x) {
            const int tileCode = codes[static_cast<std::size_t>(x)][static_cast<std::size_t>(r)];
            if (tileCode <= 0) {
                continue;
            }
            auto grass = std::make_unique<VelkGrass>();
            // The grass grid has a fixed size while the region grid follows the map's geometry, so
            // a grass tile can lie outside the region grid; it then counts as region 0 and joins
            // no list.
            const bool inRegions = x < static_cast<int>(regions.size()) &&
                                   r < static_cast<int>(regions[static_cast<std::size_t>(x)].size());
            const int region = inRegions ? regions[static_cast<std::size_t>(x)][static_cast<std::size_t>(r)] : 0;
            if (region >= 1 && region <= VelkGrassRegions::regionCount) {
                grass->grassRegion = VelkGrassRegions::Get(mapID, region);
                grassessByRegion[region].push_back(grass.get());
            } else {
                MapLog("Not added at x" + std::to_string(x) + " , y" + std::to_string(r));
            }
            // The tile table counts rows from the bottom, whereas mapY keeps the file's row from
            // the top.
            grassTiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(kGrassRows - 1 - r)] = grass.get();
            grass->mapX = x;
            grass->mapY = r;

            // Tiles are 64 units wide, placed by the middle of their bottom edge around a map
            // centred on the origin. On a 1344 by 768 map, column 0 of row 0 lands at (-640, 320)
            // and column 10 of row 5 at (0, 0).
            engine::GameObject* object = engine::Templates::Instantiate(
                kGrassTemplate, eventsContainer ? &eventsContainer->transform() : nullptr,
                {64.0f * x + 32 - mapWidth / 2, mapHeight / 2 - 64.0f * r - 64, 0});
            // Without an object the tile still goes into the tables, only with no display.
            if (object) {
                grass->obj = engine::Ref<engine::GameObject>(object);
                if (auto* widget = object->GetComponent<engine::WidgetSprite>()) {
                    widget->SetDepth(4);
                    grass->display = engine::Ref<engine::WidgetSprite>(widget);
                }
            }
            grass->Load(tileCode);
            grasses.push_back(std::move(grass));
        }
    }
    // Comes last, when the region lists are filled.
    RandomizeShakingGrassEncounters();
}

// Builds the scene object of an event but does not enter it into the event table; that is left to
// the caller. Returns null when the template or its event component is missing, and destroys the
// half-made object in the second case.
VelkEvent* VelkMap::CreateEvent(int id, const engine::Json* jsonData) {
    engine::GameObject* object = engine::Templates::Instantiate(VelkEvent::kTemplate);
    if (!object) {
        return nullptr;
    }
    object->SetName("EVENT ID " + std::to_string(id));
    auto* ev = object->GetComponent<VelkEvent>();
    if (!ev) {
        engine::GameObject::Destroy(object);
        return nullptr;
    }
    // For a map event, jsonData points into the parse result local to LoadEvents, which ends with
    // that call; for the player it is null.
    ev->Load(id, jsonData, eventsContainer.get(), this);
    CheckForGrassClipping(ev);
    return ev;
}

void VelkMap::LoadEvents(const MapFile& eventsData) {
    // Emptied before any early return, so a map without readable events prepares no pictures of
    // the previous map's destinations.
    leadsTo.clear();
    if (!eventsData) {
        return;
    }
    engine::Json::ParseResult parsed = engine::Json::Parse(*eventsData);
    if (!parsed.ok || !parsed.value.IsObject()) {
        MapWarning("EVENTS of map " + std::to_string(mapID) + " does not read: " + parsed.error);
        return;
    }
    // Collected from the whole file, including events that the save or the tile check below leaves
    // out.
    AddTransferDestinations(parsed.value, leadsTo);
    const MapGeometry::Entry geometry = MapGeometry::For(mapID);
    for (const engine::Json::Member& member : parsed.value.Members()) {
        const int id = engine::Json(member.key).AsInt();
        // The number must print back as the key, which turns down spellings such as "07". Id 0 is
        // refused because LoadPlayer uses it for the player.
        if (id <= 0 || std::to_string(id) != member.key) {
            MapWarning("EVENTS of map " + std::to_string(mapID) + ": the event id \"" + member.key +
                       "\" is not a positive whole number; skipped");
            continue;
        }
        if (!VelkSaveData::current || !VelkSaveData::current->CanCreateEvent(mapID, id)) {
            continue;
        }
        // Checked before the event is created, so a dropped event leaves no object behind. An
        // ordinary map takes x from 0 to 20 and y from 0 to 11.
        if (const VelkEvent::Tile at = VelkEvent::StartTile(member.value);
            at.x < 0 || at.y < 0 || at.x >= geometry.columns || at.y >= geometry.rows) {
            MapWarning("EVENTS of map " + std::to_string(mapID) + ": event " + member.key + " stands at (" +
                       std::to_string(at.x) + ", " + std::to_string(at.y) + "), off the map; dropped");
            continue;
        }
        VelkEvent* ev = CreateEvent(id, &member.value);
        if (!ev) {
            continue;
        }
        // The event is in the table before its page loads, so a lookup by id already finds it
        // then.
        events.Set(id, ev);
        ev->LoadEventPage(ev->BestAvailableEventPage());
        // The staging is applied only when ApplyLook reports that it did nothing for this event.
        if (!MapEventLooks::ApplyLook(mapID, *ev)) {
            MapEventLooks::ApplyStaging(mapID, *ev);
        }
    }
    PlaceDesktopEvents(mapID);
}

void VelkMap::LoadPlayer() {
    const auto& save = VelkSaveData::current;
    if (save && !KnownBody(save->playerBodyName)) {
        MapWarning("the player's body \"" + save->playerBodyName + "\" has no pictures; using " + kDefaultPlayerBody);
        // The substitute goes into the live save itself, so it outlasts this map.
        save->playerBodyName = kDefaultPlayerBody;
    }
    VelkEvent* player = CreateEvent(0, nullptr);
    if (!player) {
        return;
    }
    if (save) {
        player->ChangePosition(save->playerX, save->playerY);
    }
    // With no direction from a transfer, the player keeps the one it was created with.
    if (!incomingMapTransferDirection.empty()) {
        player->ChangeDirection(engine::Utf8::ToUpper(incomingMapTransferDirection));
    }
    MapEventLooks::ApplyPlayerLook(mapID, *player);
    // Entered after the file's events, which puts the player behind them in table order unless a
    // removal has freed a slot.
    events.Set(0, player);
}
