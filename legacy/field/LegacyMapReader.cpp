/*
 * Turns a map's layered JSON document into the grids, lists and encounter tables of one
 * LegacyMapData. Load checks the name, fetches the text and hands it to Read, which classifies
 * each layer through ParseLayerName and passes it to the helper for that kind. The result starts
 * out empty, so a failed load or parse gives a map without content instead of an error. Picture
 * stands apart from this path and fetches a map's images.
 */
#include "legacy/field/LegacyMapReader.h"

#include "engine/codec/Json.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "events/ScriptNames.h"
#include "legacy/events/EventScript.h"
#include "legacy/state/Core.h"
#include "legacy/tables/Switches.h"

#include <algorithm>
#include <cmath>

namespace {

// Side of a tile in document units; twelve rows of 64 give the height of 768 used to flip block
// rows.
constexpr int kTile = 64;
constexpr int kCells = LegacyMapData::kColumns * LegacyMapData::kRows;

std::string Clean(std::string_view text) {
    return engine::Utf8::ToUpper(engine::Utf8::Trim(text));
}

// The minimum of four characters demands at least two between the brackets, so "[]" and "[A]" do
// not count as enclosed.
bool Enclosed(const std::string& text, char open, char close) {
    return text.size() >= 4 && text.front() == open && text.back() == close;
}

// The marked cells of a grid layer as [column, row from the top]; values past the grid are ignored.
std::vector<std::pair<int, int>> MarkedCells(const engine::Json& layer, const std::string& name) {
    std::vector<std::pair<int, int>> cells;
    const engine::Json& data = layer["data"];
    if (data.Count() > kCells) {
        engine::Log::Warning("Map layer " + name + " has " + std::to_string(data.Count()) + " cells; those past " +
                             std::to_string(kCells) + " are ignored");
    }
    const int count = std::min(data.Count(), kCells);
    for (int i = 0; i < count; ++i) {
        if (data[i].AsInt() != 0) {
            // Cells are stored row by row, 21 to a row: index 45 becomes column 3, row 2.
            cells.emplace_back(i % LegacyMapData::kColumns, i / LegacyMapData::kColumns);
        }
    }
    return cells;
}

void ReadBlocks(const engine::Json& layer, const std::string& mapName, LegacyMapData& map) {
    for (const engine::Json& object : layer["objects"].Items()) {
        const int id = object["name"].AsInt();
        // Encounters and shake limit are looked up once per id. Several objects may share an id,
        // and this test keeps blockShakeLimits free of duplicates and in first-met order.
        if (!map.blockEncounters.contains(id)) {
            map.blockEncounters[id] = EncounterBlocks::Get(mapName, id);
            map.blockShakeLimits.emplace_back(id, EncounterBlocks::GetShakeLimit(mapName, id));
        }
        const int xi = static_cast<int>(object["x"].AsDouble());
        const int w = static_cast<int>(object["width"].AsDouble());
        const int h = static_cast<int>(object["height"].AsDouble());
        // Flips the object's top edge into a height above the bottom of the grid. An object at x
        // 64, y 128, 128 wide and 64 high gets top 576, and so covers columns 1 and 2 of row 9.
        const int top = 768 - static_cast<int>(object["y"].AsDouble()) - kTile;
        // A partly covered tile counts as a whole one: a width of 65 gives two columns, while a
        // width or height of zero gives no cells.
        for (int k = 0; kTile * k < w; ++k) {
            for (int j = 0; kTile * j < h; ++j) {
                map.tilesForBlocks.push_back({(kTile * k + xi) / kTile, (top - kTile * j) / kTile, id});
            }
        }
    }
}

bool Flag(const engine::Json& properties, std::string_view key) {
    return Clean(properties[key].Value()) == "TRUE";
}

// Conditions are separated by commas and all must hold; a leading '!' asks for the switch to be
// off. "A,!B" passes only with A on and B off, and an empty text passes outright.
bool RequirementsMet(const std::string& requirements) {
    if (requirements.empty()) {
        return true;
    }
    for (const std::string& part : EventScript::Split(requirements, ',')) {
        const std::string condition = engine::Utf8::Trim(part);
        const bool wantOff = !condition.empty() && condition.front() == '!';
        if (Switches::Check(wantOff ? condition.substr(1) : condition) == wantOff) {
            return false;
        }
    }
    return true;
}

// True means the event is left out of the map. Both names are trimmed and upper-cased before the
// lookup, so the entries in Core::restrictedEvents match only if they are stored in that form.
bool Restricted(const std::string& mapName, const std::string& eventName) {
    const auto entry = Core::restrictedEvents.find(Clean(mapName));
    if (entry == Core::restrictedEvents.end()) {
        return false;
    }
    if (!entry->second.empty()) {
        engine::Log::Info("--> " + entry->second.front());
    }
    if (std::find(entry->second.begin(), entry->second.end(), Clean(eventName)) == entry->second.end()) {
        return false;
    }
    engine::Log::Info("C");
    return true;
}

void ReadEvents(const engine::Json& layer, const std::string& mapName, LegacyMapData& map) {
    for (const engine::Json& object : layer["objects"].Items()) {
        const engine::Json& properties = object["properties"];
        MapEventRecord event;
        event.name = properties["name"].Value();
        const std::string upper = engine::Utf8::ToUpper(event.name);
        if (std::find(Core::permakilledEvents.begin(), Core::permakilledEvents.end(), upper) !=
                Core::permakilledEvents.end() ||
            Restricted(mapName, event.name) || !RequirementsMet(properties["requires"].Value())) {
            continue;
        }
        event.collision = Flag(properties, "collision");
        event.trigger = Flag(properties, "trigger");
        event.autoRun = Flag(properties, "auto");
        event.step = Flag(properties, "step");
        // Adding half a tile before the floor rounds to the nearest column: x 90 gives 122 / 64,
        // column 1, and x 100 gives 132 / 64, column 2. The floor also keeps x -40 at column -1,
        // where plain truncation would give 0.
        event.mapX = static_cast<int>(std::floor(object["x"].AsDouble() + 32) / kTile);
        // Counts rows upwards from the bottom: y 704 gives 78 / 64, row 1, and y 64 gives 718 /
        // 64, row 11.
        event.mapY = static_cast<int>(std::floor(750 - object["y"].AsDouble() + 32) / kTile);
        if (properties.Has("body")) {
            event.body = Clean(properties["body"].Value());
            // A direction is read only for an event that has a body; without one it stays unset
            // even if the document gives it.
            if (properties.Has("direction")) {
                event.direction = Clean(properties["direction"].Value());
            }
        }
        if (properties.Has("alpha")) {
            event.alpha = properties["alpha"].AsFloat();
        }
        map.events.push_back(std::move(event));
    }
}

void ReadDecorations(const engine::Json& layer, bool top, LegacyMapData& map) {
    for (const engine::Json& object : layer["objects"].Items()) {
        const engine::Json& properties = object["properties"];
        // Coordinates with a fraction are truncated.
        map.decorations.push_back({properties["name"].Value(), properties["speed"].AsFloat(),
                                   static_cast<int>(object["x"].AsDouble()), static_cast<int>(object["y"].AsDouble()),
                                   top});
    }
}

} // namespace

// The block and collision tests see the full name, but the tests after the brackets see the
// stripped one, so "<GRASS>" is both a step layer named GRASS and a grass layer. "[TOWN,DOWN,3,4]"
// becomes a transfer to TOWN with direction DOWN and entry 3, 4; with fewer than four parts no
// transfer is set.
LegacyMapReader::LayerName LegacyMapReader::ParseLayerName(std::string_view layerName) {
    LayerName result;
    std::string name = Clean(layerName);
    result.block = name == "BLOCK" || name == "BLOCKS";
    result.collisions = name == "COLLISIONS" || name == "COLLISION";
    if (Enclosed(name, '[', ']')) {
        name = name.substr(1, name.size() - 2);
        const std::vector<std::string> parts = EventScript::Split(name, ',');
        if (parts.size() >= 4) {
            result.transfer =
                TransferTile{parts[0], parts[1], engine::Json(parts[2]).AsInt(), engine::Json(parts[3]).AsInt()};
        }
    }
    if (Enclosed(name, '<', '>')) {
        name = name.substr(1, name.size() - 2);
        result.step = name;
    }
    result.events = name == "EVENTS" || name == "EVENT";
    result.grass = name == "GRASSES" || name == "GRASS";
    result.spritesTop = name == "SPRITETOP" || name == "SPRITESTOP";
    result.spritesBottom = name == "SPRITEBOT" || name == "SPRITESBOT";
    return result;
}

LegacyMapData LegacyMapReader::Read(const std::string& mapName, std::string_view document) {
    LegacyMapData map;
    const engine::Json::ParseResult parsed = engine::Json::Parse(document);
    if (!parsed.ok || !parsed.value.IsObject()) {
        engine::Log::Warning("Map " + mapName + " does not read as a map document: " + parsed.error);
        return map;
    }
    // Encounter blocks are looked up by this cleaned name. ReadEvents takes the raw one, since
    // Restricted cleans it itself.
    const std::string prefixName = Clean(mapName);
    for (const engine::Json& layer : parsed.value["layers"].Items()) {
        const LayerName kind = ParseLayerName(layer["name"].Value());
        const std::string label = layer["name"].Value();
        // The kinds are tested separately, not as alternatives, because one layer name can set
        // more than one of them.
        if (kind.block) {
            ReadBlocks(layer, prefixName, map);
        }
        if (kind.collisions) {
            for (const auto& [c, r] : MarkedCells(layer, label)) {
                map.collisions[c][r] = true;
            }
        }
        if (kind.transfer) {
            for (const auto& [c, r] : MarkedCells(layer, label)) {
                // Each marked cell gets its own copy of the layer's transfer, stamped with its
                // position. Where two transfer layers mark the same cell, the later layer wins.
                TransferTile tile = *kind.transfer;
                tile.mapX = c;
                tile.mapY = r;
                map.transfers[c][r] = tile;
            }
        }
        if (kind.step) {
            for (const auto& [c, r] : MarkedCells(layer, label)) {
                map.stepTiles[c][r] = StepTile{c, r, *kind.step};
            }
        }
        if (kind.events) {
            ReadEvents(layer, mapName, map);
        }
        if (kind.grass) {
            for (const auto& cell : MarkedCells(layer, label)) {
                // Grass cells are appended layer by layer, so a cell marked in two grass layers
                // appears twice.
                map.grassCells.push_back(cell);
            }
        }
        if (kind.spritesTop || kind.spritesBottom) {
            ReadDecorations(layer, kind.spritesTop, map);
        }
    }
    return map;
}

LegacyMapData LegacyMapReader::Load(const std::string& mapName) {
    // The name is checked before it becomes part of a resource path.
    if (!ScriptNames::IsConfined(mapName)) {
        engine::Log::Warning("Map name " + mapName + " is not a map folder; the field starts on an empty map");
        return {};
    }
    const std::string path = "MAPS/" + engine::Utf8::ToUpper(mapName) + "/DATA";
    const std::shared_ptr<const std::string> text = engine::Resources::Text(path);
    if (!text) {
        engine::Log::Warning("Map document " + path + " is missing; the field starts on an empty map");
        return {};
    }
    return Read(mapName, *text);
}

// Returns null in both failure cases, but only a missing picture is logged; a name that is not
// confined gives null silently.
std::shared_ptr<engine::Sprite> LegacyMapReader::Picture(const std::string& mapName, const std::string& which) {
    if (!ScriptNames::IsConfined(mapName)) {
        return nullptr;
    }
    const std::string path = "MAPS/" + engine::Utf8::ToUpper(mapName) + "/" + which;
    std::shared_ptr<engine::Sprite> sprite = Core::SpriteFromBytesResource(path, {0.0f, 0.0f});
    if (!sprite) {
        engine::Log::Warning("Map picture " + path + " is missing");
    }
    return sprite;
}
