// Remote configuration that works on one machine: the document comes from an HTTP address (the game's own
// server, a loopback test server) or, without one, from a file in the data folder. Sign-in always succeeds.
#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/services/RemoteConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class LocalRemoteConfig : public RemoteConfig {
public:
    // The document file in the data folder, read when no address is given.
    static constexpr std::string_view kDocumentFile = "remote-config.json";

    // `url`: where to GET the document, with the environment added as the query value "environment";
    // empty: read kDocumentFile.
    explicit LocalRemoteConfig(std::string url = {}) : url_(std::move(url)) {}

    std::shared_ptr<ServiceCall> InitializeServices(const std::string& environmentName) override;
    bool IsSignedIn() const override { return signedIn_; }
    std::shared_ptr<ServiceCall> SignInAnonymously() override;

protected:
    // The local document is the same for every user and application: the attributes are not sent.
    std::shared_ptr<ServiceCall> RequestDocument(const Json& userAttributes, const Json& appAttributes) override;

private:
    std::shared_ptr<ServiceCall> ReadDocumentFile() const;
    std::shared_ptr<ServiceCall> Download() const;
    static Routine Forward(std::shared_ptr<HttpRequest> request, std::shared_ptr<ServiceCall> call);

    std::string url_;
    bool signedIn_ = false;
};

} // namespace engine
