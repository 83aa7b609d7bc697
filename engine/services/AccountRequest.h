// An account request: on success the account's id and e-mail address (either may be empty where the
// operation gives none, as for a recovery e-mail).
#pragma once

#include "engine/services/ServiceRequest.h"

#include <string>

namespace engine {

class AccountRequest : public ServiceRequest {
public:
    const std::string& AccountId() const { return accountId_; }
    const std::string& Email() const { return email_; }

    using ServiceRequest::Succeed;
    void Succeed(std::string accountId, std::string email);

private:
    std::string accountId_;
    std::string email_;
};

} // namespace engine
