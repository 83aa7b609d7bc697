// The generator's bitmap fonts: which TrueType faces to draw, at what size, and which characters the
// sheet holds, read from the "fonts" entries of a manifest.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

struct FontEntry {
    std::string path; // resource path without extension: the sheet gets ".png", the description ".fnt"
    // Font files, tried in order for each character (the first that has it draws it).
    std::vector<std::filesystem::path> faces;
    int size = 24;                               // pixel size
    std::vector<std::array<char32_t, 2>> ranges; // inclusive code point ranges
    // Text files (or folders of them, read recursively) whose characters the sheet also holds; relative
    // paths are read from the manifest's folder.
    std::vector<std::filesystem::path> charactersFrom;
};

struct FontManifest {
    std::vector<FontEntry> fonts;

    // Appends the font entries of one manifest file; throws std::runtime_error naming the file and entry.
    void Read(const std::string& file);
};

} // namespace artgen
