/*
 * Holds the process's one cloud file service, creating the HTTP implementation from the current
 * settings on first use when none is installed.
 */
#include "engine/services/CloudFileService.h"

#include "engine/services/HttpCloudFileService.h"
#include "engine/services/ServiceSettings.h"

#include <utility>

namespace engine {

namespace {
std::unique_ptr<CloudFileService>& Installed() {
    static std::unique_ptr<CloudFileService> service;
    return service;
}
} // namespace

CloudFileService& CloudFileService::Current() {
    std::unique_ptr<CloudFileService>& service = Installed();
    if (!service) {
        const ServiceSettings& settings = ServiceSettings::Current();
        service = std::make_unique<HttpCloudFileService>(settings.serverAddress, settings.cloudApiKey);
    }
    return *service;
}

// The old service is destroyed here, which ends the life of references that Current() gave out
// before.
void CloudFileService::Install(std::unique_ptr<CloudFileService> service) {
    Installed() = std::move(service);
}

} // namespace engine
