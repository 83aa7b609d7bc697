// The online API of the server program itself, killed with SIGKILL between and during requests.
#include "engine/codec/Base64.h"
#include "server/Database.h"
#include "server/OnlineStore.h"
#include "server/ServerApp.h"
#include "tests/server/OnlineRequests.h"
#include "tests/server/ServerFixture.h"
#include "tests/server/ServerProcess.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// The second player gives up, on the relay as the game posts it: the first has won.
const std::string kGiveUp = engine::Base64::Encode(R"({"TYPE": "INACTIVE"})");

using Lines = std::vector<std::string>;

class OnlineServerProcessTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StopServer();
        Start();
    }
    void Start() {
        process_ = std::make_unique<ServerProcess>(VELK_SERVER_PROGRAM, dataDir(),
                                                   std::vector<std::string>{"--password-iterations", "1000"});
        ASSERT_TRUE(process_->Started());
        api_ = std::make_unique<OnlineRequests>(process_->Port());
    }
    // Matchmaking's part, done on the database while the program is down.
    void CreateMatch(const server::OnlineStore::Match& match) {
        process_->Kill();
        {
            server::Database database(dataDir() / server::ServerApp::kDatabaseFile);
            server::OnlineStore store(database, {});
            ASSERT_TRUE(store.CreateMatch(match));
        }
        Start();
    }

    std::unique_ptr<ServerProcess> process_;
    std::unique_ptr<OnlineRequests> api_;
};

TEST_F(OnlineServerProcessTest, RelayRunsAndResultsHoldAcrossAKill) {
    const OnlineRequests::Player a = api_->Register("a@example.com");
    const OnlineRequests::Player b = api_->Register("b@example.com");
    CreateMatch({42, a.id, b.id, true, 100});
    ASSERT_TRUE(api_->Send({"multiplayer_action", "42", a.id, OnlineRequests::Startup({95})}, a.session).Ok());
    ASSERT_TRUE(api_->Send({"multiplayer_action", "42", b.id, OnlineRequests::Startup({30})}, b.session).Ok());
    ASSERT_TRUE(api_->Send({"multiplayer_action", "42", b.id, kGiveUp}, b.session).Ok());
    EXPECT_EQ(api_->Send({"get_multiplayer_actions", "42", "0"}, b.session).lines.size(), 4u);
    EXPECT_EQ(api_->Send({"get_multiplayer_actions", "42", "2"}, b.session).lines,
              (Lines{"0", "3<{|}>" + b.id + "<{|}>" + kGiveUp}));

    const std::string token = api_->Send({"ranked_prematch", a.id}, a.session).lines.at(1);
    const Lines result = OnlineRequests::SignedResult(a.id, token, 16, true);
    EXPECT_EQ(api_->Send(result, a.session).lines, (Lines{"0", "16"}));
    process_->Kill();
    Start();
    // The result is kept once: the same request again is refused.
    EXPECT_EQ(api_->Send(result, a.session).status, 403);
    EXPECT_EQ(api_->Send({"get_score", a.id, "Alpha"}).lines, (Lines{"0", "16", "1"}));
    // The match is still known for the loser's result.
    const std::string tokenB = api_->Send({"ranked_prematch", b.id}, b.session).lines.at(1);
    EXPECT_EQ(api_->Send(OnlineRequests::SignedResult(b.id, tokenB, 5, false), b.session).lines, (Lines{"0", "-5"}));
}

// Many clients race to use one token while the program is killed: the result counts once, whether the
// killed program took it or the client sends it again afterwards.
TEST_F(OnlineServerProcessTest, ATokenRacedDuringAKillCountsAtMostOnce) {
    const OnlineRequests::Player a = api_->Register("a@example.com");
    const OnlineRequests::Player b = api_->Register("b@example.com");
    CreateMatch({43, a.id, b.id, true, 100});
    ASSERT_TRUE(api_->Send({"multiplayer_action", "43", a.id, OnlineRequests::Startup({30})}, a.session).Ok());
    ASSERT_TRUE(api_->Send({"multiplayer_action", "43", b.id, OnlineRequests::Startup({30})}, b.session).Ok());
    ASSERT_TRUE(api_->Send({"multiplayer_action", "43", b.id, kGiveUp}, b.session).Ok());
    const std::string token = api_->Send({"ranked_prematch", a.id}, a.session).lines.at(1);
    const Lines result = OnlineRequests::SignedResult(a.id, token, 8, true);
    std::atomic<int> accepted = 0;
    std::vector<std::thread> racers;
    for (int i = 0; i < 16; ++i) {
        racers.emplace_back([&] { accepted += api_->Send(result, a.session).Ok() ? 1 : 0; });
    }
    process_->Kill();
    for (std::thread& racer : racers) {
        racer.join();
    }
    Start();
    // A request the program answered, or took before it died without answering, used the token: sending
    // it again is refused. Otherwise the restarted program reads the match's relay back from its database,
    // judges the victory and takes it now. Either way the result counts exactly once.
    const bool afterwards = api_->Send(result, a.session).Ok();
    EXPECT_LE(accepted + (afterwards ? 1 : 0), 1);
    EXPECT_EQ(api_->Send({"get_score", a.id, "A"}).lines, (Lines{"0", "8", "1"}));
    EXPECT_FALSE(api_->Send(result, a.session).Ok());
}

} // namespace
