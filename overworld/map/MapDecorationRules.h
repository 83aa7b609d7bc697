// The per-map decoration of a load: fixed pictures and gfx by map id and story switches, and which
// weather emitters a map starts.
#pragma once

class VelkMap;

class MapDecorationRules {
public:
    MapDecorationRules() = delete;

    static void PlaceFixedDecorations(VelkMap& map, int mapID);
    // Each emitter goes into its field of the map; a field already set is left alone.
    static void StartWeatherEmitters(VelkMap& map, int mapID);
};
