// A stored game on the meadow, standing below its tutorial grass, and the input script of a run from it
// on the phone layout (1334 x 750): continue the game, step up into the grass, where a wild monster waits,
// win the battle with the developer's victory button, close the victory log and the guide's lines; with a
// screenshot of the battle and one of the meadow afterwards, and checks of what they show.
#pragma once

#include <filesystem>
#include <string>

struct WildBattleScript {
    // The frames the script needs, at 60 a second.
    static constexpr int kFrames = 1830;

    // Puts the stored game into `dataFolder` and writes the script to `file`; false when either fails.
    static bool Write(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
                      const std::filesystem::path& battleShot, const std::filesystem::path& mapShot);
    // Empty when the screenshot shows the battle (its sky and its ITEMS button) or the meadow with the
    // top menu; otherwise what it shows instead.
    static std::string NotBattle(const std::filesystem::path& shot);
    static std::string NotMap(const std::filesystem::path& shot);
};
