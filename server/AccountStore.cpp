/*
 * Stores accounts in one table and checks passwords against it. Look-ups go by EmailAddress::Key,
 * while the address itself is kept as it was given. Each statement runs inside a Read or Write of
 * the database, and the slow hashing stays outside them: Create hashes before its write, SignIn
 * after its read, and SetPassword takes a finished hash. Salt, digest and iteration count belong
 * together and are written together.
 */
#include "server/AccountStore.h"

#include "server/EmailAddress.h"
#include "server/Secrets.h"

namespace server {

namespace {
// Eight random bytes become an id of 16 hex characters.
constexpr std::size_t kAccountIdBytes = 8;
} // namespace

AccountStore::AccountStore(Database& database, PasswordHasher& hasher) : database_(database), hasher_(hasher) {
    // Run on each start; IF NOT EXISTS leaves existing accounts alone. The iteration count is
    // stored per account, so a digest is checked with the count it was made with even if new ones
    // use another.
    database_.Write([&] {
        database_.Execute("CREATE TABLE IF NOT EXISTS accounts ("
                          " id TEXT PRIMARY KEY,"
                          " email TEXT NOT NULL,"
                          " email_key TEXT NOT NULL UNIQUE,"
                          " password_salt BLOB NOT NULL,"
                          " password_digest BLOB NOT NULL,"
                          " password_iterations INTEGER NOT NULL)");
    });
}

std::optional<AccountStore::Account> AccountStore::Create(std::string_view email, std::string_view password) {
    // Hashing is slow: done before the database is taken so other requests are not held up by it.
    const PasswordHash hash = hasher_.Make(password);
    const Account account{Secrets::Hex(Secrets::RandomBytes(kAccountIdBytes)), std::string(email)};
    bool created = false;
    database_.Write([&] {
        // The unique e-mail key decides a race of two registrations: the second inserts nothing.
        database_
            .Prepare("INSERT INTO accounts (id, email, email_key, password_salt, password_digest, password_iterations)"
                     " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (email_key) DO NOTHING")
            .Bind(1, account.id)
            .Bind(2, email)
            .Bind(3, EmailAddress::Key(email))
            .BindBlob(4, hash.salt)
            .BindBlob(5, hash.digest)
            .Bind(6, static_cast<std::int64_t>(hash.iterations))
            .Step();
        // changes() counts the rows of the latest INSERT, UPDATE or DELETE on the connection: 1
        // for a new account, 0 on a conflict. It must be asked within the same write, before
        // another statement can alter the count.
        Statement inserted = database_.Prepare("SELECT changes()");
        created = inserted.Step() && inserted.Int(0) == 1;
    });
    return created ? std::optional<Account>(account) : std::nullopt;
}

std::optional<AccountStore::Account> AccountStore::FindByEmail(std::string_view email) {
    std::optional<Account> account;
    database_.Read([&] {
        Statement found = database_.Prepare("SELECT id, email FROM accounts WHERE email_key = ?");
        if (found.Bind(1, EmailAddress::Key(email)).Step()) {
            account = Account{found.Text(0), found.Text(1)};
        }
    });
    return account;
}

std::optional<AccountStore::Account> AccountStore::SignIn(std::string_view email, std::string_view password) {
    std::optional<Account> account;
    PasswordHash hash;
    // Only the stored hash is fetched here. The comparison waits until the read is over, so that
    // hashing does not hold up the database.
    database_.Read([&] {
        Statement found = database_.Prepare("SELECT id, email, password_salt, password_digest, password_iterations"
                                            " FROM accounts WHERE email_key = ?");
        if (found.Bind(1, EmailAddress::Key(email)).Step()) {
            account = Account{found.Text(0), found.Text(1)};
            hash.salt = found.Blob(2);
            hash.digest = found.Blob(3);
            hash.iterations = static_cast<int>(found.Int(4));
        }
    });
    if (!account) {
        // The result is ignored; the call is made for the time it takes. Without it an unknown
        // address would be answered sooner than a wrong password, which would reveal who is
        // registered.
        hasher_.MatchNone(password);
        return std::nullopt;
    }
    return hasher_.Matches(hash, password) ? account : std::nullopt;
}

std::optional<AccountStore::Account> AccountStore::SetPassword(std::string_view email, const PasswordHash& hash) {
    std::optional<Account> account;
    database_.Write([&] {
        // Look-up and update share one write, so the account found is still the one updated.
        // FindByEmail starts a Read inside this Write, so the database has to allow such nesting.
        account = FindByEmail(email);
        if (account) {
            database_
                .Prepare("UPDATE accounts SET password_salt = ?, password_digest = ?, password_iterations = ?"
                         " WHERE id = ?")
                .BindBlob(1, hash.salt)
                .BindBlob(2, hash.digest)
                .Bind(3, static_cast<std::int64_t>(hash.iterations))
                .Bind(4, account->id)
                .Step();
        }
    });
    return account;
}

} // namespace server
