/*
 * Kills the server program in the middle of uploads, again and again on one data folder, and
 * checks that the database stays whole and loses no confirmed upload. Each round starts the
 * program, lets one thread per account send rising version numbers, kills the process and joins
 * the threads. The test then opens the database itself and compares the stored version with the
 * two numbers the thread left in its Uploader. Those numbers are reset to the stored version, from
 * which the next round continues.
 */
#include "server/Database.h"
#include "server/ServerApp.h"
#include "tests/server/ServerFixture.h"
#include "tests/server/ServerProcess.h"

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace {

// Kept behind a unique_ptr, because the atomic members make it neither copyable nor movable.
struct Uploader {
    std::string accountId;
    std::string token;
    std::atomic<int> acknowledged = -1; // the last version the server answered 200 for
    std::atomic<int> inFlight = -1;     // the version being sent
};

// The version an uploaded file carries: {"data":"<version>:<filler>"}.
int VersionOf(const std::string& content) {
    // In {"data":"12:vvv"} the marker starts at 1 and is 8 characters long, so atoi reads from
    // "12:" and stops at the colon. The -2 for unreadable content differs from the -1 that means
    // no file.
    const std::size_t start = content.find("\"data\":\"");
    return start == std::string::npos ? -2 : std::atoi(content.c_str() + start + 8);
}

class KillMidUploadTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // The program needs the data folder to itself, so the fixture's own server gives way.
        StopServer();
    }
};

// Twenty rounds of the real program killed with SIGKILL while uploads run; about five seconds in all.
TEST_F(KillMidUploadTest, DatabaseAndFilesStayWholeWhenTheServerIsKilled) {
    constexpr int kRounds = 20;
    constexpr int kAccounts = 3;
    constexpr unsigned kSeed = 28;
    // The fixed seed repeats the sizes and delays; thread timing still varies between runs.
    std::mt19937 random(kSeed);
    std::vector<std::unique_ptr<Uploader>> uploaders;
    const std::vector<std::string> cheapHashing = {"--password-iterations",
                                                   std::to_string(LocalServer::kTestPasswordIterations)};
    for (int round = 0; round < kRounds; ++round) {
        ServerProcess server(VELK_SERVER_PROGRAM, dataDir(), cheapHashing);
        ASSERT_TRUE(server.Started()) << "round " << round;
        // Accounts are registered in the first round and their tokens reused in the later ones.
        if (uploaders.empty()) {
            for (int i = 0; i < kAccounts; ++i) {
                httplib::Client http("127.0.0.1", server.Port());
                const Reply reply = ReplyOf(http.Post(
                    "/account/register",
                    FormBody({{"email", "player" + std::to_string(i) + "@example.com"}, {"password", "secret-1"}}),
                    "application/x-www-form-urlencoded"));
                ASSERT_EQ(reply.status, 200) << reply.text;
                auto uploader = std::make_unique<Uploader>();
                uploader->accountId = reply.body["accountId"].Value();
                uploader->token = reply.body["sessionToken"].Value();
                uploaders.push_back(std::move(uploader));
            }
        }
        std::vector<std::thread> threads;
        for (int i = 0; i < kAccounts; ++i) {
            // Drawn here and not in the thread, because the generator is not made for concurrent
            // use. The size runs from 20000 to 419999 characters.
            const std::size_t filler = 20000 + random() % 400000;
            threads.emplace_back([&, i, filler] {
                Uploader& uploader = *uploaders[i];
                httplib::Client http("127.0.0.1", server.Port());
                for (int version = uploader.inFlight + 1;; ++version) {
                    // Set before sending, while acknowledged follows the 200. In the other order,
                    // a kill could leave a stored version that neither number names.
                    uploader.inFlight = version;
                    const std::string file =
                        R"({"data":")" + std::to_string(version) + ":" + std::string(filler, 'v') + R"("})";
                    const httplib::Result result =
                        http.Post("/cloud/upload", FormBody({{"sessionToken", uploader.token}, {"file", file}}),
                                  "application/x-www-form-urlencoded");
                    if (!result || result->status != 200) {
                        return; // the server is gone
                    }
                    uploader.acknowledged = version;
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 150));
        // The kill comes before the joins, because the upload loops end only when a request fails.
        server.Kill();
        for (std::thread& thread : threads) {
            thread.join();
        }

        server::Database database(dataDir() / server::ServerApp::kDatabaseFile);
        server::Statement check = database.Prepare("PRAGMA integrity_check");
        ASSERT_TRUE(check.Step());
        ASSERT_EQ(check.Text(0), "ok") << "round " << round << " (seed " << kSeed << ")";
        for (const auto& uploader : uploaders) {
            server::Statement file = database.Prepare("SELECT content FROM cloud_files WHERE account_id = ?");
            file.Bind(1, uploader->accountId);
            // No row counts as -1, which equals the initial acknowledged value when the kill came
            // before a first upload was stored.
            const int stored = file.Step() ? VersionOf(file.Text(0)) : -1;
            // With 6 acknowledged and 7 in flight, 6 means the upload was not committed and 7 that
            // its answer was lost. A 5 would be a confirmed upload gone missing.
            EXPECT_TRUE(stored == uploader->acknowledged || stored == uploader->inFlight)
                << "round " << round << " (seed " << kSeed << "): stored " << stored << ", acknowledged "
                << uploader->acknowledged << ", in flight " << uploader->inFlight;
            // What survived is what the next round starts from.
            uploader->acknowledged = stored;
            uploader->inFlight = stored;
        }
    }
}

} // namespace
