/*
 * Checks how long a session token stays valid: the cap for each account, the month without use,
 * signing out everywhere, a password change, and a table stored without times. Tokens come from
 * registering or signing in over HTTP and are tried on a route that needs a session. Time is never
 * waited for: the tests move the stored times back in the server's database file. Trying a token
 * counts as a use, so the order of checks and ageing matters.
 */
#include "engine/services/ServiceError.h"
#include "server/Database.h"
#include "server/ServerApp.h"
#include "tests/server/ServerFixture.h"

namespace {

using engine::ServiceError;

class SessionsTest : public ServerFixture {
protected:
    std::string SignIn(const std::string& email, const std::string& password = "secret-1") {
        const Reply reply = Post("/account/login", {{"email", email}, {"password", password}});
        EXPECT_EQ(reply.status, 200) << reply.text;
        return reply.body["sessionToken"].Value();
    }
    bool Works(const std::string& token) { return Post("/account/info", {{"sessionToken", token}}).status == 200; }
    // Moves every session's last use (and opening) back by `days`, as if that time had passed unused.
    void AgeSessions(int days) {
        server::Database database(dataDir() / server::ServerApp::kDatabaseFile);
        // Both columns move by the same amount, keeping their distance; ?1 is bound once and used
        // twice. 31 days are 31 * 86400 = 2678400 seconds.
        database.Prepare("UPDATE sessions SET last_used_at = last_used_at - ?1, created_at = created_at - ?1")
            .Bind(1, static_cast<std::int64_t>(days) * 86400)
            .Step();
    }
};

TEST_F(SessionsTest, EachAccountKeepsItsNewestSessionsUpToTheCap) {
    const int cap = Options().sessions.maxPerAccount;
    std::vector<std::string> tokens = {Register("mira@example.com")};
    const std::string other = Register("other@example.com");
    // Registering has already opened one session, so `cap` more sign-ins make one too many. With a
    // cap of 3 there would be four tokens, and the first, being the oldest, must have ended.
    for (int i = 0; i < cap; ++i) {
        tokens.push_back(SignIn("mira@example.com"));
    }
    EXPECT_FALSE(Works(tokens.front())) << "the session beyond the cap has ended";
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        EXPECT_TRUE(Works(tokens[i])) << i;
    }
    EXPECT_TRUE(Works(other)) << "another account's sessions do not count";
    server::Database database(dataDir() / server::ServerApp::kDatabaseFile);
    server::Statement count = database.Prepare("SELECT COUNT(*) FROM sessions");
    ASSERT_TRUE(count.Step());
    // The account's `cap` sessions plus the other account's one: the ended session's row is
    // deleted, not merely refused.
    EXPECT_EQ(count.Int(0), cap + 1);
}

TEST_F(SessionsTest, SessionUnusedForAMonthHasEnded) {
    const std::string month = Register("mira@example.com");
    // The steps add up: the first session ends at 31 + 29 = 60 days unused, while the two opened
    // in between reach only 29.
    AgeSessions(31);
    const std::string recent = SignIn("mira@example.com");
    const std::string other = Register("other@example.com");
    AgeSessions(29);
    EXPECT_EQ(Post("/account/info", {{"sessionToken", month}}).ErrorCode(), ServiceError::NotAuthenticated);
    EXPECT_EQ(Post("/cloud/download", {{"sessionToken", month}}).ErrorCode(), ServiceError::NotAuthenticated);
    EXPECT_TRUE(Works(recent)) << "29 days unused is within the month";
    EXPECT_TRUE(Works(other));
    // Using a session counts: 29 more days after this use it still works.
    AgeSessions(29);
    // Without the use just checked this session would stand at 58 days and have ended.
    EXPECT_TRUE(Works(recent));
}

TEST_F(SessionsTest, SignOutEverywhereEndsEveryOneOfTheAccountsSessions) {
    const std::string first = Register("mira@example.com");
    const std::string second = SignIn("mira@example.com");
    const std::string other = Register("other@example.com");
    // The request is made with the second session, which must end along with the first.
    EXPECT_EQ(Post("/account/logout-everywhere", {{"sessionToken", second}}).status, 200);
    EXPECT_FALSE(Works(first));
    EXPECT_FALSE(Works(second));
    EXPECT_TRUE(Works(other));
    EXPECT_TRUE(Works(SignIn("mira@example.com")));
}

TEST_F(SessionsTest, PasswordChangeEndsEverySessionAndOnlyTheNewPasswordSignsIn) {
    const std::string first = Register("mira@example.com");
    const std::string second = SignIn("mira@example.com");
    // An unknown address and a too short password are both refused. The accepted change then
    // writes the address in capitals, which must reach the same account.
    EXPECT_FALSE(Server().App().SetPassword("nobody@example.com", "new-secret"));
    EXPECT_FALSE(Server().App().SetPassword("mira@example.com", "short"));
    ASSERT_TRUE(Server().App().SetPassword("MIRA@example.com", "new-secret"));
    EXPECT_FALSE(Works(first));
    EXPECT_FALSE(Works(second));
    // The old password must fail even though nobody has signed in with the new one yet.
    EXPECT_EQ(Post("/account/login", {{"email", "mira@example.com"}, {"password", "secret-1"}}).status, 401);
    EXPECT_TRUE(Works(SignIn("mira@example.com", "new-secret")));
}

TEST_F(SessionsTest, SessionsStoredWithoutTimesStillWork) {
    const std::string token = Register("mira@example.com");
    {
        // The sessions table as servers before session times stored it.
        server::Database database(dataDir() / server::ServerApp::kDatabaseFile);
        // The digests are carried over into the rebuilt table, so the token registered above stays
        // the one to look up. The block closes this connection before the server restarts.
        database.Execute("CREATE TABLE old_sessions AS SELECT token_digest, account_id FROM sessions");
        database.Execute("DROP TABLE sessions");
        database.Execute("CREATE TABLE sessions (token_digest BLOB PRIMARY KEY,"
                         " account_id TEXT NOT NULL REFERENCES accounts(id))");
        database.Execute("INSERT INTO sessions SELECT * FROM old_sessions");
        database.Execute("DROP TABLE old_sessions");
    }
    // The stored table is brought up to date when a server opens the folder, so the restart is
    // needed before the token is tried.
    RestartServer();
    EXPECT_TRUE(Works(token));
    // AgeSessions needs both time columns, so this also shows that the restart added them. The use
    // just made is what ages past the month.
    AgeSessions(31);
    EXPECT_FALSE(Works(token)) << "the moved session ages like any other";
}

} // namespace
