// One load of the download cache: a file read from the cache, or a transfer under way whose reply is
// checked against the expected digest and stored once it arrives. Routines wait for it with `co_await`.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class HttpRequest;

class CachedDownload {
public:
    // True once the file is at hand or the load failed. The first query after the transfer ends checks
    // and stores the reply, so every accessor sees the same settled outcome.
    bool IsDone() const;
    // 0 to 1 while the transfer runs (see HttpRequest::Progress); 1 once done.
    float Progress() const;
    // Why the load failed; empty while running and after success.
    const std::string& Error() const;
    // The file's bytes once done without error.
    const std::string& Content() const;
    // Whether the file came from the cache rather than the network.
    bool FromCache() const { return fromCache_; }

private:
    friend class DownloadCache;
    // Done at once: with the cached bytes, or failed with `error`.
    static std::shared_ptr<CachedDownload> Cached(std::string content);
    static std::shared_ptr<CachedDownload> Failed(std::string error);
    // A transfer whose reply is kept in `file` when its digest is `sha256` (lower-case hexadecimal).
    static std::shared_ptr<CachedDownload> Fetch(const std::string& url, std::filesystem::path file,
                                                 std::string sha256);
    CachedDownload() = default;
    // Checks and stores the reply once the transfer has ended; does nothing before or after.
    void Settle() const;

    // Dropping the load drops the transfer, which leaves the pool at once.
    mutable std::shared_ptr<HttpRequest> request_;
    std::filesystem::path file_;
    std::string sha256_;
    mutable std::string content_;
    mutable std::string error_;
    mutable bool done_ = false;
    bool fromCache_ = false;
};

} // namespace engine
