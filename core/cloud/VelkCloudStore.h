// The cloud save store: one persistent component that sends a save payload up to, or fetches it down
// from, the cloud file storage, and reports each request's outcome from its per-frame step.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/CloudFile.h"
#include "engine/services/ServiceRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class VelkCloudStore : public engine::Behaviour<VelkCloudStore> {
public:
    enum class STATUS { IDLE = 0, UPLOADING = 1, DOWNLOADING = 2, ERROR = 3 };

    using UploadFinishedDelegate = std::function<void(bool success, std::int64_t errorCode)>;
    using DownloadFinishedDelegate =
        std::function<void(bool success, std::int64_t errorCode, std::shared_ptr<engine::CloudFile> downloadedFile)>;

    // The key of the payload in the cloud file.
    static constexpr const char* kDataKey = "data";
    // When the uploaded save was stored on its device (seconds since 1970, in decimal), so that another
    // device can tell which game is newer; absent when unknown.
    static constexpr const char* kSavedAtKey = "saved";

    // The first store that started; later ones stay inert. Reads as none once its object is gone.
    static engine::Ref<VelkCloudStore> singleton;

    STATUS status = STATUS::IDLE;
    // The file of the latest download, kept until the next download.
    std::shared_ptr<engine::CloudFile> lastDownloadedFile;
    UploadFinishedDelegate onUploadFinished;
    DownloadFinishedDelegate onDownloadFinished;

    // One request at a time: a new one replaces the callback and the status of the one in flight. The
    // callback runs once, from a later per-frame step. The requests go to the process's cloud file
    // service (engine::CloudFileService::Current), which is made once from the service settings'
    // endpoint and API key.
    void Upload(const std::string& user, const std::string& password, const std::string& data,
                UploadFinishedDelegate uploadDelegate, std::optional<std::int64_t> savedAt = std::nullopt);
    void Download(const std::string& user, const std::string& password, DownloadFinishedDelegate downloadDelegate);

    // "save-" + user + ".es3".
    static std::string FileNameFor(const std::string& user);

    void Start() override;
    void Update() override;

private:
    // False while the request runs; otherwise the status is settled and `errorCode` set (0 on success).
    bool Settle(bool& success, std::int64_t& errorCode);

    std::shared_ptr<engine::ServiceRequest> request_;
};
