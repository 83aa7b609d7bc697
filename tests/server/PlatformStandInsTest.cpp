// The game's stand-ins for platform services against the real server on loopback: the remote
// configuration read from the server's address, and the real-time match service searching through the
// server's matchmaking while a second player joins with plain form posts.
#include "engine/routine/Routines.h"
#include "engine/services/AccountSession.h"
#include "engine/services/HttpRealTimeMatchService.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ServiceSettings.h"
#include "tests/engine/net/PollUntil.h"
#include "tests/server/LocalServer.h"
#include "tests/server/OnlineRequests.h"
#include "tests/support/HeadlessFixture.h"

#include <httplib.h>
#include <optional>
#include <stdlib.h>

namespace {

using PlayerState = engine::RealTimeMatchService::PlayerState;

// Each test runs the game's frames against its own LocalServer. The game finds that server only
// through the address in ServiceSettings, which is shared state, so SetUp overwrites it and
// TearDown puts it back.
class PlatformStandInsTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The server keeps its data in a subfolder of the fixture's data folder, apart from
        // whatever the game itself stores there.
        server_ = std::make_unique<LocalServer>(dataFolder() / "server");
        ASSERT_TRUE(server_->Started());
        savedAddress_ = engine::ServiceSettings::Current().serverAddress;
        engine::ServiceSettings::Current().serverAddress = server_->Address();
    }
    void TearDown() override {
        // The address goes back and the installed configuration is dropped before the server
        // stops, so nothing left in shared state points at a server that is gone.
        engine::ServiceSettings::Current().serverAddress = savedAddress_;
        engine::RemoteConfig::Install(nullptr);
        server_.reset();
        HeadlessFixture::TearDown();
    }
    // Runs one game frame between checks of `done`. Requests progress in routines that need
    // frames, so a plain sleep here would never see them finish.
    template <class Done> bool RunUntil(Done done) {
        return PollUntil([&] { RunFrames(1); }, done);
    }
    // A second player's form post.
    std::string Post(const std::string& path, const httplib::Params& fields) {
        // The post blocks until it is answered and no game frame runs meanwhile, so the other
        // player acts strictly between two frames of the game.
        httplib::Client client("127.0.0.1", server_->Port());
        const httplib::Result result = client.Post(path, fields);
        // A failed request gives an empty string, so a later search for "found" fails as an
        // ordinary expectation instead of reading a missing result.
        return result ? result->body : std::string();
    }

    std::unique_ptr<LocalServer> server_;
    std::string savedAddress_;
};

TEST_F(PlatformStandInsTest, TheGameReadsTheServersRemoteConfiguration) {
    // Installing null first makes Current() give a configuration untouched by earlier tests;
    // TearDown does the same for the tests after this one.
    engine::RemoteConfig::Install(nullptr);
    engine::RemoteConfig& config = engine::RemoteConfig::Current();
    std::optional<engine::RemoteConfig::Origin> origin;
    // The handler is set before Fetch so that the completion cannot be missed. The optional stays
    // empty until then, which tells "not finished" from every real origin.
    config.SetFetchCompletedHandler([&origin](engine::RemoteConfig::Origin o) { origin = o; });
    config.Fetch(engine::Json::MakeObject(), engine::Json::MakeObject());
    ASSERT_TRUE(RunUntil([&] { return origin.has_value(); }));
    EXPECT_EQ(*origin, engine::RemoteConfig::Origin::Remote);
    // The fallback passed is false, so true can only come from a value the configuration holds.
    EXPECT_TRUE(config.GetBool("android-show-online-button", false));
}

TEST_F(PlatformStandInsTest, TheRealTimeServiceMeetsASecondPlayerAndSeesItLeave) {
    OnlineRequests requests(server_->Port());
    // Both rounds play the same exchange: search alone, get matched, receive the opponent's
    // details, see it leave, cancel. Only the form of the first announcement differs.
    for (const bool android : {false, true}) {
        SCOPED_TRACE(android ? "announced as messages" : "announced as a connected player");
        // Accounts of each round's own: the leave a round's service sends as it goes may still be on its way
        // when the next round's search starts, and must not end that search.
        const std::string round = android ? "android" : "connected";
        const OnlineRequests::Player me = requests.Register("me-" + round + "@example.com");
        const OnlineRequests::Player other = requests.Register("other-" + round + "@example.com");
        engine::AccountSession::Keep(me.session);
        engine::HttpRealTimeMatchService service;
        service.SetAnnounceAsMessages(android);
        std::vector<std::string> events;
        service.SetHandlers({[&](const std::string& player, PlayerState state) {
                                 // Every state other than Connected is recorded as "left", so an
                                 // unexpected state would show up as a wrong or extra event.
                                 events.push_back((state == PlayerState::Connected ? "connected " : "left ") + player);
                             },
                             [&](const std::string& sender, const std::string& data) {
                                 events.push_back("data " + sender + " " + data);
                             }});
        // The lobby steps the service every frame.
        const auto frame = [&] {
            // The frame runs before the service's own step, and `until` uses this pair for every
            // wait of the test. RunFrames alone would not call Update.
            RunFrames(1);
            service.Update(1.0f / 60);
        };
        const auto until = [&](auto done) { return PollUntil(frame, done); };
        // Each round is a new match id: the server never gives one twice.
        const std::int32_t seed = android ? 2200 : 1200;
        // A group for each round also keeps a search left over from the first round from being
        // paired in the second.
        const int group = android ? 54 : 53;
        service.StartSearch({group, true, seed, 4, "AVATARS/FEMALE-1"});
        // The search reaches the server however slowly the machine answers.
        ASSERT_TRUE(until([] { return engine::Routines::RunningCount() == 0; }));
        // 90 frames of 1/60 s are 1.5 s of service time, in which a search nobody has joined must
        // report nothing.
        for (int i = 0; i < 90; ++i) {
            frame();
        }
        EXPECT_TRUE(events.empty());
        // The other player joins the same group and mode.
        const std::string joined = Post("/online/matchmaking/join", {{"sessionToken", other.session},
                                                                     {"ticket", "other"},
                                                                     {"group", std::to_string(group)},
                                                                     {"ranked", "1"},
                                                                     {"seed", "-200"},
                                                                     {"partySize", "2"},
                                                                     {"avatar", "AVATARS/MALE-3"}});
        // The second player is matched by the join request itself, which shows that the game's
        // search was already waiting on the server.
        EXPECT_NE(joined.find("found"), std::string::npos) << joined;
        // Waits for both the announcement and the prematch data, since they need not arrive in the
        // same frame.
        ASSERT_TRUE(until([&] { return events.size() >= 2; }));
        // The expected text is built from the party size, avatar and seed that the other player
        // posted, so it checks that the server passed all three on unchanged.
        const std::string prematch =
            "data " + other.id + " " + engine::RealTimeMatchService::PrematchText(2, "AVATARS/MALE-3", -200);
        // In message mode the opponent is announced as data from its own id, holding a small JSON
        // object with that id as VALUE, and no "connected" event comes.
        if (android) {
            engine::Json id = engine::Json::MakeObject();
            id.Set("TYPE", "ANDROID_ID");
            id.Set("VALUE", other.id);
            EXPECT_EQ(events[0], "data " + other.id + " " + id.ToText());
        } else {
            EXPECT_EQ(events[0], "connected " + other.id);
        }
        EXPECT_EQ(events[1], prematch);
        EXPECT_EQ(service.Opponent(), other.id);
        EXPECT_EQ(service.ExpectedPlayers(), 0);
        // The match record is the relay both use.
        EXPECT_TRUE(requests.Send({"get_multiplayer_actions", std::to_string(seed - 200), "0"}, me.session).Ok());
        // The session and ticket repeat those of the join, which is how the leave names the search
        // it ends.
        Post("/online/matchmaking/leave", {{"sessionToken", other.session}, {"ticket", "other"}});
        ASSERT_TRUE(until([&] { return events.size() >= 3; }));
        EXPECT_EQ(events[2], "left " + other.id);
        // The opponent has already left, so neither the cancel nor another 1.5 s of steps may add
        // a second "left" or any other event.
        service.CancelSearch();
        for (int i = 0; i < 90; ++i) {
            frame();
        }
        EXPECT_EQ(events.size(), 3u);
    }
}

// One account searches twice, as when a game is closed and started again. The first search's leave
// is held back until the second has joined, and the second must still be matched.
TEST_F(PlatformStandInsTest, TheLeaveOfAClosedGamesSearchArrivingLastKeepsTheAccountsNewSearch) {
    OnlineRequests requests(server_->Port());
    const OnlineRequests::Player me = requests.Register("again@example.com");
    const OnlineRequests::Player other = requests.Register("rival@example.com");
    engine::AccountSession::Keep(me.session);
    // No running routine means that the requests started so far have ended. Settling after each
    // step fixes the order in which the server sees them: old join, new join, old leave.
    const auto settle = [&] { return RunUntil([] { return engine::Routines::RunningCount() == 0; }); };
    // Held by pointer so that the old service can be destroyed in the middle of the test while the
    // new one lives on.
    auto closing = std::make_unique<engine::HttpRealTimeMatchService>();
    closing->StartSearch({57, false, 300, 3, "AVATARS/MALE-1"});
    ASSERT_TRUE(settle());
    engine::HttpRealTimeMatchService next;
    std::vector<std::string> opponents;
    // The state is ignored and data has no handler: the test needs only the id of whoever appears
    // first.
    next.SetHandlers({[&](const std::string& player, PlayerState) { opponents.push_back(player); }, {}});
    next.StartSearch({57, false, 400, 3, "AVATARS/MALE-1"});
    ASSERT_TRUE(settle());
    // The old search's leave reaches the server only now, after the new search's join.
    closing->CancelSearch();
    // Destroying the service right after the cancel covers a closing game too; settling afterwards
    // lets the leave arrive before the rival joins.
    closing.reset();
    ASSERT_TRUE(settle());
    const std::string joined = Post("/online/matchmaking/join", {{"sessionToken", other.session},
                                                                 {"ticket", "rival"},
                                                                 {"group", "57"},
                                                                 {"ranked", "0"},
                                                                 {"seed", "5"},
                                                                 {"partySize", "2"},
                                                                 {"avatar", "AVATARS/MALE-3"}});
    // The rival can be matched at once only if the account's new search survived the late leave.
    EXPECT_NE(joined.find("found"), std::string::npos) << joined;
    // RunUntil only runs frames, so the condition itself steps the service before it looks for an
    // opponent.
    ASSERT_TRUE(RunUntil([&] {
        next.Update(1.0f / 60);
        return !opponents.empty();
    }));
    EXPECT_EQ(opponents[0], other.id);
}

} // namespace
