// The map scene ("VelkMapScene" and its tablet twin): the cameras, the controller's object
// "MapContainer" with its containers and picture layers, and the map's interface.
#pragma once

class VelkMapScene {
public:
    VelkMapScene() = delete;

    static void Register();
    // The phone layout, or the tablet one, whose interface is drawn at the scale that fits its narrower
    // view (1000 units across instead of 1334).
    static void Build(bool tablet);
    // Developer start: a new game on map `mapID` at its respawn tile (else (10, 5)), the tablet layout for
    // screens narrower than 3:2, and the map scene loaded.
    static void StartNewGameOn(int mapID);
};
