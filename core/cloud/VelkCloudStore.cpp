/*
 * Carries out cloud uploads and downloads one at a time, as a small state machine. Upload and
 * Download store the callback, set the status and start a request; Update then polls that request
 * through Settle and reports the outcome once. The status selects which callback runs, so it has
 * to be set together with the request.
 */
#include "core/cloud/VelkCloudStore.h"

#include "engine/core/GameObject.h"
#include "engine/services/CloudFileService.h"

#include <utility>

engine::Ref<VelkCloudStore> VelkCloudStore::singleton;

std::string VelkCloudStore::FileNameFor(const std::string& user) {
    return "save-" + user + ".es3";
}

void VelkCloudStore::Start() {
    // Returning here also skips DontDestroyOnLoad, so a surplus store isn't kept across scene
    // changes.
    if (singleton) {
        return;
    }
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    status = STATUS::IDLE;
    singleton = engine::Ref<VelkCloudStore>(this);
}

void VelkCloudStore::Upload(const std::string& user, const std::string& password, const std::string& data,
                            UploadFinishedDelegate uploadDelegate, std::optional<std::int64_t> savedAt) {
    onUploadFinished = std::move(uploadDelegate);
    status = STATUS::UPLOADING;
    engine::CloudFile file(FileNameFor(user));
    // Emptied first so that the file holds just the keys set below, with no old time left when
    // `savedAt` is absent.
    file.Clear();
    file.SetString(kDataKey, data);
    if (savedAt) {
        file.SetString(kSavedAtKey, std::to_string(*savedAt));
    }
    request_ = engine::CloudFileService::Current().Upload(file, user, password);
}

void VelkCloudStore::Download(const std::string& user, const std::string& password,
                              DownloadFinishedDelegate downloadDelegate) {
    onDownloadFinished = std::move(downloadDelegate);
    status = STATUS::DOWNLOADING;
    // Whoever still holds the previous file sees it emptied.
    if (lastDownloadedFile) {
        lastDownloadedFile->Clear();
    }
    // A new object each time, shared with the service that fills it and later passed to the
    // callback.
    lastDownloadedFile = std::make_shared<engine::CloudFile>(FileNameFor(user));
    request_ = engine::CloudFileService::Current().Download(lastDownloadedFile, user, password);
}

bool VelkCloudStore::Settle(bool& success, std::int64_t& errorCode) {
    if (!request_ || (!request_->IsDone() && !request_->HasError())) {
        return false;
    }
    success = !request_->HasError();
    errorCode = success ? 0 : request_->Error().code;
    // ERROR matches neither branch of Update, so a failed request is reported once and the store
    // then rests until the next call.
    status = success ? STATUS::IDLE : STATUS::ERROR;
    // Released before Update runs the callback; clearing it afterwards would drop a request the
    // callback had just started.
    request_ = nullptr;
    return true;
}

// The callback is taken out before it runs, so a callback that starts the next request keeps its own.
void VelkCloudStore::Update() {
    bool success = false;
    std::int64_t errorCode = 0;
    if (status == STATUS::UPLOADING && Settle(success, errorCode)) {
        if (UploadFinishedDelegate finished = std::exchange(onUploadFinished, nullptr)) {
            finished(success, errorCode);
        }
    } else if (status == STATUS::DOWNLOADING && Settle(success, errorCode)) {
        if (DownloadFinishedDelegate finished = std::exchange(onDownloadFinished, nullptr)) {
            finished(success, errorCode, lastDownloadedFile);
        }
    }
}
