// Reads an older map folder: "MAPS/" + NAME + "/DATA" (a tile-map editor's layer document), "/BOTTOM"
// and "/TOP" (pictures).
#pragma once

#include "engine/render/Sprite.h"
#include "legacy/field/LegacyMapData.h"

#include <memory>
#include <string>
#include <string_view>

class LegacyMapReader {
public:
    LegacyMapReader() = delete;

    // The map's document; an empty map, with a log line, when the name is not a confined relative name,
    // the document is missing or it is not a JSON object.
    static LegacyMapData Load(const std::string& mapName);
    // The document's text read for the map `mapName` (whose prefix picks the encounter blocks).
    static LegacyMapData Read(const std::string& mapName, std::string_view document);
    // "MAPS/" + NAME + "/" + which (BOTTOM or TOP): PNG bytes, else a texture; none when missing.
    static std::shared_ptr<engine::Sprite> Picture(const std::string& mapName, const std::string& which);

    // What a layer name means: its kind and, for transfer and step layers, the text inside the brackets.
    struct LayerName {
        bool block = false;
        bool collisions = false;
        // Transfer layer with at least four parts.
        std::optional<TransferTile> transfer;
        std::optional<std::string> step;
        bool events = false;
        bool grass = false;
        bool spritesTop = false;
        bool spritesBottom = false;
    };
    static LayerName ParseLayerName(std::string_view name);
};
