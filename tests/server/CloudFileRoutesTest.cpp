/*
 * Exercises the upload and download routes over HTTP and, in one test, the database file beneath
 * them. Every request carries a session token, and the token alone picks the file: an account has
 * one file, and the name sent with it does not matter. The tests go from a plain round trip
 * through refused requests to other users of the database and many clients at once. The last two
 * rely on real timing, but are written so that a slow machine does not make them fail.
 */
#include "engine/services/ServiceError.h"
#include "server/Database.h"
#include "server/ServerApp.h"
#include "tests/server/ServerFixture.h"

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace {

using engine::ServiceError;

// Shorthand for the two routes on top of the fixture's server. Both return the reply as it came,
// so each test checks status and error code itself.
class CloudFileRoutesTest : public ServerFixture {
protected:
    Reply Upload(const std::string& token, const std::string& name, const std::string& file) {
        return Post("/cloud/upload", {{"sessionToken", token}, {"name", name}, {"file", file}});
    }
    Reply Download(const std::string& token, const std::string& name) {
        return Post("/cloud/download", {{"sessionToken", token}, {"name", name}});
    }
};

TEST_F(CloudFileRoutesTest, UploadedFileComesBackToTheSameAccount) {
    const std::string token = Register("mira@example.com");
    EXPECT_EQ(Download(token, "save-mira@example.com.es3").ErrorCode(), ServiceError::FileNotFound);

    // The plus sign in the data is deliberate: in a form body a bare plus stands for a space, so
    // it survives only if it is escaped and decoded properly.
    ASSERT_EQ(Upload(token, "save-mira@example.com.es3", R"({"data":"AwAAAB+L"})").status, 200);
    const Reply first = Download(token, "save-mira@example.com.es3");
    ASSERT_EQ(first.status, 200) << first.text;
    EXPECT_EQ(first.body["data"].Value(), "AwAAAB+L");

    // A new upload replaces the file.
    ASSERT_EQ(Upload(token, "save-mira@example.com.es3", R"({"data":"second"})").status, 200);
    EXPECT_EQ(Download(token, "save-mira@example.com.es3").body["data"].Value(), "second");
}

TEST_F(CloudFileRoutesTest, AnotherAccountReachesOnlyItsOwnFileWhateverNameItAsks) {
    const std::string owner = Register("owner@example.com");
    const std::string other = Register("other@example.com");
    ASSERT_EQ(Upload(owner, "save-owner@example.com.es3", R"({"data":"owner's save"})").status, 200);

    // The other account has no file yet, so each name must give the same answer: the owner's file
    // name, a path to the database, an empty name and an absolute path.
    for (const char* name : {"save-owner@example.com.es3", "../velk-server.sqlite", "", "/etc/passwd"}) {
        EXPECT_EQ(Download(other, name).ErrorCode(), ServiceError::FileNotFound) << name;
    }
    ASSERT_EQ(Upload(other, "save-owner@example.com.es3", R"({"data":"overwritten?"})").status, 200);
    EXPECT_EQ(Download(owner, "save-owner@example.com.es3").body["data"].Value(), "owner's save");
    // A name never used for an upload still finds the file, as the account has just the one.
    EXPECT_EQ(Download(other, "anything").body["data"].Value(), "overwritten?");
}

TEST_F(CloudFileRoutesTest, RefusesRequestsWithoutSessionOrKeyValueFile) {
    const std::string token = Register("mira@example.com");
    struct Case {
        const char* path;
        Fields fields;
        std::int64_t code;
    };
    // The first three cases fail on the session, the rest on the file. In the last one the file
    // field alone is as long as a whole request may be, so the field names and the token push the
    // body over the limit.
    const Case cases[] = {
        {"/cloud/upload", {{"name", "f"}, {"file", R"({"data":"x"})"}}, ServiceError::NotAuthenticated},
        {"/cloud/upload", {{"sessionToken", "forged"}, {"file", R"({"data":"x"})"}}, ServiceError::NotAuthenticated},
        {"/cloud/download", {{"name", "f"}}, ServiceError::NotAuthenticated},
        {"/cloud/upload", {{"sessionToken", token}, {"file", "not json"}}, ServiceError::InvalidParams},
        {"/cloud/upload", {{"sessionToken", token}, {"file", R"(["data"])"}}, ServiceError::InvalidParams},
        {"/cloud/upload",
         {{"sessionToken", token}, {"file", R"({"data":{"nested":"x"}})"}},
         ServiceError::InvalidParams},
        // Values must be JSON strings, not other scalars read as text.
        {"/cloud/upload", {{"sessionToken", token}, {"file", R"({"data":5})"}}, ServiceError::InvalidParams},
        {"/cloud/upload", {{"sessionToken", token}, {"file", R"({"data":true})"}}, ServiceError::InvalidParams},
        {"/cloud/upload", {{"sessionToken", token}, {"file", R"({"data":null})"}}, ServiceError::InvalidParams},
        {"/cloud/upload", {{"sessionToken", token}, {"file", R"({"data":"x"} {})"}}, ServiceError::InvalidParams},
        {"/cloud/upload", {{"sessionToken", token}, {"file", "{\"data\":\"\xFF\"}"}}, ServiceError::InvalidParams},
        {"/cloud/upload",
         {{"sessionToken", token}, {"file", std::string(kMaxRequestBytes, 'x')}},
         ServiceError::RequestTooLarge},
    };
    for (const Case& c : cases) {
        const Reply reply = Post(c.path, c.fields);
        EXPECT_EQ(reply.ErrorCode(), c.code) << c.path << " " << reply.text;
    }
    // None of the refused uploads may have left anything behind.
    EXPECT_EQ(Download(token, "f").ErrorCode(), ServiceError::FileNotFound);
}

TEST_F(CloudFileRoutesTest, OutsideReaderOrBriefWriterDoesNotFailUploads) {
    const std::string token = Register("mira@example.com");
    ASSERT_EQ(Upload(token, "save", R"({"data":"first"})").status, 200);

    // A backup reading in one long transaction: the server's writes go on beside its snapshot.
    server::Database outside(dataDir() / server::ServerApp::kDatabaseFile);
    // Prepares a new statement each time and lets it go on return, so no half-read query stays
    // open between calls. An empty table gives an empty string.
    auto read = [&] {
        server::Statement content = outside.Prepare("SELECT content FROM cloud_files");
        return content.Step() ? content.Text(0) : std::string();
    };
    outside.Execute("BEGIN");
    // In SQLite a plain BEGIN takes no snapshot yet; the first read does. Without this read before
    // the uploads, the later one would see the newest version instead of the first.
    EXPECT_EQ(read(), R"({"data":"first"})");
    for (int i = 0; i < 3; ++i) { // (a sign-in opens a session: stay below the cap of the account)
        // The pieces join to a body such as {"data":"version 2"} for the last round.
        const Reply reply = Upload(token, "save", R"({"data":"version )" + std::to_string(i) + R"("})");
        ASSERT_EQ(reply.status, 200) << reply.text;
        ASSERT_EQ(Post("/account/login", {{"email", "mira@example.com"}, {"password", "secret-1"}}).status, 200);
    }
    EXPECT_EQ(Download(token, "save").body["data"].Value(), "version 2");
    EXPECT_EQ(read(), R"({"data":"first"})") << "the reader keeps its snapshot";
    // Ends the snapshot. The same connection begins another transaction below, and SQLite does not
    // allow one inside another.
    outside.Execute("COMMIT");

    // A writer holding the lock for a moment as the upload comes: the upload waits for it instead of
    // failing. The server's wait for the lock is made far longer than the moment, however slow the machine.
    server::ServerOptions options = Options();
    options.databaseBusyTimeout = std::chrono::seconds(60);
    // The restarted server works on the same data, so the token from before is still good and the
    // outside connection still points at its database.
    RestartServer(options);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take it only at the first write,
    // and the upload would have nothing to wait for.
    outside.Execute("BEGIN IMMEDIATE");
    // From here until the join only this thread uses the outside connection. Should the upload
    // start late and find the lock already released, the test still passes.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        outside.Execute("COMMIT");
    });
    const Reply waited = Upload(token, "save", R"({"data":"after the writer"})");
    writer.join();
    EXPECT_EQ(waited.status, 200) << waited.text;
    EXPECT_EQ(Download(token, "save").body["data"].Value(), "after the writer");
}

TEST_F(CloudFileRoutesTest, SixtyFourParallelClientsEachGetTheirOwnFileBack) {
    // Runs for about two seconds on purpose: the clients must overlap for a while.
    constexpr int kClients = 64;
    constexpr auto kRunTime = std::chrono::seconds(2);
    // The client threads only count what goes wrong; the checks are made after all of them have
    // ended.
    std::atomic<int> failures = 0;
    std::atomic<int> mismatches = 0;
    std::atomic<int> rounds = 0;
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        // The number is captured by value, since the loop variable moves on while the threads run.
        clients.emplace_back([&, i] {
            const std::string email = "client" + std::to_string(i) + "@example.com";
            httplib::Client http("127.0.0.1", Port());
            http.set_keep_alive(i % 2 == 0); // half reuse their connection
            auto post = [&](const char* path, const Fields& fields) {
                return ReplyOf(http.Post(path, FormBody(fields), "application/x-www-form-urlencoded"));
            };
            const Reply registered = post("/account/register", {{"email", email}, {"password", "secret-1"}});
            if (registered.status != 200) {
                ++failures;
                return;
            }
            const std::string token = registered.body["sessionToken"].Value();
            std::mt19937 random(static_cast<unsigned>(i)); // seed: the client's number
            // At least one round each, however slow the machine.
            const auto end = std::chrono::steady_clock::now() + kRunTime;
            for (int version = 0; version == 0 || std::chrono::steady_clock::now() < end; ++version) {
                // The address and version at the front make each content unique, so another
                // client's file or an older version shows up as a mismatch. The letter alone would
                // not do: clients 1 and 27 both fill with b. The filler is 1000 to 30999
                // characters long.
                const std::string data = email + "#" + std::to_string(version) + "#" +
                                         std::string(1000 + random() % 30000, static_cast<char>('a' + i % 26));
                const Reply uploaded =
                    post("/cloud/upload",
                         {{"sessionToken", token}, {"name", "save"}, {"file", R"({"data":")" + data + R"("})"}});
                const Reply downloaded = post("/cloud/download", {{"sessionToken", token}, {"name", "save"}});
                if (uploaded.status != 200 || downloaded.status != 200) {
                    ++failures;
                    return;
                }
                if (downloaded.body["data"].Value() != data) {
                    ++mismatches;
                }
                // A round counts once both requests were answered with 200, whether or not the
                // content matched.
                ++rounds;
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(mismatches, 0);
    // Holds only if every client finished its guaranteed first round, so it would also notice
    // threads that did nothing.
    EXPECT_GE(rounds, kClients);
}

} // namespace
