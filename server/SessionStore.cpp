/*
 * Issues random sign-in tokens and resolves them back to accounts through rows of the sessions
 * table. Open stores the digest of a fresh token, and AccountOf and Close hash the token they are
 * given to find that row again. Idle sessions are not ended by a timer: Open deletes the account's
 * stale rows, and AccountOf deletes a stale one when its token turns up. Times are Unix seconds,
 * and the constructor brings the table up to date before the other methods use it.
 */
#include "server/SessionStore.h"

#include "server/Secrets.h"
#include "server/UnixSeconds.h"

#include <chrono>

namespace server {

namespace {
constexpr std::size_t kTokenBytes = 32;
// Last use is noted at most this often, so that reading with a session seldom writes.
constexpr std::int64_t kLastUseStepSeconds = 60;

} // namespace

SessionStore::SessionStore(Database& database, const SessionRules& rules) : database_(database), rules_(rules) {
    database_.Write([&] {
        database_.Execute("CREATE TABLE IF NOT EXISTS sessions ("
                          " token_digest BLOB PRIMARY KEY,"
                          " account_id TEXT NOT NULL REFERENCES accounts(id),"
                          " created_at INTEGER NOT NULL,"
                          " last_used_at INTEGER NOT NULL)");
        // Sessions stored before their times were kept count as opened and used now.
        if (!database_.HasColumn("sessions", "last_used_at")) {
            // SQLite wants a non-null default for a NOT NULL column added to a table. The 0 must
            // not stay, since a session last used at 0 would count as long idle.
            database_.Execute("ALTER TABLE sessions ADD COLUMN created_at INTEGER NOT NULL DEFAULT 0");
            database_.Execute("ALTER TABLE sessions ADD COLUMN last_used_at INTEGER NOT NULL DEFAULT 0");
            database_.Prepare("UPDATE sessions SET created_at = ?1, last_used_at = ?1").Bind(1, UnixSeconds()).Step();
        }
        // Must come after the columns are added, because the index names last_used_at.
        database_.Execute("CREATE INDEX IF NOT EXISTS sessions_of_account ON sessions (account_id, last_used_at)");
    });
}

std::string SessionStore::Open(const AccountStore::Account& account) {
    // 32 random bytes become 64 hex characters; the digest is taken over that text, not over the
    // raw bytes.
    const std::string token = Secrets::Hex(Secrets::RandomBytes(kTokenBytes));
    const std::int64_t now = UnixSeconds();
    database_.Write([&] {
        // With a 30-day limit this removes the account's rows last used more than 2592000 seconds
        // ago. A session exactly at the limit stays, as it does in AccountOf.
        database_.Prepare("DELETE FROM sessions WHERE account_id = ? AND last_used_at < ?")
            .Bind(1, account.id)
            .Bind(2, now - rules_.maxIdle.count())
            .Step();
        database_
            .Prepare("INSERT INTO sessions (token_digest, account_id, created_at, last_used_at) VALUES (?, ?, ?, ?)")
            .BindBlob(1, Secrets::Sha256(token))
            .Bind(2, account.id)
            .Bind(3, now)
            .Bind(4, now)
            .Step();
        // Beyond the cap, the sessions unused longest end (ties: the older one).
        database_
            .Prepare("DELETE FROM sessions WHERE account_id = ?1 AND rowid NOT IN"
                     " (SELECT rowid FROM sessions WHERE account_id = ?1"
                     "  ORDER BY last_used_at DESC, rowid DESC LIMIT ?2)")
            .Bind(1, account.id)
            .Bind(2, static_cast<std::int64_t>(rules_.maxPerAccount))
            .Step();
    });
    return token;
}

std::optional<AccountStore::Account> SessionStore::AccountOf(std::string_view token) {
    if (token.empty()) {
        return std::nullopt;
    }
    // Looked up by the token's digest, so the lookup time tells nothing about stored tokens.
    const std::string digest = Secrets::Sha256(token);
    std::optional<AccountStore::Account> account;
    std::int64_t lastUsed = 0;
    database_.Read([&] {
        Statement found = database_.Prepare("SELECT accounts.id, accounts.email, sessions.last_used_at FROM sessions"
                                            " JOIN accounts ON accounts.id = sessions.account_id"
                                            " WHERE sessions.token_digest = ?");
        // The digest is the primary key, so there is at most one row and a single step is enough.
        if (found.BindBlob(1, digest).Step()) {
            account = AccountStore::Account{found.Text(0), found.Text(1)};
            lastUsed = found.Int(2);
        }
    });
    const std::int64_t now = UnixSeconds();
    if (account && now - lastUsed > rules_.maxIdle.count()) {
        Close(token);
        return std::nullopt;
    }
    // A session last used at 1000 is left alone at 1059 and written at 1060. If it was closed in
    // the meantime, the update matches no row and does not bring it back.
    if (account && now - lastUsed >= kLastUseStepSeconds) {
        database_.Write([&] {
            database_.Prepare("UPDATE sessions SET last_used_at = ? WHERE token_digest = ?")
                .Bind(1, now)
                .BindBlob(2, digest)
                .Step();
        });
    }
    return account;
}

void SessionStore::Close(std::string_view token) {
    database_.Write([&] {
        database_.Prepare("DELETE FROM sessions WHERE token_digest = ?").BindBlob(1, Secrets::Sha256(token)).Step();
    });
}

void SessionStore::CloseAll(std::string_view accountId) {
    database_.Write([&] { database_.Prepare("DELETE FROM sessions WHERE account_id = ?").Bind(1, accountId).Step(); });
}

} // namespace server
