// Remembers the data folder and creates it the first time it is asked for.
#include "engine/storage/DataFolder.h"

#include "engine/log/Log.h"
#include "engine/storage/BackgroundWrites.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

struct FolderState {
    std::filesystem::path folder;
    bool chosen = false;
    bool created = false;
};

FolderState& State() {
    static FolderState state;
    return state;
}

std::filesystem::path DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "velk";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "velk";
    }
    return "velk-data";
}

} // namespace

void DataFolder::Set(const std::filesystem::path& folder) {
    // A write queued for the old folder lands there, never in the new one.
    BackgroundWrites::Wait();
    FolderState& state = State();
    state.folder = folder;
    state.chosen = true;
    state.created = false;
}

const std::filesystem::path& DataFolder::Get() {
    FolderState& state = State();
    if (!state.chosen) {
        Set(DefaultFolder());
    }
    if (!state.created) {
        std::error_code error;
        std::filesystem::create_directories(state.folder, error);
        if (error) {
            Log::Error("[Storage] Could not create the data folder " + state.folder.string() + ": " + error.message());
        }
        // Asked once per Set: a folder that cannot be made now fails again at each write, which logs.
        state.created = true;
    }
    return state.folder;
}

} // namespace engine
