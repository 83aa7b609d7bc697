// The desktop edition's "-hd" picture folders: twins of the phone folders that the desktop screens ask for
// (skill effects, battle monsters and backgrounds, database frames, the capture trap). The placeholder art
// has one resolution, so a twin holds the same pictures.
#pragma once

#include <filesystem>

namespace artgen::HdTwins {

// Makes every twin under `root` afresh from its phone folder (hard links where the file system allows).
void Write(const std::filesystem::path& root);

} // namespace artgen::HdTwins
