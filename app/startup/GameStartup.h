// What the game sets up before its first scene: the hooks through which the shared services read the game,
// the screen templates, the content load of the first record and the start-up settings of the save store.
#pragma once

class GameStartup {
public:
    GameStartup() = delete;

    // Points the services' hooks at the game state and the desktop layer.
    static void InstallHooks();
    // Registers the templates the game instantiates by path.
    static void RegisterTemplates();
    // The settings that come before any art is loaded or any save is touched: the legacy storage choice,
    // uncompressed textures, the Android flag on, and the one-time move of an Android save into its file.
    static void ApplyStartupSettings();
    // All of the above, and the whole content load installed for the first record.
    static void Run();
};
