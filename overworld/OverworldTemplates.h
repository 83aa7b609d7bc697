// Registers the overworld's scenes and templates (the map scene, "GrassTile", "Joystick").
#pragma once

class OverworldTemplates {
public:
    OverworldTemplates() = delete;

    static void Register();
};
