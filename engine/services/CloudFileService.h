// The cloud file storage: one key-value file per signed-in account, uploaded and downloaded
// asynchronously. Requests answer on a later frame. Main thread only.
#pragma once

#include "engine/services/CloudFile.h"
#include "engine/services/ServiceRequest.h"

#include <memory>
#include <string>

namespace engine {

class CloudFileService {
public:
    virtual ~CloudFileService() = default;

    // The process's service; an HttpCloudFileService made from ServiceSettings until one is installed.
    static CloudFileService& Current();
    // Replaces the process's service (null: back to the default on next use).
    static void Install(std::unique_ptr<CloudFileService> service);

    // `user` and `password` are what the cloud store passes with each request; the game's server does
    // not rely on them (the signed-in session decides whose file it is).
    virtual std::shared_ptr<ServiceRequest> Upload(const CloudFile& file, const std::string& user,
                                                   const std::string& password) = 0;
    // On success `file` holds the cloud copy's entries; an account without a cloud file fails with
    // ServiceError::FileNotFound (3).
    virtual std::shared_ptr<ServiceRequest> Download(std::shared_ptr<CloudFile> file, const std::string& user,
                                                     const std::string& password) = 0;
};

} // namespace engine
