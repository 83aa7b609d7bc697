// The desktop edition's switch. The phone and tablet editions never turn it on; tests may turn it on to
// reach the desktop paths of the code that reads it.
#pragma once

class VelkSteam {
public:
    VelkSteam() = delete;

    static bool ACTIVE;

    // The desktop achievement check after a story-switch change; no achievements are kept yet.
    static void CheckSteamAchievements();
};
