// The account service of the game's own server, over HTTP form posts. The session token the server
// issues is kept in AccountSession; nothing else of an account stays on the device.
#pragma once

#include "engine/services/AccountService.h"

#include <string>

namespace engine {

class HttpAccountService : public AccountService {
public:
    // `serverAddress`: "http://host:port" of the server; `titleId` accompanies every request.
    HttpAccountService(std::string serverAddress, std::string titleId)
        : serverAddress_(std::move(serverAddress)), titleId_(std::move(titleId)) {}

    bool IsSignedIn() const override;
    std::shared_ptr<AccountRequest> SignIn(const std::string& email, const std::string& password) override;
    std::shared_ptr<AccountRequest> Register(const std::string& email, const std::string& password) override;
    std::shared_ptr<AccountRequest> SendRecoveryEmail(const std::string& email) override;
    // Fails NotAuthenticated without asking when no session is kept; a session the server no longer
    // knows is forgotten.
    std::shared_ptr<AccountRequest> GetAccountInfo() override;
    std::shared_ptr<ServiceRequest> SignOut() override;

private:
    // Sign-in and registration: both keep the session they open.
    std::shared_ptr<AccountRequest> OpenSession(const std::string& path, const std::string& email,
                                                const std::string& password);

    std::string serverAddress_;
    std::string titleId_;
};

} // namespace engine
