// The account operations: register, sign in, account information, recovery e-mail, sign-out and sign-out
// everywhere. Register and sign-in answer {"accountId", "sessionToken"}; information {"accountId", "email"}.
// Sign-in and recovery answer alike whether or not an account has the address, and are limited per
// account and per client address (429 TooManyAttempts with Retry-After).
#pragma once

#include "server/AccountStore.h"
#include "server/AttemptLimiter.h"
#include "server/MailOutbox.h"
#include "server/RouteGroup.h"
#include "server/SessionStore.h"

namespace server {

class AccountRoutes : public RouteGroup {
public:
    static constexpr std::size_t kMaxRequestBytes = 16 * 1024;
    // Counted in characters (code points of valid UTF-8).
    static constexpr std::size_t kMinPasswordLength = 6;
    static constexpr std::size_t kMaxPasswordLength = 100;

    AccountRoutes(FormReader& forms, AccountStore& accounts, SessionStore& sessions, AttemptLimiter& attempts,
                  MailOutbox& outbox)
        : RouteGroup(forms), accounts_(accounts), sessions_(sessions), attempts_(attempts), outbox_(outbox) {}

    void Mount(httplib::Server& http) override;

    static bool IsValidPassword(std::string_view password);

private:
    using Request = httplib::Request;
    using Response = httplib::Response;

    void Register(const Request& request, const FormFields& form, Response& response);
    void SignIn(const Request& request, const FormFields& form, Response& response);
    void SendRecoveryEmail(const Request& request, const FormFields& form, Response& response);
    void Info(const Request& request, const FormFields& form, Response& response);
    void SignOut(const Request& request, const FormFields& form, Response& response);
    void SignOutEverywhere(const Request& request, const FormFields& form, Response& response);
    void ReplyWithSession(const AccountStore::Account& account, Response& response);
    // False after answering TooManyAttempts when attempts for this e-mail or from this address must wait.
    bool MayAttempt(std::string_view email, const Request& request, Response& response);

    AccountStore& accounts_;
    SessionStore& sessions_;
    AttemptLimiter& attempts_;
    MailOutbox& outbox_;
};

} // namespace server
