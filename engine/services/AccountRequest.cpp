/*
 * Completes an account request, storing the id and e-mail only if Complete() returns true.
 */
#include "engine/services/AccountRequest.h"

#include <utility>

namespace engine {

void AccountRequest::Succeed(std::string accountId, std::string email) {
    if (Complete()) {
        accountId_ = std::move(accountId);
        email_ = std::move(email);
    }
}

} // namespace engine
