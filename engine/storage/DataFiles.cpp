// Names are checked before they touch the file system, so outside input cannot leave the data folder. Every
// call first waits for the queued background writes, so it never reads or replaces an older copy than the newest.
#include "engine/storage/DataFiles.h"

#include "engine/log/Log.h"
#include "engine/storage/BackgroundWrites.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/RelativePath.h"

#include <system_error>

namespace engine {

// The name is checked before DataFolder::Get, so a refused name such as "../x" does not even
// create the data folder.
std::optional<std::filesystem::path> DataFiles::PathOf(std::string_view name) {
    if (!RelativePath::IsSafe(name)) {
        Log::Error("[Storage] Refused data file name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    return DataFolder::Get() / std::filesystem::path(name);
}

AtomicFile::Content DataFiles::Read(std::string_view name) {
    BackgroundWrites::Wait();
    std::optional<std::filesystem::path> file = PathOf(name);
    if (!file) {
        return {AtomicFile::Status::Unreadable, {}};
    }
    return AtomicFile::Read(*file);
}

bool DataFiles::Write(std::string_view name, std::string_view bytes) {
    BackgroundWrites::Wait();
    std::optional<std::filesystem::path> file = PathOf(name);
    if (!file) {
        return false;
    }
    // The data folder itself comes from PathOf, so only a name such as "cloud/a.json" needs
    // folders made. Folders that exist already are not an error.
    if (name.find('/') != std::string_view::npos) {
        std::error_code error;
        std::filesystem::create_directories(file->parent_path(), error);
        if (error) {
            Log::Error("[Storage] Could not create " + file->parent_path().string() + ": " + error.message());
            return false;
        }
    }
    return AtomicFile::Write(*file, bytes);
}

// False for a refused name, for a folder and when the file cannot be examined, because the error
// code overload reports failure instead of throwing.
bool DataFiles::Exists(std::string_view name) {
    BackgroundWrites::Wait();
    std::optional<std::filesystem::path> file = PathOf(name);
    std::error_code error;
    return file && std::filesystem::is_regular_file(*file, error);
}

bool DataFiles::Delete(std::string_view name) {
    BackgroundWrites::Wait();
    std::optional<std::filesystem::path> file = PathOf(name);
    if (!file) {
        return false;
    }
    std::error_code error;
    // Removing a file that is not there sets no error, so deleting a missing file counts as
    // success.
    std::filesystem::remove(*file, error);
    if (error) {
        Log::Error("[Storage] Could not delete " + file->string() + ": " + error.message());
    }
    // The check for absence runs first and overwrites error, so the second test concerns that
    // check and not the removal above. A file whose state cannot be determined gives false.
    return !std::filesystem::exists(*file, error) && !error;
}

bool DataFiles::Rename(std::string_view from, std::string_view to) {
    BackgroundWrites::Wait();
    // Both names are resolved before either is tested, so two bad names are both logged. Unlike
    // Write, this makes no sub-folders: the target's folder must exist.
    std::optional<std::filesystem::path> source = PathOf(from);
    std::optional<std::filesystem::path> target = PathOf(to);
    if (!source || !target) {
        return false;
    }
    std::error_code error;
    std::filesystem::rename(*source, *target, error);
    if (error) {
        Log::Error("[Storage] Could not rename " + source->string() + " to " + target->string() + ": " +
                   error.message());
        return false;
    }
    return true;
}

} // namespace engine
