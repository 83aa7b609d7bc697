// The frame numbers that 44 long skill-effect animations never load or play, which thins them.
#pragma once

#include <span>
#include <string>

class FrameSkipTable {
public:
    FrameSkipTable() = delete;

    // The skipped numbers of the folder NAME (upper case, trimmed): a row matches "ANIMATIONS/<effect>",
    // and in the desktop edition also "ANIMATIONS-HD/<effect>". Empty for every other folder.
    static std::span<const int> For(const std::string& folder, bool desktopEdition);
};
