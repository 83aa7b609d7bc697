// Accounts and their sign-in sessions in the server's database. Only salted password digests and the
// digests of session tokens are kept: a copy of the database lets no one sign in.
#pragma once

#include "server/Database.h"

#include <optional>
#include <string>
#include <string_view>

namespace server {

class AccountStore {
public:
    struct Account {
        std::string id;
        std::string email; // as registered
    };

    AccountStore(Database& database, int passwordIterations);

    // A new account for an unused e-mail address (compared by EmailAddress::Key); none when it is taken.
    std::optional<Account> Create(std::string_view email, std::string_view password);
    std::optional<Account> FindByEmail(std::string_view email);
    bool PasswordMatches(const Account& account, std::string_view password);

    // A new random session token for the account; the caller hands it to the client, the store keeps
    // only its digest.
    std::string OpenSession(const Account& account);
    // The account a token signs in; none for an unknown or closed session.
    std::optional<Account> AccountOfSession(std::string_view token);
    void CloseSession(std::string_view token);

private:
    Database& database_;
    int passwordIterations_;
};

} // namespace server
