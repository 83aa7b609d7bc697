// The e-mail account service the cloud saves need: register, sign in with e-mail and password, account
// information, recovery e-mail, sign-out. Requests answer on a later frame. Main thread only.
#pragma once

#include "engine/services/AccountRequest.h"

#include <memory>
#include <string>

namespace engine {

class AccountService {
public:
    virtual ~AccountService() = default;

    // The process's service; an HttpAccountService at ServiceSettings' address until one is installed.
    static AccountService& Current();
    // Replaces the process's service (null: back to the default on next use).
    static void Install(std::unique_ptr<AccountService> service);

    // Whether this device holds a signed-in session.
    virtual bool IsSignedIn() const = 0;
    // Success gives the account id and the e-mail as typed, and signs the device in.
    virtual std::shared_ptr<AccountRequest> SignIn(const std::string& email, const std::string& password) = 0;
    // A new account, signed in on success; gives its id and the e-mail as typed.
    virtual std::shared_ptr<AccountRequest> Register(const std::string& email, const std::string& password) = 0;
    virtual std::shared_ptr<AccountRequest> SendRecoveryEmail(const std::string& email) = 0;
    // The signed-in account's id and its e-mail address.
    virtual std::shared_ptr<AccountRequest> GetAccountInfo() = 0;
    // Ends the device's session at once; the request tells when the service has closed it too.
    virtual std::shared_ptr<ServiceRequest> SignOut() = 0;
};

} // namespace engine
