#include "engine/services/HttpCloudFileService.h"

#include "engine/services/AccountSession.h"
#include "engine/services/ServerReply.h"

namespace engine {

std::shared_ptr<ServiceRequest> HttpCloudFileService::WithoutSession(const std::string& token) {
    if (!token.empty()) {
        return nullptr;
    }
    auto request = std::make_shared<ServiceRequest>();
    request->Fail(ServiceError::Of(ServiceError::NotAuthenticated, "not signed in"));
    return request;
}

std::shared_ptr<ServiceRequest> HttpCloudFileService::Upload(const CloudFile& file, const std::string&,
                                                             const std::string&) {
    const std::string token = AccountSession::Token();
    if (std::shared_ptr<ServiceRequest> refused = WithoutSession(token)) {
        return refused;
    }
    auto request = std::make_shared<ServiceRequest>();
    ServerReply::Post(
        endpoint_ + "/cloud/upload",
        {{"sessionToken", token}, {"apiKey", apiKey_}, {"name", file.Name()}, {"file", file.ToText()}},
        [request](const Json&) { request->Succeed(); }, [request](const ServiceError& error) { request->Fail(error); });
    return request;
}

std::shared_ptr<ServiceRequest> HttpCloudFileService::Download(std::shared_ptr<CloudFile> file, const std::string&,
                                                               const std::string&) {
    const std::string token = AccountSession::Token();
    if (std::shared_ptr<ServiceRequest> refused = WithoutSession(token)) {
        return refused;
    }
    auto request = std::make_shared<ServiceRequest>();
    ServerReply::Post(
        endpoint_ + "/cloud/download", {{"sessionToken", token}, {"apiKey", apiKey_}, {"name", file->Name()}},
        [request, file](const Json& reply) {
            if (file->Load(reply)) {
                request->Succeed();
            } else {
                request->Fail(ServiceError::Of(ServiceError::InvalidReply, "the cloud file is not a key-value file"));
            }
        },
        [request](const ServiceError& error) { request->Fail(error); });
    return request;
}

} // namespace engine
