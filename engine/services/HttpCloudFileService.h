// The cloud file storage of the game's own server, over HTTP form posts. Every request carries the
// signed-in account's session token (AccountSession); without one it fails NotAuthenticated at once.
#pragma once

#include "engine/codec/Json.h"
#include "engine/net/HttpRequest.h"
#include "engine/services/CloudFileService.h"

#include <functional>
#include <memory>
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
    using SessionReplyHandler = std::function<void(const Json& reply, ServiceRequest& request)>;

    // Posts `fields` after the session token and the API key to `path` of the endpoint; the reply object
    // goes to `onReply` with the request it settles, an error fails the request. Without a session the
    // request fails NotAuthenticated at once and nothing is sent.
    std::shared_ptr<ServiceRequest> PostWithSession(const std::string& path, HttpFields fields,
                                                    SessionReplyHandler onReply) const;

    std::string endpoint_;
    std::string apiKey_;
};

} // namespace engine
