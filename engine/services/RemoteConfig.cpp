#include "engine/services/RemoteConfig.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/routine/Routines.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/RemoteConfigCache.h"
#include "engine/services/ServiceSettings.h"

#include <optional>
#include <utility>

namespace engine {

namespace {
std::unique_ptr<RemoteConfig>& Installed() {
    static std::unique_ptr<RemoteConfig> service;
    return service;
}

// Done once the call is, or once its time is up.
struct CallOrDeadline {
    std::shared_ptr<ServiceCall> call;
    double deadline;
    bool IsDone() const { return call->IsDone() || Time::realtimeExact() + Time::kDueTolerance >= deadline; }
};
} // namespace

RemoteConfig& RemoteConfig::Current() {
    std::unique_ptr<RemoteConfig>& service = Installed();
    if (!service) {
        // The game's own server holds the document.
        service = std::make_unique<LocalRemoteConfig>(ServiceSettings::Current().serverAddress + "/config/remote");
    }
    return *service;
}

void RemoteConfig::Install(std::unique_ptr<RemoteConfig> service) {
    Installed() = std::move(service);
}

void RemoteConfig::Fetch(const Json& userAttributes, const Json& appAttributes) {
    Held();
    // Bound to the service: a fetch of a replaced service never reports.
    Routines::Run(Complete(RequestDocument(userAttributes, appAttributes)), 0.0f, Ref<Object>(this));
}

Routine RemoteConfig::Complete(std::shared_ptr<ServiceCall> call) {
    // A named local: GCC 12 frees an aggregate temporary of a co_await operand too early (ASan: use after free).
    const CallOrDeadline answered{call, Time::realtimeExact() + fetchTimeout_};
    // A completion never arrives inside Fetch itself, even when the answer is already there.
    co_await NextFrame{};
    co_await answered;
    const Origin origin = Accept(*call);
    if (handler_) {
        handler_(origin);
    }
}

RemoteConfig::Origin RemoteConfig::Accept(const ServiceCall& call) {
    if (!call.IsDone()) {
        Log::Warning("[RemoteConfig] The fetch got no answer in time");
    } else if (!call.Succeeded()) {
        Log::Warning("[RemoteConfig] The fetch failed: " + call.Error());
    } else {
        std::string error;
        if (std::optional<RemoteConfigDocument> document = RemoteConfigDocument::Parse(call.Result(), error)) {
            held_ = std::move(*document);
            hasConfiguration_ = true;
            RemoteConfigCache::Store(held_);
            return Origin::Remote;
        }
        Log::Warning("[RemoteConfig] The fetched configuration was refused: " + error);
    }
    return hasConfiguration_ ? Origin::Cached : Origin::Default;
}

const RemoteConfigDocument& RemoteConfig::Held() {
    if (!restored_) {
        restored_ = true;
        if (std::optional<RemoteConfigDocument> cached = RemoteConfigCache::Load()) {
            held_ = std::move(*cached);
            hasConfiguration_ = true;
        }
    }
    return held_;
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) {
    return Held().GetBool(key, defaultValue);
}

std::int32_t RemoteConfig::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Held().GetInt(key, defaultValue);
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) {
    return Held().GetFloat(key, defaultValue);
}

std::string RemoteConfig::GetString(std::string_view key, std::string_view defaultValue) {
    return Held().GetString(key, defaultValue);
}

bool RemoteConfig::HasKey(std::string_view key) {
    return Held().HasKey(key);
}

} // namespace engine
