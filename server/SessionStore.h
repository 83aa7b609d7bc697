// The sign-in sessions of accounts. Only the digest of a session token is kept, with the time the
// session was opened and last used. A session unused for longer than the rules allow has ended, an
// account keeps at most a few (signing in past that ends the one unused longest), and all of an
// account's sessions end together on "sign out everywhere" and on a password change.
#pragma once

#include "server/AccountStore.h"
#include "server/Database.h"
#include "server/ServerOptions.h"

#include <optional>
#include <string>
#include <string_view>

namespace server {

class SessionStore {
public:
    SessionStore(Database& database, const SessionRules& rules);

    // A new random session token for the account; the caller hands it to the client, the store keeps
    // only its digest.
    std::string Open(const AccountStore::Account& account);
    // The account a token signs in (its use is noted); none for an unknown, closed or ended session.
    std::optional<AccountStore::Account> AccountOf(std::string_view token);
    void Close(std::string_view token);
    void CloseAll(std::string_view accountId);

private:
    Database& database_;
    const SessionRules rules_;
};

} // namespace server
