/*
 * Runs the account routes of a real server over HTTP and checks status codes, error codes and what
 * ends up in the data folder. Tests send form fields through the fixture's Post and read the JSON
 * reply; where a reply is not enough, they read the outbox file or open the server's database
 * directly. Tests of slowed sign-ins first restart the server with their own limits, and only then
 * register accounts and set the clock. Several tests check that letter case in an address makes no
 * difference and that replies do not tell known addresses from unknown ones.
 */
#include "engine/services/ServiceError.h"
#include "server/Database.h"
#include "server/MailOutbox.h"
#include "server/ServerApp.h"
#include "tests/server/RawConnection.h"
#include "tests/server/ServerFixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using engine::ServiceError;

// Adds to the server fixture a restart with chosen sign-in limits and a reader for the files the
// server leaves behind.
class AccountRoutesTest : public ServerFixture {
protected:
    // Starts from the fixture's usual options and replaces only the three limits, so the rest of
    // the server's setup stays the same. A test that studies one limit sets the other to 1000, so
    // that it cannot be reached first.
    void RestartWithAttemptLimits(int freePerAccount, int freePerAddress, std::chrono::milliseconds firstBackOff) {
        server::ServerOptions options = Options();
        options.attempts.freeFailuresPerAccount = freePerAccount;
        options.attempts.freeFailuresPerAddress = freePerAddress;
        options.attempts.firstBackOff = firstBackOff;
        RestartServer(options);
    }
    // Returns the file's bytes unchanged, hence the binary mode: the database is not text. A file
    // that cannot be opened gives an empty string.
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
    // Signing in opens a new session with its own token rather than handing out the earlier one.
    EXPECT_NE(token, registered.body["sessionToken"].Value());

    // Both sessions must work side by side. The address comes back as it was typed at
    // registration, although the second sign-in wrote it in small letters.
    for (const std::string& session : {registered.body["sessionToken"].Value(), token}) {
        const Reply info = Post("/account/info", {{"sessionToken", session}});
        ASSERT_EQ(info.status, 200) << info.text;
        EXPECT_EQ(info.body["accountId"].Value(), accountId);
        EXPECT_EQ(info.body["email"].Value(), "Mira@Example.com");
    }

    // Signing out ends that session only.
    EXPECT_EQ(Post("/account/logout", {{"sessionToken", token}}).status, 200);
    EXPECT_EQ(Post("/account/info", {{"sessionToken", token}}).ErrorCode(), ServiceError::NotAuthenticated);
    // The session from the registration must outlive the logout of the other one.
    EXPECT_EQ(Post("/account/info", {{"sessionToken", registered.body["sessionToken"].Value()}}).status, 200);
}

TEST_F(AccountRoutesTest, RefusedRequestsGiveTheErrorCodesTheDialogTellsApart) {
    // The login cases and the case of the address already in use depend on this account, so it
    // must exist before the table runs.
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
        // An unknown address answers as a wrong password does: nobody learns who has an account.
        {"/account/login",
         {{"email", "nobody@example.com"}, {"password", "secret-1"}},
         ServiceError::InvalidEmailOrPassword},
        {"/account/login",
         {{"email", "taken@example.com"}, {"password", "secret-2"}},
         ServiceError::InvalidEmailOrPassword},
        {"/account/recovery", {}, ServiceError::InvalidParams},
        {"/account/recovery", {{"email", "nope"}}, ServiceError::InvalidEmailAddress},
        {"/account/info", {{"sessionToken", "0123456789abcdef"}}, ServiceError::NotAuthenticated},
        {"/account/info", {}, ServiceError::NotAuthenticated},
        {"/account/logout-everywhere", {{"sessionToken", "0123456789abcdef"}}, ServiceError::NotAuthenticated},
    };
    for (const Case& c : cases) {
        const Reply reply = Post(c.path, c.fields);
        EXPECT_NE(reply.status, 200) << c.path << " " << reply.text;
        EXPECT_EQ(reply.ErrorCode(), c.code) << c.path << " " << reply.text;
        // The name in the reply must be the one belonging to the code, so the two cannot drift
        // apart.
        EXPECT_EQ(reply.body["errorName"].Value(), ServiceError::NameOf(c.code));
        // The code is a JSON number, as the client reads it.
        EXPECT_NE(reply.text.find("\"errorCode\":" + std::to_string(c.code)), std::string::npos) << reply.text;
    }
}

TEST_F(AccountRoutesTest, PasswordLengthIsCountedInCharacters) {
    // Two bytes for one character make the two ways of counting differ: three of them are 6 bytes,
    // which a count of bytes would accept, and a hundred are 200 bytes, which it would refuse at a
    // limit of 100.
    const std::string accented = "\xC3\xA9"; // é, two bytes
    auto repeat = [](const std::string& text, int times) {
        std::string all;
        for (int i = 0; i < times; ++i) {
            all += text;
        }
        return all;
    };
    struct Case {
        std::string password;
        bool accepted;
    };
    // The rows pin the range to 6 to 100 characters, both ends included. The bytes FF and FE never
    // occur in UTF-8, so that password is refused although it is long enough by bytes.
    const Case cases[] = {
        {repeat(accented, 3), false},          // 6 bytes, 3 characters
        {repeat(accented, 6), true},           // 6 characters
        {repeat(accented, 60), true},          // 120 bytes, 60 characters
        {repeat(accented, 100), true},         // 100 characters
        {repeat(accented, 101), false},        // 101 characters
        {repeat("a", 100), true},              //
        {"secret\xFF\xFE", false},             // not UTF-8
        {repeat("\xF0\x9F\x90\x89", 6), true}, // 6 characters of four bytes each
    };
    // A new address for each row, so that a refusal can only come from the password and not from
    // an address already taken.
    int account = 0;
    for (const Case& c : cases) {
        const std::string email = "user" + std::to_string(++account) + "@example.com";
        const Reply reply = Post("/account/register", {{"email", email}, {"password", c.password}});
        EXPECT_EQ(reply.status == 200, c.accepted) << c.password.size() << " bytes: " << reply.text;
        if (!c.accepted) {
            EXPECT_EQ(reply.ErrorCode(), ServiceError::InvalidPassword);
        } else {
            // Signing in with the same bytes shows that an accepted password is also usable, not
            // merely let through at registration.
            EXPECT_EQ(Post("/account/login", {{"email", email}, {"password", c.password}}).status, 200);
        }
    }
}

TEST_F(AccountRoutesTest, UnknownAndKnownAddressesGetTheSameAnswer) {
    Register("known@example.com", "secret-1");

    // Recovery: the same empty answer; a message is written only for the account.
    const Reply knownRecovery = Post("/account/recovery", {{"email", "known@example.com"}});
    const Reply unknownRecovery = Post("/account/recovery", {{"email", "unknown@example.com"}});
    EXPECT_EQ(knownRecovery.status, 200);
    EXPECT_EQ(unknownRecovery.status, 200);
    EXPECT_EQ(knownRecovery.text, "{}");
    // The headers are compared too, since a difference there would tell the addresses apart as
    // well as the body would.
    EXPECT_EQ(knownRecovery.headers, unknownRecovery.headers);
    EXPECT_EQ(knownRecovery.text, unknownRecovery.text);
    const std::string outbox = ReadFile(dataDir() / server::MailOutbox::kFileName);
    EXPECT_NE(outbox.find("To: known@example.com"), std::string::npos);
    EXPECT_EQ(outbox.find("unknown@example.com"), std::string::npos);

    // Sign-in: a wrong password and an unknown address get the same bytes back.
    const auto signIn = [this](const std::string& email) {
        const std::string body = FormBody({{"email", email}, {"password", "wrong-one"}});
        RawConnection connection(Port());
        connection.Send("POST /account/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                        "application/x-www-form-urlencoded\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n\r\n" + body);
        return connection.ReadReply(std::chrono::milliseconds(20000));
    };
    const std::string wrongPassword = signIn("known@example.com");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the reply begins with that status line.
    EXPECT_EQ(wrongPassword.rfind("HTTP/1.1 401", 0), 0u) << wrongPassword;
    EXPECT_EQ(wrongPassword, signIn("unknown@example.com"));
}

TEST_F(AccountRoutesTest, RepeatedWrongPasswordsAreSlowedAndTheRightOneWorksAfterTheBackOff) {
    // Two failures are free for an account and the third starts a wait of 1000 ms. The limit per
    // address is set to 1000 so that it plays no part here.
    RestartWithAttemptLimits(2, 1000, std::chrono::milliseconds(1000));
    // The limiter counts by the test's clock, which stands still until the test moves it.
    using Clock = server::AttemptLimiter::Clock;
    const Clock::time_point start = Clock::now();
    // Atomic because the server may ask for the time on another thread while the test changes it.
    std::atomic<Clock::duration::rep> elapsed{0};
    // Set after the restart, so that it reaches the limiter of the server now running.
    Server().App().Attempts().SetClock([&] { return start + Clock::duration(elapsed.load()); });
    // Sets the time counted from the start; it does not add to the time set before.
    const auto at = [&](std::chrono::milliseconds time) {
        elapsed = std::chrono::duration_cast<Clock::duration>(time).count();
    };
    Register("mira@example.com", "secret-1");
    const Fields wrong = {{"email", "mira@example.com"}, {"password", "guess"}};
    // The capital M shows that the block belongs to the account, not to one spelling of its
    // address.
    const Fields right = {{"email", "Mira@example.com"}, {"password", "secret-1"}};

    // The third failure still gets the usual answer for a wrong password; the wait shows only from
    // the next request on.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Post("/account/login", wrong).ErrorCode(), ServiceError::InvalidEmailOrPassword) << i;
    }
    // The third failure was one too many: even the right password waits now, and is not checked.
    const Reply blocked = Post("/account/login", right);
    EXPECT_EQ(blocked.status, 429);
    EXPECT_EQ(blocked.ErrorCode(), ServiceError::TooManyAttempts);
    // Retry-After is given in whole seconds: 1000 ms becomes "1".
    EXPECT_EQ(blocked.headers.find("Retry-After")->second, "1");
    // Recovery for the account is held back by the same failed sign-ins.
    EXPECT_EQ(Post("/account/recovery", {{"email", "mira@example.com"}}).status, 429);
    // One millisecond before the end the account still waits; at exactly 1000 ms it is open again.
    at(std::chrono::milliseconds(999));
    EXPECT_EQ(Post("/account/login", right).status, 429);
    at(std::chrono::milliseconds(1000));
    const Reply signedIn = Post("/account/login", right);
    EXPECT_EQ(signedIn.status, 200) << signedIn.text;
    // A good sign-in forgives the account's failures.
    EXPECT_EQ(Post("/account/login", wrong).ErrorCode(), ServiceError::InvalidEmailOrPassword);
}

TEST_F(AccountRoutesTest, GuessingAcrossAccountsFromOneAddressIsSlowed) {
    // Here the limit per client address is the one under test: four free failures, then a wait of
    // 30 seconds.
    RestartWithAttemptLimits(1000, 4, std::chrono::seconds(30));
    Register("mira@example.com", "secret-1");
    // Each guess names a different account, so none of them gathers more than one failure. The
    // fifth goes over the four free ones but is itself still answered with 401.
    for (int i = 0; i < 5; ++i) {
        const Reply reply =
            Post("/account/login", {{"email", "guess" + std::to_string(i) + "@example.com"}, {"password", "guess"}});
        EXPECT_EQ(reply.status, 401) << i;
    }
    // This account has no failures of its own and the password is right, so the refusal can only
    // come from the client's address.
    const Reply blocked = Post("/account/login", {{"email", "mira@example.com"}, {"password", "secret-1"}});
    EXPECT_EQ(blocked.ErrorCode(), ServiceError::TooManyAttempts);
    EXPECT_EQ(blocked.headers.find("Retry-After")->second, "30");
    // Registration is not a sign-in attempt.
    EXPECT_EQ(Post("/account/register", {{"email", "new@example.com"}, {"password", "secret-1"}}).status, 200);
}

TEST_F(AccountRoutesTest, SimultaneousRegistrationsOfOneAddressMakeOneAccount) {
    constexpr int kClients = 20;
    std::vector<int> statuses(kClients);
    std::vector<std::thread> clients;
    std::atomic<int> ready = 0;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            std::string email = "race@example.com";
            for (std::size_t c = 0; c < email.size(); ++c) {
                if ((i >> (c % 5)) & 1) {
                    email[c] = static_cast<char>(std::toupper(static_cast<unsigned char>(email[c])));
                }
            }
            // Each thread reports in and then waits for the others, so the requests set off close
            // together instead of in the order the threads were started.
            ++ready;
            while (ready < kClients) {
                std::this_thread::yield();
            }
            // Each thread writes only its own element, and the vector has its full size
            // beforehand, so no lock is needed; the results are read after the joins.
            statuses[i] =
                Post("/account/register", {{"email", email}, {"password", "secret-" + std::to_string(i)}}).status;
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 409), kClients - 1);
    // The winner's index is also the number in its password. Signing in with it shows that none of
    // the later requests replaced the stored password.
    const int winner = static_cast<int>(std::find(statuses.begin(), statuses.end(), 200) - statuses.begin());
    EXPECT_EQ(Post("/account/login", {{"email", "RACE@example.com"}, {"password", "secret-" + std::to_string(winner)}})
                  .status,
              200);
    // Counts the rows in the server's own file, because a second account under another spelling
    // would not have to show in the replies.
    server::Database database(dataDir() / server::ServerApp::kDatabaseFile);
    server::Statement count = database.Prepare("SELECT COUNT(*) FROM accounts");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Int(0), 1);
}

TEST_F(AccountRoutesTest, RecoveryEmailGoesToTheOutboxOfTheDataFolder) {
    Register("Lost@Example.com", "secret-1");
    const Reply reply = Post("/account/recovery", {{"email", "lost@example.com"}});
    ASSERT_EQ(reply.status, 200) << reply.text;
    EXPECT_EQ(reply.text, "{}");
    const std::string outbox = ReadFile(dataDir() / server::MailOutbox::kFileName);
    // The mail goes to the address as it was registered, not as the request spelled it. The line
    // end in the search makes sure nothing follows the address.
    EXPECT_NE(outbox.find("To: Lost@Example.com\n"), std::string::npos) << outbox;
    EXPECT_NE(outbox.find("Subject: "), std::string::npos);
    // The mail must not carry the account's password.
    EXPECT_EQ(outbox.find("secret-1"), std::string::npos);
}

TEST_F(AccountRoutesTest, DatabaseKeepsNeitherPasswordsNorTokens) {
    const std::string password = "correct-horse-battery";
    const std::string first = Register("one@example.com", password);
    const std::string second = Register("two@example.com", password);
    RestartServer(); // the database is flushed and reopened: accounts and sessions outlive a restart
    EXPECT_EQ(Post("/account/info", {{"sessionToken", first}}).status, 200);
    EXPECT_EQ(Post("/account/login", {{"email", "two@example.com"}, {"password", password}}).status, 200);

    // Joins the contents of the files lying directly in the data folder, so the searches below
    // cover whatever the server wrote there and not just the database.
    std::string stored;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
        stored += ReadFile(entry.path());
    }
    EXPECT_EQ(stored.find(password), std::string::npos);
    EXPECT_EQ(stored.find(first), std::string::npos);
    EXPECT_EQ(stored.find(second), std::string::npos);

    // The same password gives different digests: every account has its own salt.
    server::Database database(dataDir() / server::ServerApp::kDatabaseFile);
    // DISTINCT folds equal digests into one row, so two accounts with one password give 2 only if
    // their digests differ.
    server::Statement digests = database.Prepare("SELECT DISTINCT password_digest FROM accounts");
    int distinct = 0;
    while (digests.Step()) {
        ++distinct;
    }
    EXPECT_EQ(distinct, 2);
}

TEST_F(AccountRoutesTest, OversizedAndMalformedRequestsAreRefused) {
    // The address alone is 64 * 1024 = 65536 bytes, so with the field names and the password the
    // body is larger than 64 KiB.
    const Reply large = Post("/account/login", {{"email", std::string(64 * 1024, 'a')}, {"password", "x"}});
    EXPECT_EQ(large.status, 413);
    EXPECT_EQ(large.ErrorCode(), ServiceError::RequestTooLarge);

    // Sent as a raw body because Post takes fields, not encoded text. The letters zz are not
    // hexadecimal digits, so %zz cannot be decoded, and the whole request is refused before it
    // counts as a sign-in with a wrong password.
    const Reply malformed = PostBody("/account/login", "email=%zz&password=secret-1");
    EXPECT_EQ(malformed.status, 400);
    EXPECT_EQ(malformed.ErrorCode(), ServiceError::InvalidParams);

    EXPECT_EQ(Post("/account/delete-everything", {}).status, 404);
}

// Default options accept connections from the same machine only; serving others has to be asked
// for.
TEST(ServerOptionsTest, ListensOnLoopbackUnlessToldOtherwise) {
    EXPECT_EQ(server::ServerOptions().bind, "127.0.0.1");
}

} // namespace
