// The application data folder: where preferences, the protected store and the game's data files live.
#pragma once

#include <filesystem>

namespace engine {

class DataFolder {
public:
    // Chooses the folder (the app passes its --data-dir here). It is created on first use.
    static void Set(const std::filesystem::path& folder);
    // The chosen folder, created if missing; without Set, "$XDG_DATA_HOME/velk"
    // (or "$HOME/.local/share/velk", or "velk-data" in the working folder when neither is set).
    static const std::filesystem::path& Get();
};

} // namespace engine
