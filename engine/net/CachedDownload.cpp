/*
 * Creates loads that are either finished from the start or waiting on an HttpRequest. No callback
 * announces the end of a transfer: IsDone, Error and Content each call Settle, and the first of
 * them to run after the end does the digest check and the disk write on the caller's thread. That
 * is why the settled fields are mutable.
 */
#include "engine/net/CachedDownload.h"

#include "engine/codec/Digest.h"
#include "engine/log/Log.h"
#include "engine/net/DownloadCache.h"
#include "engine/net/HttpRequest.h"
#include "engine/storage/AtomicFile.h"

#include <system_error>
#include <utility>

namespace engine {

std::shared_ptr<CachedDownload> CachedDownload::Cached(std::string content) {
    std::shared_ptr<CachedDownload> load(new CachedDownload());
    load->content_ = std::move(content);
    load->done_ = true;
    load->fromCache_ = true;
    return load;
}

std::shared_ptr<CachedDownload> CachedDownload::Failed(std::string error) {
    std::shared_ptr<CachedDownload> load(new CachedDownload());
    load->error_ = std::move(error);
    load->done_ = true;
    Log::Warning("[DownloadCache] " + load->error_);
    return load;
}

std::shared_ptr<CachedDownload> CachedDownload::Fetch(const std::string& url, std::filesystem::path file,
                                                      std::string sha256) {
    std::shared_ptr<CachedDownload> load(new CachedDownload());
    load->request_ = HttpRequest::Get(url);
    load->file_ = std::move(file);
    load->sha256_ = std::move(sha256);
    return load;
}

bool CachedDownload::IsDone() const {
    Settle();
    return done_;
}

float CachedDownload::Progress() const {
    // Does not settle anything; it needs only the request's own figure, and a load without a
    // request is complete.
    return request_ ? request_->Progress() : 1.0f;
}

const std::string& CachedDownload::Error() const {
    Settle();
    return error_;
}

const std::string& CachedDownload::Content() const {
    Settle();
    return content_;
}

void CachedDownload::Settle() const {
    if (done_ || !request_ || !request_->IsDone()) {
        return;
    }
    // The local owner keeps the request alive through the checks below and releases it, reply body
    // included, on return.
    const std::shared_ptr<HttpRequest> request = std::exchange(request_, nullptr);
    done_ = true;
    if (!request->Succeeded()) {
        error_ = request->Error();
    } else if (request->StatusCode() != 200) {
        // Only 200 is accepted, so a 204 or 301 is a failure even though the transfer itself
        // worked.
        error_ = "the server answered with status " + std::to_string(request->StatusCode());
    } else if (const std::string digest = Digest::Sha256Hex(request->Text()); digest != sha256_) {
        error_ = "the file's SHA-256 is " + digest + ", not the expected " + sha256_ + "; it is not kept";
    } else {
        content_ = request->Text();
        // The bytes are right even when the disk refuses them: the load succeeds, only uncached.
        std::error_code folderError;
        // The error code is there to stop an exception; the write's result decides whether a
        // warning is logged.
        std::filesystem::create_directories(file_.parent_path(), folderError);
        if (!AtomicFile::Write(file_, content_)) {
            Log::Warning("[DownloadCache] " + file_.filename().string() + " could not be kept");
        }
        return;
    }
    Log::Warning("[DownloadCache] " + error_);
}

} // namespace engine
