// The input script of a first run on the phone layout (1334 x 750): the title's first tap, the no-data
// box's new game, a girl named ASH, ready; with screenshots of the title and, `mapShotAt` seconds in, of
// what follows; and what such a run leaves in the data folder.
#pragma once

#include <filesystem>
#include <string>

struct NewGameScript {
    // Writes the script to `file`; false when it cannot.
    static bool Write(const std::filesystem::path& file, const std::filesystem::path& titleShot,
                      const std::filesystem::path& mapShot, double mapShotAt);
    // Whether the stored game in `dataFolder` is that new game on the intro map.
    static bool StoredNewGame(const std::filesystem::path& dataFolder, std::string& problem);
};
