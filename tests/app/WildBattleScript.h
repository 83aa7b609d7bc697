// A stored game on the meadow, standing below its tutorial grass, and the input script of a run from it
// on the phone layout (1334 x 750): continue the game, step up into the grass, where a wild monster waits,
// win the battle with the developer's victory button, close the victory log and the guide's lines; with a
// screenshot of the battle and one of the meadow afterwards, and checks of what they show. Beside it the
// desktop edition's run played with keys: from a stored game whose capture lesson is over and whose only
// monster is strong, walk into shaking grass, win with the first skill and close the victory log.
#pragma once

#include <filesystem>
#include <string>

struct WildBattleScript {
    // The frames the script needs, at 60 a second.
    static constexpr int kFrames = 1830;

    // Puts the stored game into `dataFolder` and writes the script to `file`; false when either fails.
    static bool Write(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
                      const std::filesystem::path& battleShot, const std::filesystem::path& mapShot);
    static constexpr int kFramesWithKeys = 1780;

    // Puts the stored game into `dataFolder` as the desktop store's file and writes the keys script to
    // `file`; false when either fails. Needs `--desktop --seed 7`.
    static bool WriteWithKeys(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
                              const std::filesystem::path& battleShot, const std::filesystem::path& victoryShot,
                              const std::filesystem::path& mapShot);
    // Empty when the screenshot shows the battle (its sky and its ITEMS button) or the meadow with the
    // top menu; otherwise what it shows instead.
    static std::string NotBattle(const std::filesystem::path& shot);
    static std::string NotMap(const std::filesystem::path& shot);
    // The victory log, and the meadow with the desktop top menu.
    static std::string NotVictory(const std::filesystem::path& shot);
    static std::string NotDesktopMap(const std::filesystem::path& shot);
};
