// The older screens' server client against a loopback server that answers the egg and profile
// endpoints the way the game server does.
#include "engine/net/HttpClient.h"
#include "legacy/net/Server.h"
#include "legacy/state/Core.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/engine/net/PollUntil.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

struct Recorder : ServerHandler {
    std::vector<std::vector<std::string>> replies;
    void ResponseReceived(const std::vector<std::string>& lines) override { replies.push_back(lines); }
};

class LegacyServerClientTest : public testing::Test {
protected:
    void SetUp() override {
        Server::ClearRequests();
        Server::securityPasswords.clear();
        Core::key = "PLAYER-KEY-1";
        ASSERT_TRUE(server_.Started());
        Server::gameServerIP = "127.0.0.1:" + server_.Url("").substr(std::string("http://127.0.0.1:").size());
    }
    void TearDown() override {
        release_.set_value();
        Server::ClearRequests();
    }
    // Polls the transfers and the client until `done`.
    template <class Done> bool Run(Done done) {
        return PollUntil(
            [] {
                engine::HttpClient::Poll();
                Server::Update();
            },
            done);
    }

    // The egg purchase answers SUCCESS, the diamonds, the amount and the reply token for the request's
    // security value; the first purchase of a test is held until the test lets it go.
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    std::atomic<int> purchases_ = 0;
    std::mutex mutex_;
    std::vector<std::string> targets_; // the address of every request, as the server read it
    void Note(const httplib::Request& request) {
        std::lock_guard<std::mutex> lock(mutex_);
        targets_.push_back(request.target);
    }
    std::vector<std::string> Targets() {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }
    LoopbackHttpServer server_{[this](httplib::Server& routes) {
        routes.Post("/game/VELKLING/eggbuy.php", [this](const httplib::Request& request, httplib::Response& reply) {
            if (++purchases_ == 1) {
                released_.wait_for(std::chrono::seconds(5));
            }
            Note(request);
            const std::string security = request.get_param_value("SECURITYKEY");
            reply.set_content("SUCCESS\n" + request.get_param_value("PLAYERKEY") + "\n" +
                                  request.get_param_value("AMOUNT") + "\n" + Server::ReplyTokenFor(security),
                              "text/plain");
        });
        routes.Post("/game/VELKLING/getprofile.php", [this](const httplib::Request& request, httplib::Response& reply) {
            Note(request);
            reply.set_content("FOUND\nPLAYER\n10\n2\n3", "text/plain");
        });
    }};
};

TEST_F(LegacyServerClientTest, OnlyTheLatestPurchaseIsDeliveredAndEachTokenIsAcceptedOnce) {
    Recorder screen;
    Server::TryToBuyGoldenEggs(&screen, 1);
    ASSERT_TRUE(Run([&] { return purchases_ == 1; }));
    Server::TryToBuySilverEggs(&screen, 5);
    release_.set_value();
    release_ = {};
    ASSERT_TRUE(Run([&] { return !screen.replies.empty(); }));
    ASSERT_EQ(screen.replies.size(), 1u);
    const std::vector<std::string>& lines = screen.replies[0];
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "SUCCESS");
    EXPECT_EQ(lines[1], "PLAYER-KEY-1");
    EXPECT_EQ(lines[2], "5");
    // Both requests' tokens were expected; the first one's stays after the second is accepted.
    EXPECT_EQ(Server::securityPasswords.size(), 2u);
    EXPECT_TRUE(Server::AnalyzeSecurityPassword(lines[3]));
    EXPECT_FALSE(Server::AnalyzeSecurityPassword(lines[3]));
    EXPECT_EQ(Server::securityPasswords.size(), 1u);
    EXPECT_FALSE(Server::AnalyzeSecurityPassword("AAAAAAAA"));
    // The key went in the form body: no address carried it.
    ASSERT_TRUE(Run([&] { return Targets().size() == 2; }));
    for (const std::string& target : Targets()) {
        EXPECT_EQ(target.find("KEY"), std::string::npos) << target;
    }
}

TEST_F(LegacyServerClientTest, ClearedRequestsDeliverNothing) {
    Recorder screen;
    Server::CheckPlayerProfile(&screen);
    Server::ClearRequests();
    Server::TryToBuyGoldenEggs(&screen, 2);
    ASSERT_TRUE(Run([&] { return purchases_ == 1; }));
    Server::ClearRequests();
    release_.set_value();
    release_ = {};
    for (int i = 0; i < 50; ++i) {
        engine::HttpClient::Poll();
        Server::Update();
    }
    EXPECT_TRUE(screen.replies.empty());
    EXPECT_EQ(Server::request, nullptr);
    // A profile asked for afterwards arrives.
    Server::CheckPlayerProfile(&screen);
    ASSERT_TRUE(Run([&] { return !screen.replies.empty(); }));
    EXPECT_EQ(screen.replies[0], (std::vector<std::string>{"FOUND", "PLAYER", "10", "2", "3"}));
}

TEST_F(LegacyServerClientTest, SecurityValuesAreEightLettersAndTwoDigitsAndDiffer) {
    const auto wellFormed = [](const std::string& value) {
        return value.size() == 10 && value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == 8 &&
               value.find_first_not_of("0123456789", 8) == std::string::npos;
    };
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string value = Server::GenerateSecurityKey();
        EXPECT_TRUE(wellFormed(value)) << value;
        seen.insert(value);
        EXPECT_EQ(Server::securityPasswords.back(), Server::ReplyTokenFor(value));
        EXPECT_EQ(Server::securityPasswords.back().size(), 8u);
    }
    EXPECT_EQ(seen.size(), 50u);
}

} // namespace
