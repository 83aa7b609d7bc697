// Reads a screenshot of the game and tells whether it shows the title scene.
#pragma once

#include <filesystem>
#include <string>

struct TitleScreenshot {
    int width = 0;
    int height = 0;
    // The cloud button's face in the bottom-left corner and a landscape (not black) above it.
    bool showsTitle = false;
    std::string problem; // why it could not be read, or what it shows instead

    static TitleScreenshot Read(const std::filesystem::path& file);
};
