// The account operations: register, sign in, account information, recovery e-mail and sign-out.
// Register and sign-in answer {"accountId", "sessionToken"}; information {"accountId", "email"}.
#pragma once

#include "server/AccountStore.h"
#include "server/MailOutbox.h"
#include "server/RouteGroup.h"

namespace server {

class AccountRoutes : public RouteGroup {
public:
    static constexpr std::size_t kMaxRequestBytes = 16 * 1024;
    static constexpr std::size_t kMinPasswordLength = 6;
    static constexpr std::size_t kMaxPasswordLength = 100;

    AccountRoutes(AccountStore& accounts, MailOutbox& outbox) : accounts_(accounts), outbox_(outbox) {}

    void Mount(httplib::Server& http) override;

private:
    void Register(const FormFields& form, httplib::Response& response);
    void SignIn(const FormFields& form, httplib::Response& response);
    void SendRecoveryEmail(const FormFields& form, httplib::Response& response);
    void Info(const FormFields& form, httplib::Response& response);
    void SignOut(const FormFields& form, httplib::Response& response);
    void ReplyWithSession(const AccountStore::Account& account, httplib::Response& response);

    AccountStore& accounts_;
    MailOutbox& outbox_;
};

} // namespace server
