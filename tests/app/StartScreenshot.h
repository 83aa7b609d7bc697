// Reads a screenshot of the game's start scene and tells whether it shows that scene.
#pragma once

#include <filesystem>
#include <string>

struct StartScreenshot {
    int width = 0;
    int height = 0;
    // The centre shows the start scene's red picture and a corner its blue-grey background.
    bool showsStartScene = false;
    std::string problem; // why it could not be read, or what it shows instead

    static StartScreenshot Read(const std::filesystem::path& file);
};
