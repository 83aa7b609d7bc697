// What the game sets up before its first scene: the hooks through which the shared services read the game,
// the screen templates and scenes, and the content load of the first record. The start-up settings are the
// first scene's (VelkSplashScreen).
#pragma once

class GameStartup {
public:
    GameStartup() = delete;

    // Points the services' hooks at the game state and the desktop layer.
    static void InstallHooks();
    // Registers the templates the game instantiates by path.
    static void RegisterTemplates();
    // All of the above, and the whole content load installed for the first record.
    static void Run();
};
