// The map scene ("VelkMapScene" and its tablet twin): the cameras, the controller's object
// "MapContainer" with its containers and picture layers, and the map's interface.
#pragma once

class VelkMapScene {
public:
    VelkMapScene() = delete;

    static void Register();
    static void Build();
};
