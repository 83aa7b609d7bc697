// The remote-configuration service with anonymous sign-in: values by key that operators change on a
// server, fetched on request, kept on the device and read with typed lookups.
#pragma once

#include "engine/codec/Json.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/services/RemoteConfigDocument.h"
#include "engine/services/ServiceCall.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Until a fetch of this run completes, lookups answer from the configuration the last fresh fetch of an
// earlier run left on the device (restored on first use), or with the caller's default. A fetch that fails,
// takes longer than the fetch time-out or brings a document that is not a JSON object changes nothing
// and completes as Cached (or Default when there is no configuration at all). Main thread only.
class RemoteConfig : public Object {
public:
    // Values as the completion handler receives them.
    enum class Origin { Default = 0, Cached = 1, Remote = 2 };
    using FetchCompletedHandler = std::function<void(Origin)>;

    static constexpr float kDefaultFetchTimeoutSeconds = 10.0f;

    // The process's service; a LocalRemoteConfig reading the data folder until one is installed.
    static RemoteConfig& Current();
    // Replaces the process's service (null: back to the default on next use). Fetches of the replaced
    // service that are still pending never complete.
    static void Install(std::unique_ptr<RemoteConfig> service);

    void SetEnvironment(std::string environment) { environment_ = std::move(environment); }
    const std::string& environment() const { return environment_; }
    void SetFetchCompletedHandler(FetchCompletedHandler handler) { handler_ = std::move(handler); }
    // Issues a fetch and returns at once; the handler gets its origin on a later frame.
    void Fetch(const Json& userAttributes, const Json& appAttributes);
    // Real-time seconds a fetch may take before it counts as failed.
    void SetFetchTimeout(float seconds) { fetchTimeout_ = seconds; }
    float fetchTimeout() const { return fetchTimeout_; }

    // Lookups in the configuration held now (see RemoteConfigDocument for the conversions).
    bool GetBool(std::string_view key, bool defaultValue);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    float GetFloat(std::string_view key, float defaultValue);
    std::string GetString(std::string_view key, std::string_view defaultValue);
    bool HasKey(std::string_view key);

    // Online services and anonymous sign-in; the calls may fail or never answer.
    virtual std::shared_ptr<ServiceCall> InitializeServices(const std::string& environmentName) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual std::shared_ptr<ServiceCall> SignInAnonymously() = 0;

protected:
    // Asks the transport for the configuration document: the text of a JSON object.
    virtual std::shared_ptr<ServiceCall> RequestDocument(const Json& userAttributes, const Json& appAttributes) = 0;

private:
    // The configuration held now; the first use in a run restores the device's cache.
    const RemoteConfigDocument& Held();
    Routine Complete(std::shared_ptr<ServiceCall> call);
    // Takes a fresh document when the call brought a valid one, and tells the fetch's origin.
    Origin Accept(const ServiceCall& call);

    std::string environment_;
    FetchCompletedHandler handler_;
    float fetchTimeout_ = kDefaultFetchTimeoutSeconds;
    RemoteConfigDocument held_;
    bool restored_ = false;
    bool hasConfiguration_ = false;
};

} // namespace engine
