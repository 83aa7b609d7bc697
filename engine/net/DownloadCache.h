// Files fetched over HTTP and kept in the data folder's cache folder by address and version, so a second
// load of the same pair is read from disk. A file is kept only when its SHA-256 is the one given with it.
#pragma once

#include "engine/net/CachedDownload.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class DownloadCache {
public:
    static constexpr const char* kFolderName = "download-cache";

    // "download-cache" in the data folder.
    static std::filesystem::path Folder();
    // True when the cache folder exists or could be made now. It logs nothing: callers poll it every frame.
    static bool IsReady();
    // Removes every cached file; false (logged) when something could not be removed.
    static bool ClearCache();
    // Bytes free on the disk that holds the cache folder, and bytes its files take (0 when unknown).
    static std::uintmax_t FreeBytes();
    static std::uintmax_t UsedBytes();

    // The file at `url` as of `version`. Read from the cache when the pair is stored with content of
    // digest `sha256` (64 hexadecimal digits, either case); otherwise fetched with an HTTP GET and stored
    // when the reply is a 200 whose body has that digest. A digest that is not 64 hexadecimal digits
    // fails the load before anything is fetched.
    static std::shared_ptr<CachedDownload> Load(const std::string& url, int version, std::string_view sha256);

    // The cache file of a url and version: named by a digest of the pair, so no part of the address ever
    // becomes a path.
    static std::filesystem::path FileOf(const std::string& url, int version);
};

} // namespace engine
