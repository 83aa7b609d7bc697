/*
 * Holds the process's one permission service and the scripted variant. Installed keeps the owning
 * pointer in a function-local static, which Current and Install share.
 */
#include "engine/services/PermissionService.h"

namespace engine {

namespace {
std::unique_ptr<PermissionService>& Installed() {
    static std::unique_ptr<PermissionService> service;
    return service;
}
} // namespace

PermissionService& PermissionService::Current() {
    std::unique_ptr<PermissionService>& service = Installed();
    if (!service) {
        service = std::make_unique<PermissionService>();
    }
    return *service;
}

// Destroys the previous service, so references obtained from Current must not be kept across this
// call. Installing null makes the next Current create the default.
void PermissionService::Install(std::unique_ptr<PermissionService> service) {
    Installed() = std::move(service);
}

void ScriptedPermissionService::AnswerRequests(const std::string& permission, bool grantOnRequest) {
    if (grantOnRequest) {
        grantedOnRequest_.insert(permission);
    } else {
        grantedOnRequest_.erase(permission);
    }
}

void ScriptedPermissionService::Request(const std::string& permission) {
    requests_.push_back(permission);
    // A refused request is recorded too, but does not withdraw an earlier grant.
    if (grantedOnRequest_.contains(permission)) {
        granted_.insert(permission);
    }
}

} // namespace engine
