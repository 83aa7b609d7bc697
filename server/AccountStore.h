// Accounts in the server's database. Only salted password digests are kept: a copy of the database
// lets no one sign in.
#pragma once

#include "server/Database.h"
#include "server/PasswordHasher.h"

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

    AccountStore(Database& database, PasswordHasher& hasher);

    // A new account for an unused e-mail address (compared by EmailAddress::Key); none when it is taken.
    std::optional<Account> Create(std::string_view email, std::string_view password);
    std::optional<Account> FindByEmail(std::string_view email);
    // The account when the password is its own; none otherwise, after the same work whether or not an
    // account has this address.
    std::optional<Account> SignIn(std::string_view email, std::string_view password);
    // Gives the account a new password; none when no account has this address. Call inside a database
    // write together with ending the account's sessions.
    std::optional<Account> SetPassword(std::string_view email, const PasswordHash& hash);

private:
    Database& database_;
    PasswordHasher& hasher_;
};

} // namespace server
