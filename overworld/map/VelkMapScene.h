// The map scene ("VelkMapScene" and its tablet twin): the cameras, the controller's object
// "MapContainer" with its containers and picture layers, and the map's interface.
#pragma once

class VelkMapScene {
public:
    VelkMapScene() = delete;

    static void Register();
    static void Build();
    // Developer start: a new game on map `mapID` at its respawn tile (else (10, 5)), the tablet layout for
    // screens narrower than 3:2, and the map scene loaded.
    static void StartNewGameOn(int mapID);
};
