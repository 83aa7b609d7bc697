// Dresses a freshly built map with its fixed animated decoration from PresetDecorationTable: the gfx
// placed at once, the timed flame groups and the endless cycle of cave drops.
#pragma once

class VelkMap;

class PresetDecorations {
public:
    PresetDecorations() = delete;

    static void Load(VelkMap& map, int mapID);

private:
    static void PlaceImmediately(VelkMap& map, int mapID);
    static void StartFlameBursts(VelkMap& map, int mapID);
    static void StartDripLoop(VelkMap& map, int mapID);
    // One drop falling 1000 pixels in 1 s onto (x, y), where it splashes.
    static void Drop(VelkMap& map, int x, int y);
};
