// A desktop-edition run from a stored game on the meadow, played with keys once the title is passed (the
// title takes the pointer): open the menu device with Tab, walk to SAVE, save and confirm with Return,
// leave with Escape, open the backpack with I and leave it; with screenshots of the save confirmation and
// of the backpack.
#pragma once

#include <filesystem>
#include <string>

struct DesktopKeysScript {
    // The frames the script needs, at 60 a second.
    static constexpr int kFrames = 1600;

    // Puts the stored game into `dataFolder` as the desktop store's file and writes the script to `file`;
    // false when either fails.
    static bool Write(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
                      const std::filesystem::path& confirmShot, const std::filesystem::path& backpackShot);
    // Empty when the screenshot shows the drawn cursor (its yellow) inside the box (x, y, width, height,
    // counted from the top-left corner); otherwise what went wrong.
    static std::string NoCursorIn(const std::filesystem::path& shot, int x, int y, int width, int height);
};
