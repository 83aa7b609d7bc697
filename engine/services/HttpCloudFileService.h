// The cloud file storage of the game's own server, over HTTP form posts. Every request carries the
// signed-in account's session token (AccountSession); without one it fails NotAuthenticated at once.
#pragma once

#include "engine/services/CloudFileService.h"

#include <string>

namespace engine {

class HttpCloudFileService : public CloudFileService {
public:
    // `endpoint`: "http://host:port" of the server.
    HttpCloudFileService(std::string endpoint, std::string apiKey)
        : endpoint_(std::move(endpoint)), apiKey_(std::move(apiKey)) {}

    // The session stands in for user and password, which are not sent.
    std::shared_ptr<ServiceRequest> Upload(const CloudFile& file, const std::string& user,
                                           const std::string& password) override;
    std::shared_ptr<ServiceRequest> Download(std::shared_ptr<CloudFile> file, const std::string& user,
                                             const std::string& password) override;

private:
    // A request that already failed for want of a session, or none when there is one.
    static std::shared_ptr<ServiceRequest> WithoutSession(const std::string& token);

    std::string endpoint_;
    std::string apiKey_;
};

} // namespace engine
