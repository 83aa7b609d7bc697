// Runtime permissions of the system: whether the user has granted one, and the system's request for it.
// This platform guards nothing, so its own service answers yes to every question.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class PermissionService {
public:
    virtual ~PermissionService() = default;

    // The process's service; one that grants everything until one is installed.
    static PermissionService& Current();
    static void Install(std::unique_ptr<PermissionService> service);

    virtual bool Has(const std::string&) const { return true; }
    // Shows the system's question; the answer shows in later calls of Has.
    virtual void Request(const std::string&) {}
};

// For tests: grants only what the script grants, answers each request as scripted and records it.
class ScriptedPermissionService : public PermissionService {
public:
    void Grant(const std::string& permission) { granted_.insert(permission); }
    // A request for `permission` is granted when `grantOnRequest`, refused otherwise (the default).
    void AnswerRequests(const std::string& permission, bool grantOnRequest);

    bool Has(const std::string& permission) const override { return granted_.contains(permission); }
    void Request(const std::string& permission) override;
    const std::vector<std::string>& Requests() const { return requests_; }

private:
    std::set<std::string> granted_;
    std::set<std::string> grantedOnRequest_;
    std::vector<std::string> requests_;
};

} // namespace engine
