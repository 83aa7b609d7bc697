#include "engine/services/ServiceError.h"
#include "server/Database.h"
#include "server/MailOutbox.h"
#include "server/ServerApp.h"
#include "tests/server/ServerFixture.h"

#include <fstream>
#include <sstream>

namespace {

using engine::ServiceError;

class AccountRoutesTest : public ServerFixture {
protected:
    std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(AccountRoutesTest, RegisteredAccountSignsInAgainAndTellsItsEmail) {
    const Reply registered = Post("/account/register", {{"email", "Mira@Example.com"}, {"password", "secret-1"}});
    ASSERT_EQ(registered.status, 200) << registered.text;
    const std::string accountId = registered.body["accountId"].Value();
    EXPECT_FALSE(accountId.empty());

    // Letter case of the address does not matter for signing in.
    const Reply signedIn = Post("/account/login", {{"email", "mira@example.com"}, {"password", "secret-1"}});
    ASSERT_EQ(signedIn.status, 200) << signedIn.text;
    EXPECT_EQ(signedIn.body["accountId"].Value(), accountId);
    const std::string token = signedIn.body["sessionToken"].Value();
    EXPECT_NE(token, registered.body["sessionToken"].Value());

    for (const std::string& session : {registered.body["sessionToken"].Value(), token}) {
        const Reply info = Post("/account/info", {{"sessionToken", session}});
        ASSERT_EQ(info.status, 200) << info.text;
        EXPECT_EQ(info.body["accountId"].Value(), accountId);
        EXPECT_EQ(info.body["email"].Value(), "Mira@Example.com");
    }

    // Signing out ends that session only.
    EXPECT_EQ(Post("/account/logout", {{"sessionToken", token}}).status, 200);
    EXPECT_EQ(Post("/account/info", {{"sessionToken", token}}).ErrorCode(), ServiceError::NotAuthenticated);
    EXPECT_EQ(Post("/account/info", {{"sessionToken", registered.body["sessionToken"].Value()}}).status, 200);
}

TEST_F(AccountRoutesTest, RefusedRequestsGiveTheErrorCodesTheDialogTellsApart) {
    Register("taken@example.com", "secret-1");
    struct Case {
        const char* path;
        Fields fields;
        std::int64_t code;
    };
    const Case cases[] = {
        {"/account/register", {{"email", "new@example.com"}}, ServiceError::InvalidParams},
        {"/account/register",
         {{"email", "not-an-address"}, {"password", "secret-1"}},
         ServiceError::InvalidEmailAddress},
        {"/account/register",
         {{"email", "a@b.com\r\nBcc: x@y.com"}, {"password", "secret-1"}},
         ServiceError::InvalidEmailAddress},
        {"/account/register", {{"email", "new@example.com"}, {"password", "short"}}, ServiceError::InvalidPassword},
        {"/account/register",
         {{"email", "TAKEN@example.com"}, {"password", "secret-2"}},
         ServiceError::EmailAddressNotAvailable},
        {"/account/login", {{"email", "taken@example.com"}}, ServiceError::InvalidParams},
        {"/account/login", {{"email", "nobody@example.com"}, {"password", "secret-1"}}, ServiceError::AccountNotFound},
        {"/account/login",
         {{"email", "taken@example.com"}, {"password", "secret-2"}},
         ServiceError::InvalidEmailOrPassword},
        {"/account/recovery", {}, ServiceError::InvalidParams},
        {"/account/recovery", {{"email", "nope"}}, ServiceError::InvalidEmailAddress},
        {"/account/recovery", {{"email", "nobody@example.com"}}, ServiceError::AccountNotFound},
        {"/account/info", {{"sessionToken", "0123456789abcdef"}}, ServiceError::NotAuthenticated},
        {"/account/info", {}, ServiceError::NotAuthenticated},
    };
    for (const Case& c : cases) {
        const Reply reply = Post(c.path, c.fields);
        EXPECT_NE(reply.status, 200) << c.path << " " << reply.text;
        EXPECT_EQ(reply.ErrorCode(), c.code) << c.path << " " << reply.text;
        EXPECT_EQ(reply.body["errorName"].Value(), ServiceError::NameOf(c.code));
    }
}

TEST_F(AccountRoutesTest, RecoveryEmailGoesToTheOutboxOfTheDataFolder) {
    Register("Lost@Example.com", "secret-1");
    const Reply reply = Post("/account/recovery", {{"email", "lost@example.com"}});
    ASSERT_EQ(reply.status, 200) << reply.text;
    const std::string outbox = ReadFile(dataDir() / server::MailOutbox::kFileName);
    EXPECT_NE(outbox.find("To: Lost@Example.com\n"), std::string::npos) << outbox;
    EXPECT_NE(outbox.find("Subject: "), std::string::npos);
    EXPECT_EQ(outbox.find("secret-1"), std::string::npos);
}

TEST_F(AccountRoutesTest, DatabaseKeepsNeitherPasswordsNorTokens) {
    const std::string password = "correct-horse-battery";
    const std::string first = Register("one@example.com", password);
    const std::string second = Register("two@example.com", password);
    RestartServer(); // the database is flushed and reopened: accounts and sessions outlive a restart
    EXPECT_EQ(Post("/account/info", {{"sessionToken", first}}).status, 200);
    EXPECT_EQ(Post("/account/login", {{"email", "two@example.com"}, {"password", password}}).status, 200);

    std::string stored;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
        stored += ReadFile(entry.path());
    }
    EXPECT_EQ(stored.find(password), std::string::npos);
    EXPECT_EQ(stored.find(first), std::string::npos);
    EXPECT_EQ(stored.find(second), std::string::npos);

    // The same password gives different digests: every account has its own salt.
    server::Database database(dataDir() / server::ServerApp::kDatabaseFile);
    server::Statement digests = database.Prepare("SELECT DISTINCT password_digest FROM accounts");
    int distinct = 0;
    while (digests.Step()) {
        ++distinct;
    }
    EXPECT_EQ(distinct, 2);
}

TEST_F(AccountRoutesTest, OversizedAndMalformedRequestsAreRefused) {
    const Reply large = Post("/account/login", {{"email", std::string(64 * 1024, 'a')}, {"password", "x"}});
    EXPECT_EQ(large.status, 413);
    EXPECT_EQ(large.ErrorCode(), ServiceError::RequestTooLarge);

    const Reply malformed = PostBody("/account/login", "email=%zz&password=secret-1");
    EXPECT_EQ(malformed.status, 400);
    EXPECT_EQ(malformed.ErrorCode(), ServiceError::InvalidParams);

    EXPECT_EQ(Post("/account/delete-everything", {}).status, 404);
}

TEST(ServerOptionsTest, ListensOnLoopbackUnlessToldOtherwise) {
    EXPECT_EQ(server::ServerOptions().bind, "127.0.0.1");
}

} // namespace
