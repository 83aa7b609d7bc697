/*
 * Decides for each load whether stored bytes will do or a transfer must start. No index is kept in
 * memory: the file name derived from url and version is the whole lookup, so each call sees the
 * folder as it is now. Load only reads; a fetched reply is written later, when CachedDownload
 * settles.
 */
#include "engine/net/DownloadCache.h"

#include "engine/codec/Digest.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace engine {
namespace {

bool IsSha256Hex(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

std::filesystem::path DownloadCache::Folder() {
    return DataFolder::Get() / kFolderName;
}

bool DownloadCache::IsReady() {
    std::error_code error;
    std::filesystem::create_directories(Folder(), error);
    // Asked separately because create_directories returns false for a folder that already existed.
    return std::filesystem::is_directory(Folder(), error);
}

bool DownloadCache::ClearCache() {
    std::error_code error;
    bool cleared = true;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
        std::error_code removal;
        std::filesystem::remove_all(entry.path(), removal);
        if (removal) {
            Log::Warning("[DownloadCache] could not remove " + entry.path().string() + ": " + removal.message());
            cleared = false;
        }
    }
    // A folder that was never made counts as an empty cache, so clearing it succeeds.
    if (error && error != std::errc::no_such_file_or_directory) {
        Log::Warning("[DownloadCache] could not list " + Folder().string() + ": " + error.message());
        return false;
    }
    return cleared;
}

std::uintmax_t DownloadCache::FreeBytes() {
    std::error_code error;
    // Measured on the data folder, since the cache folder may not exist yet and the query would
    // then fail.
    const std::filesystem::space_info space = std::filesystem::space(DataFolder::Get(), error);
    return error ? 0 : space.available;
}

std::uintmax_t DownloadCache::UsedBytes() {
    std::error_code error;
    std::uintmax_t used = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
        std::error_code sizeError;
        // Subfolders count as 0. On failure file_size returns the largest uintmax_t, so the error
        // is checked before anything is added.
        const std::uintmax_t size = entry.is_regular_file(sizeError) ? entry.file_size(sizeError) : 0;
        used += sizeError ? 0 : size;
    }
    return used;
}

std::shared_ptr<CachedDownload> DownloadCache::Load(const std::string& url, int version, std::string_view sha256) {
    if (!IsSha256Hex(sha256)) {
        return CachedDownload::Failed("the expected SHA-256 is not 64 hexadecimal digits");
    }
    std::string expected(sha256);
    // Digests are compared as text with lower-case output, so "AB" has to become "ab" to match.
    std::transform(expected.begin(), expected.end(), expected.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::filesystem::path file = FileOf(url, version);
    AtomicFile::Content cached = AtomicFile::Read(file);
    if (cached.status == AtomicFile::Status::Ok) {
        // The stored bytes are hashed on every load, so a damaged file is fetched again instead of
        // being returned.
        if (Digest::Sha256Hex(cached.bytes) == expected) {
            return CachedDownload::Cached(std::move(cached.bytes));
        }
        Log::Warning("[DownloadCache] " + file.filename().string() + " has another digest; fetched again");
    }
    return CachedDownload::Fetch(url, file, std::move(expected));
}

// Version 12 with url "a" hashes "12 a", while version 1 with url "2 a" hashes "1 2 a".
std::filesystem::path DownloadCache::FileOf(const std::string& url, int version) {
    // The version's digits never hold the space, so no two pairs give the same text.
    return Folder() / Digest::Sha256Hex(std::to_string(version) + " " + url);
}

} // namespace engine
