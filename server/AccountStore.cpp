#include "server/AccountStore.h"

#include "server/EmailAddress.h"
#include "server/PasswordHash.h"
#include "server/Secrets.h"

namespace server {

namespace {
constexpr std::size_t kAccountIdBytes = 8;
constexpr std::size_t kTokenBytes = 32;

AccountStore::Account AccountFrom(const Statement& row) {
    return {row.Text(0), row.Text(1)};
}
} // namespace

AccountStore::AccountStore(Database& database, int passwordIterations)
    : database_(database), passwordIterations_(passwordIterations) {
    auto lock = database_.Lock();
    database_.Execute("CREATE TABLE IF NOT EXISTS accounts ("
                      " id TEXT PRIMARY KEY,"
                      " email TEXT NOT NULL,"
                      " email_key TEXT NOT NULL UNIQUE,"
                      " password_salt BLOB NOT NULL,"
                      " password_digest BLOB NOT NULL,"
                      " password_iterations INTEGER NOT NULL)");
    database_.Execute("CREATE TABLE IF NOT EXISTS sessions ("
                      " token_digest BLOB PRIMARY KEY,"
                      " account_id TEXT NOT NULL REFERENCES accounts(id))");
}

std::optional<AccountStore::Account> AccountStore::Create(std::string_view email, std::string_view password) {
    // Hashing is slow: done before taking the lock so other requests are not held up by it.
    const PasswordHash hash = PasswordHash::Make(password, passwordIterations_);
    const Account account{Secrets::Hex(Secrets::RandomBytes(kAccountIdBytes)), std::string(email)};
    auto lock = database_.Lock();
    Statement taken = database_.Prepare("SELECT 1 FROM accounts WHERE email_key = ?");
    if (taken.Bind(1, EmailAddress::Key(email)).Step()) {
        return std::nullopt;
    }
    database_
        .Prepare("INSERT INTO accounts (id, email, email_key, password_salt, password_digest, password_iterations)"
                 " VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(1, account.id)
        .Bind(2, email)
        .Bind(3, EmailAddress::Key(email))
        .BindBlob(4, hash.salt)
        .BindBlob(5, hash.digest)
        .Bind(6, static_cast<std::int64_t>(hash.iterations))
        .Step();
    return account;
}

std::optional<AccountStore::Account> AccountStore::FindByEmail(std::string_view email) {
    auto lock = database_.Lock();
    Statement found = database_.Prepare("SELECT id, email FROM accounts WHERE email_key = ?");
    if (!found.Bind(1, EmailAddress::Key(email)).Step()) {
        return std::nullopt;
    }
    return AccountFrom(found);
}

bool AccountStore::PasswordMatches(const Account& account, std::string_view password) {
    PasswordHash hash;
    {
        auto lock = database_.Lock();
        Statement row =
            database_.Prepare("SELECT password_salt, password_digest, password_iterations FROM accounts WHERE id = ?");
        if (!row.Bind(1, account.id).Step()) {
            return false;
        }
        hash.salt = row.Blob(0);
        hash.digest = row.Blob(1);
        hash.iterations = static_cast<int>(row.Int(2));
    }
    return hash.Matches(password);
}

std::string AccountStore::OpenSession(const Account& account) {
    const std::string token = Secrets::Hex(Secrets::RandomBytes(kTokenBytes));
    auto lock = database_.Lock();
    database_.Prepare("INSERT INTO sessions (token_digest, account_id) VALUES (?, ?)")
        .BindBlob(1, Secrets::Sha256(token))
        .Bind(2, account.id)
        .Step();
    return token;
}

std::optional<AccountStore::Account> AccountStore::AccountOfSession(std::string_view token) {
    if (token.empty()) {
        return std::nullopt;
    }
    auto lock = database_.Lock();
    // Looked up by the token's digest, so the lookup time tells nothing about stored tokens.
    Statement found = database_.Prepare("SELECT accounts.id, accounts.email FROM sessions"
                                        " JOIN accounts ON accounts.id = sessions.account_id"
                                        " WHERE sessions.token_digest = ?");
    if (!found.BindBlob(1, Secrets::Sha256(token)).Step()) {
        return std::nullopt;
    }
    return AccountFrom(found);
}

void AccountStore::CloseSession(std::string_view token) {
    auto lock = database_.Lock();
    database_.Prepare("DELETE FROM sessions WHERE token_digest = ?").BindBlob(1, Secrets::Sha256(token)).Step();
}

} // namespace server
