// Per-map looks of events as a map loads: animations and tints of particular events, the fixed pixel
// places of the staged scenes of maps 229 to 231, and the player's pose on a few maps.
#pragma once

class VelkEvent;

class MapEventLooks {
public:
    MapEventLooks() = delete;

    // Applies the first look row that matches the event; true when one did (the staging is then skipped).
    static bool ApplyLook(int mapID, VelkEvent& ev);
    static void ApplyStaging(int mapID, VelkEvent& ev);
    static void ApplyPlayerLook(int mapID, VelkEvent& player);
};
