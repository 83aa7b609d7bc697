// Files in the application data folder, addressed by a name relative to it ("save-data", "cloud/a.json").
#pragma once

#include "engine/storage/AtomicFile.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class DataFiles {
public:
    // The file's full path; none (logged) for a name that could leave the folder (see RelativePath).
    static std::optional<std::filesystem::path> PathOf(std::string_view name);

    // A refused name reads as Unreadable.
    static AtomicFile::Content Read(std::string_view name);
    // Atomic replacement (AtomicFile::Write); creates the name's sub-folders when it has some.
    static bool Write(std::string_view name, std::string_view bytes);
    static bool Exists(std::string_view name);
    // True when the file is absent afterwards; failures are logged.
    static bool Delete(std::string_view name);
    // Renames `from` to `to` in one step, replacing a file `to`; false (logged) on any failure.
    static bool Rename(std::string_view from, std::string_view to);
};

} // namespace engine
