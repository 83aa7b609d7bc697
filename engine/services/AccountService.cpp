/*
 * Holds the process's one account service, creating the HTTP implementation on first use when none
 * is installed.
 */
#include "engine/services/AccountService.h"

#include "engine/services/HttpAccountService.h"
#include "engine/services/ServiceSettings.h"

#include <utility>

namespace engine {

namespace {
std::unique_ptr<AccountService>& Installed() {
    static std::unique_ptr<AccountService> service;
    return service;
}
} // namespace

AccountService& AccountService::Current() {
    std::unique_ptr<AccountService>& service = Installed();
    if (!service) {
        const ServiceSettings& settings = ServiceSettings::Current();
        service = std::make_unique<HttpAccountService>(settings.serverAddress, settings.titleId);
    }
    return *service;
}

// Destroys the previous service, so a reference taken earlier from Current() must not be used
// afterwards.
void AccountService::Install(std::unique_ptr<AccountService> service) {
    Installed() = std::move(service);
}

} // namespace engine
