/*
 * Stores and fetches cloud files through form posts to the game's server. Upload and Download
 * differ in path, fields and reply handler; PostWithSession does the work they share, which is
 * adding the credentials, sending, and returning a request that is settled when the reply comes.
 */
#include "engine/services/HttpCloudFileService.h"

#include "engine/services/AccountSession.h"
#include "engine/services/ServerReply.h"

namespace engine {

std::shared_ptr<ServiceRequest> HttpCloudFileService::PostWithSession(const std::string& path, HttpFields fields,
                                                                      SessionReplyHandler onReply) const {
    const std::string token = AccountSession::Token();
    auto request = std::make_shared<ServiceRequest>();
    if (token.empty()) {
        request->Fail(ServiceError::Of(ServiceError::NotAuthenticated, "not signed in"));
        return request;
    }
    fields.insert(fields.begin(), {{"sessionToken", token}, {"apiKey", apiKey_}});
    // The callbacks share ownership of the request and do not capture this, so the request can
    // still be settled after the caller has dropped it or the service is gone.
    ServerReply::Post(
        endpoint_ + path, fields, [request, onReply](const Json& reply) { onReply(reply, *request); },
        [request](const ServiceError& error) { request->Fail(error); });
    return request;
}

std::shared_ptr<ServiceRequest> HttpCloudFileService::Upload(const CloudFile& file, const std::string&,
                                                             const std::string&) {
    return PostWithSession("/cloud/upload", {{"name", file.Name()}, {"file", file.ToText()}},
                           [](const Json&, ServiceRequest& request) { request.Succeed(); });
}

std::shared_ptr<ServiceRequest> HttpCloudFileService::Download(std::shared_ptr<CloudFile> file, const std::string&,
                                                               const std::string&) {
    return PostWithSession(
        "/cloud/download", {{"name", file->Name()}}, [file](const Json& reply, ServiceRequest& request) {
            // The reply goes into the caller's own CloudFile, which the captured pointer keeps
            // alive until then. A reply that Load refuses fails the request even though the server
            // answered.
            if (file->Load(reply)) {
                request.Succeed();
            } else {
                request.Fail(ServiceError::Of(ServiceError::InvalidReply, "the cloud file is not a key-value file"));
            }
        });
}

} // namespace engine
