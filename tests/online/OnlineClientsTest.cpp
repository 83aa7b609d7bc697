// The online clients driven by the headless engine's frames against the game's server on loopback,
// and against servers that are slow or never answer.
#include "engine/codec/Base64.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/Routines.h"
#include "engine/services/AccountSession.h"
#include "engine/services/PlayerSignIn.h"
#include "engine/services/ServiceSettings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "online/VelkMultiplayerLobby.h"
#include "online/api/VelkOnlineApi.h"
#include "online/api/VelkOnlineMatchCommunicator.h"
#include "online/ranked/PendingScoreSubmission.h"
#include "online/ranked/VelkOnlineLeaderboards.h"
#include "online/ranked/VelkOnlinePrematcher.h"
#include "online/ranked/VelkOnlineRanker.h"
#include "online/ranked/VelkOnlineResultSubmission.h"
#include "server/Database.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/engine/net/LoopbackSocketServer.h"
#include "tests/engine/net/PollUntil.h"
#include "tests/server/LocalServer.h"
#include "tests/server/OnlineRequests.h"
#include "tests/support/HeadlessFixture.h"

#include <atomic>
#include <fstream>
#include <future>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

// Runs the online clients frame by frame against a real server started for each test, with players
// A and B registered and one match between them. The clients take the server's address from
// ServiceSettings and the player from AccountSession, so a test picks both with UseServer and As
// before it starts a request. It then runs frames until a condition holds and checks the client's
// fields, or the score the server stored. Tests about slow or silent servers point the address at
// a small loopback server instead.
class OnlineClientsTest : public HeadlessFixture {
protected:
    static constexpr int kMatch = 42;

    void SetUp() override {
        HeadlessFixture::SetUp();
        // The address is a process-wide setting. TearDown puts this value back, or later tests
        // would call a server that is gone.
        savedAddress_ = engine::ServiceSettings::Current().serverAddress;
        server_ = std::make_unique<LocalServer>(dataFolder() / "server");
        // A fatal failure here skips the test body, but TearDown still runs, so TearDown must cope
        // with a half-finished SetUp.
        ASSERT_TRUE(server_->Started());
        UseServer(server_->Address());
        OnlineRequests requests(server_->Port());
        a_ = requests.Register("a@example.com");
        b_ = requests.Register("b@example.com");
        ASSERT_TRUE(server_->App().Online().CreateMatch({kMatch, a_.id, b_.id, true, 100}));
        // No player of an earlier test is signed in: the lobby would look its score up on this server.
        engine::PlayerSignIn::Current().Reset();
        // The tests hang their other clients on this same game object, so destroying it ends them
        // all together. The fixture keeps plain pointers and owns none of them.
        lobby_ = engine::GameObject::Create("Lobby")->AddComponent<VelkMultiplayerLobby>();
        communicator_ = lobby_->gameObject().AddComponent<VelkOnlineMatchCommunicator>();
    }
    void TearDown() override {
        engine::ServiceSettings::Current().serverAddress = savedAddress_;
        // The time-out test shortens this static value, which would otherwise stay short for the
        // tests after it.
        VelkOnlineApi::timeoutSeconds = 20.0f;
        server_.reset();
        HeadlessFixture::TearDown();
    }
    static void UseServer(const std::string& address) { engine::ServiceSettings::Current().serverAddress = address; }
    static void As(const OnlineRequests::Player& player) { engine::AccountSession::Keep(player.session); }
    // Runs frames until `done` holds.
    template <class Done> bool RunUntil(Done done) {
        return PollUntil([&] { RunFrames(1); }, done);
    }
    // Call this only after ExecuteFetch: Reset leaves lastFetchRequest null and it is dereferenced
    // here. The count is of the whole queue, which Reset empties: three messages, a Reset and one
    // more give 1, not 4.
    bool Fetched(std::size_t count) {
        return RunUntil([&] { return communicator_->lastFetchRequest->IsDone(); }) &&
               communicator_->queuedMessages.size() == count;
    }
    // Puts both start-up messages and B's surrender into the match and leaves A signed in. Each
    // send is waited for before the next, because sends under way together may reach the server in
    // another order, and because the session changes in between. A failed ASSERT in here leaves
    // only this helper, not the test that called it.
    void BothStarted() {
        As(a_);
        communicator_->ExecuteSend(kMatch, a_.id, OnlineRequests::Startup({70}));
        ASSERT_TRUE(RunUntil([] { return engine::Routines::RunningCount() == 0; }));
        As(b_);
        communicator_->ExecuteSend(kMatch, b_.id, OnlineRequests::Startup({40}));
        ASSERT_TRUE(RunUntil([] { return engine::Routines::RunningCount() == 0; }));
        // B gives up: the victory A claims then is one the relay bears out.
        communicator_->ExecuteSend(kMatch, b_.id, OnlineRequests::Command(R"({"TYPE": "INACTIVE"})"));
        ASSERT_TRUE(RunUntil([] { return engine::Routines::RunningCount() == 0; }));
        As(a_);
    }
    // Reads the score from the server object itself, not over HTTP, so it shows what was stored
    // and not what a client believes.
    int ServerScore(const std::string& id) { return static_cast<int>(server_->App().Online().ScoreOf(id).score); }

    std::string savedAddress_;
    std::unique_ptr<LocalServer> server_;
    OnlineRequests::Player a_, b_;
    VelkMultiplayerLobby* lobby_ = nullptr;
    VelkOnlineMatchCommunicator* communicator_ = nullptr;
};

TEST_F(OnlineClientsTest, ThreeSendsArriveAndFetchesGiveWhatFollowsTheLastId) {
    As(a_);
    for (const char* data : {"QQ==", "Qg==", "Qw=="}) {
        communicator_->ExecuteSend(kMatch, a_.id, data);
    }
    ASSERT_TRUE(RunUntil([] { return engine::Routines::RunningCount() == 0; }));
    As(b_);
    // The id given is the last one already known: 0 brings messages 1, 2 and 3, while 2 further
    // down brings only 3.
    communicator_->ExecuteFetch(kMatch, 0);
    ASSERT_TRUE(Fetched(3));
    // Sends run side by side, so they may reach the server in any order; the server numbers them as
    // they arrive.
    std::multiset<std::string> data;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(communicator_->queuedMessages[i].id, i + 1);
        EXPECT_EQ(communicator_->queuedMessages[i].owner, a_.id);
        data.insert(communicator_->queuedMessages[i].data);
    }
    // A multiset ignores the order but still counts duplicates, so one message delivered twice in
    // place of another would fail.
    EXPECT_EQ(data, (std::multiset<std::string>{"QQ==", "Qg==", "Qw=="}));
    // Which text became number 3 depends on the order of arrival, so it is remembered here and
    // compared with the second fetch.
    const std::string third = communicator_->queuedMessages[2].data;
    communicator_->Reset();
    communicator_->ExecuteFetch(kMatch, 2);
    ASSERT_TRUE(Fetched(1));
    EXPECT_EQ(communicator_->queuedMessages[0].id, 3);
    EXPECT_EQ(communicator_->queuedMessages[0].data, third);
    // The escaped part is the separator <{|}>, followed by the match number 42.
    EXPECT_THAT(communicator_->fetchURL,
                HasSubstr("/game/zarnling/api.php?data=get_multiplayer_actions%3C%7B%7C%7D%3E42"));
}

TEST_F(OnlineClientsTest, AServerSlowerThanThePollStillDelivers) {
    // These locals stand before the server because its handler uses them by reference. Locals are
    // destroyed in reverse order, so they outlive the server.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> arrivals = 0;
    LoopbackHttpServer slow([&](httplib::Server& routes) {
        routes.Get("/game/zarnling/api.php", [&](const httplib::Request&, httplib::Response& reply) {
            ++arrivals;
            released.wait();
            // The first line, 0, means success; then come id, owner and data. The closing line
            // feed leaves an empty last line, which must not be queued.
            reply.set_content("0\n1<{|}>P<{|}>DATA\n", "text/plain");
        });
    });
    UseServer(slow.Url(""));
    communicator_->ExecuteFetch(kMatch, 0);
    // Only once the handler has been entered is the fetch surely in flight and held there.
    ASSERT_TRUE(PollUntil([&] { RunFrames(1); }, [&] { return arrivals == 1; }));
    // The next polls find the fetch still in flight and wait for it.
    const auto inFlight = communicator_->lastFetchRequest;
    for (int poll = 0; poll < 3; ++poll) {
        RunFrames(90);
        communicator_->ExecuteFetch(kMatch, 0);
        // The same request object means that the poll started nothing new. The arrival count at
        // the end confirms it from the server's side.
        EXPECT_EQ(communicator_->lastFetchRequest, inFlight);
    }
    release.set_value();
    ASSERT_TRUE(Fetched(1));
    EXPECT_EQ(communicator_->queuedMessages[0].data, "DATA");
    EXPECT_EQ(arrivals, 1);
}

TEST_F(OnlineClientsTest, AFetchAbandonedByResetIsNeverRead) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> arrivals = 0;
    std::atomic<int> answered = 0;
    LoopbackHttpServer slow([&](httplib::Server& routes) {
        routes.Get("/game/zarnling/api.php", [&](const httplib::Request&, httplib::Response& reply) {
            // Only the first request is held; the one after Reset is answered at once.
            if (++arrivals == 1) {
                released.wait();
            }
            // The arrival count serves as the message id, so the abandoned reply carries 1 and the
            // next one 2. The id read at the end thus tells which reply was taken.
            reply.set_content("0\n" + std::to_string(arrivals) + "<{|}>P<{|}>DATA", "text/plain");
            ++answered;
        });
    });
    UseServer(slow.Url(""));
    communicator_->ExecuteFetch(kMatch, 0);
    ASSERT_TRUE(PollUntil([&] { RunFrames(1); }, [&] { return arrivals == 1; }));
    communicator_->Reset();
    release.set_value();
    ASSERT_TRUE(PollUntil([&] { RunFrames(1); }, [&] { return answered == 1; }));
    // The handler counts its answer before the client can have received it. These extra frames
    // give the late reply time to arrive, so the empty queue means it was ignored and not merely
    // still on its way.
    RunFrames(30);
    EXPECT_TRUE(communicator_->queuedMessages.empty());
    // The next poll starts at once and its reply is read.
    communicator_->ExecuteFetch(kMatch, 0);
    ASSERT_TRUE(Fetched(1));
    EXPECT_EQ(communicator_->queuedMessages[0].id, 2);
}

TEST_F(OnlineClientsTest, AServerThatNeverAnswersEndsInTheTimeOut) {
    LoopbackSocketServer silent;
    UseServer(silent.Url(""));
    // Set before the fetch starts, so that the request runs under the short limit.
    VelkOnlineApi::timeoutSeconds = 0.2f;
    communicator_->ExecuteFetch(kMatch, 0);
    // A time-out also counts as done, with nothing queued.
    ASSERT_TRUE(Fetched(0));
    EXPECT_THAT(communicator_->lastFetchRequest->Error(), HasSubstr("timed out"));
    // The next poll starts a new fetch.
    const auto timedOut = communicator_->lastFetchRequest;
    communicator_->ExecuteFetch(kMatch, 0);
    // A finished fetch, even a failed one, does not hold up the next poll; only one still in
    // flight does.
    EXPECT_NE(communicator_->lastFetchRequest, timedOut);
    communicator_->Reset();
    EXPECT_EQ(communicator_->lastFetchRequest, nullptr);
}

TEST_F(OnlineClientsTest, ScoresRanksAndPagesComeFromTheServer) {
    {
        // Ranked players as earlier matches left them: six above 120, then 96 on 50 points, ordered by wins.
        server::Database database(dataFolder() / "server" / server::ServerApp::kDatabaseFile);
        database.Write([&] {
            for (int i = 0; i < 103; ++i) {
                // Players p0 to p5 get 200 down to 195, p6 gets 120, and p7 to p102 get 50 each.
                // Wins equal the player's number, which settles the order among equal scores.
                database.Prepare("INSERT INTO online_scores (player, score, wins, defeats) VALUES (?, ?, ?, 0)")
                    .Bind(1, "p" + std::to_string(i))
                    .Bind(2, std::int64_t{i < 6 ? 200 - i : (i == 6 ? 120 : 50)})
                    .Bind(3, std::int64_t{i})
                    .Step();
            }
        });
    }
    auto* ranker = lobby_->gameObject().AddComponent<VelkOnlineRanker>();
    ranker->FetchData("p6", "Seventh");
    ASSERT_TRUE(RunUntil([&] { return ranker->knownValuesAvailable; }));
    // Six players stand above 120, so p6 is seventh.
    EXPECT_EQ(ranker->knownScore, 120);
    EXPECT_EQ(ranker->knownRank, 7);
    ranker->FetchData("G:BOT004", "Definitely Not a Bot");
    // The flag may still be true from the lookup before, so this waits for the routines to end
    // instead. A bot's 0 and 0 count as known values, not as a failed lookup.
    ASSERT_TRUE(RunUntil([] { return engine::Routines::RunningCount() == 0; }));
    EXPECT_TRUE(ranker->knownValuesAvailable);
    EXPECT_EQ(ranker->knownScore, 0);
    EXPECT_EQ(ranker->knownRank, 0);

    auto* boards = lobby_->gameObject().AddComponent<VelkOnlineLeaderboards>();
    // Skips the first 100 of 103 players, which leaves three rows.
    boards->RequestLeaderboards(100);
    ASSERT_TRUE(RunUntil([&] { return boards->valuesAvailable; }));
    EXPECT_EQ(boards->totalCount, 103);
    ASSERT_EQ(boards->loadedEntries.size(), 3u);
    // Among the players on 50 points, place 8 is p102 with 102 wins, and each place down has one
    // win fewer: place 101 has 9 and place 103 has 7. The names are blank because only score rows
    // were inserted.
    EXPECT_EQ(boards->loadedEntries[0], "#101 -  - 50pts - 9 WINS / 0 DEFEATS");
    EXPECT_EQ(boards->loadedEntries[2], "#103 -  - 50pts - 7 WINS / 0 DEFEATS");
}

// Every log line of the game and of the server (one process here) through a whole ranked submission.
TEST_F(OnlineClientsTest, ARankedSubmissionScoresOnceAndLogsNoSecret) {
    // The server logs from its own threads, so the list needs a lock.
    std::mutex mutex;
    std::vector<std::string> lines;
    const int listener = engine::Log::AddListener([&](const engine::LogLine& line) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line.text);
    });
    BothStarted();
    As(a_);
    auto* prematcher = lobby_->gameObject().AddComponent<VelkOnlinePrematcher>();
    auto* ranker = lobby_->gameObject().AddComponent<VelkOnlineRanker>();
    auto* submission = lobby_->gameObject().AddComponent<VelkOnlineResultSubmission>();
    // The test asks for the rank only once. The move from rank 0 to rank 1 after the submission
    // relies on the lobby knowing this ranker.
    lobby_->localPlayerRanker = ranker;
    ranker->FetchData(a_.id, "Alpha");
    prematcher->RequestToken(a_.id);
    // Token and rank come from separate requests that may finish in either order.
    ASSERT_TRUE(RunUntil([&] { return prematcher->lastToken > 0 && ranker->knownValuesAvailable; }));
    EXPECT_EQ(ranker->knownRank, 0);
    const int token = prematcher->lastToken;
    submission->SubmitResult(a_.id, token, 12, true, lobby_);
    // No frame has run since SubmitResult, so the record is stored within the call, before any
    // reply could arrive.
    EXPECT_TRUE(engine::Preferences::HasKey(VelkOnlineResultSubmission::kPendingKey));
    ASSERT_TRUE(RunUntil([&] { return submission->successValue == 0 && ranker->knownRank == 1; }));
    EXPECT_EQ(submission->newScore, 12);
    EXPECT_EQ(ranker->knownScore, 12);
    EXPECT_FALSE(engine::Preferences::HasKey(VelkOnlineResultSubmission::kPendingKey));
    // The same token again is refused; the score stays.
    submission->SubmitResult(a_.id, token, 12, true, lobby_);
    // successValue is still 0 from the first submission until the refusal arrives, so the wait
    // watches the record instead. A refusal removes it too, or the result would be sent again at
    // every start.
    ASSERT_TRUE(RunUntil([&] { return !engine::Preferences::HasKey(VelkOnlineResultSubmission::kPendingKey); }));
    EXPECT_EQ(submission->successValue, -1);
    EXPECT_EQ(ServerScore(a_.id), 12);
    // The listener refers to locals of this test and must be gone before they are.
    engine::Log::RemoveListener(listener);

    const std::string key = VelkOnlineResultSubmission::SecretKeyForToken(token);
    // This must join the same fields in the same order as the submission does, or the search below
    // would look for a text that was never in use.
    const std::string signature = VelkOnlineResultSubmission::Md5Sum(a_.id + std::to_string(token) + "12" + key);
    std::lock_guard<std::mutex> lock(mutex);
    // These two checks show that lines were really collected; the loop below would pass on an
    // empty list.
    EXPECT_THAT(lines, testing::Contains("XXX SENDING: ranked_result"));
    EXPECT_THAT(lines, testing::Contains(HasSubstr("Failed to submit ranked score. Code: BAD_TOKEN")));
    for (const std::string& line : lines) {
        for (const std::string& secret : {a_.session, b_.session, std::to_string(token), key, signature}) {
            EXPECT_THAT(line, testing::Not(HasSubstr(secret))) << "a log line holds a secret";
        }
    }
}

TEST_F(OnlineClientsTest, AResultInterruptedByTheEndOfTheGameIsSentOnceAtTheNextStart) {
    BothStarted();
    As(a_);
    auto* prematcher = lobby_->gameObject().AddComponent<VelkOnlinePrematcher>();
    prematcher->RequestToken(a_.id);
    ASSERT_TRUE(RunUntil([&] { return prematcher->lastToken > 0; }));
    // The result goes to a server that takes the request and never answers; the game ends meanwhile.
    {
        LoopbackSocketServer silent;
        UseServer(silent.Url(""));
        lobby_->gameObject().AddComponent<VelkOnlineResultSubmission>()->SubmitResult(a_.id, prematcher->lastToken, 12,
                                                                                      true, lobby_);
        // Reads the file from disk and not through Preferences, to show that the record would
        // outlive the process.
        std::ifstream file(engine::DataFolder::Get() / "preferences.json");
        std::stringstream stored;
        stored << file.rdbuf();
        EXPECT_THAT(stored.str(), HasSubstr("PENDING_RESULT_SUBMISSION"));
        // The record names neither server nor session; the next start uses the ones set by then.
        EXPECT_THAT(stored.str(), testing::Not(HasSubstr("http")));
        EXPECT_THAT(stored.str(), testing::Not(HasSubstr(a_.session)));
        // The lobby, communicator and prematcher go with this object, so their pointers must not
        // be used from here on.
        engine::GameObject::Destroy(&lobby_->gameObject());
        RunFrames(1);
    }
    ASSERT_TRUE(engine::Preferences::HasKey(VelkOnlineResultSubmission::kPendingKey));
    EXPECT_EQ(ServerScore(a_.id), 0);
    // The next start: the configured server is this one now.
    UseServer(server_->Address());
    PendingScoreSubmission::Begin();
    ASSERT_NE(engine::GameObject::Find("PendingScoreSubmission"), nullptr);
    // The object created by Begin removes itself once the result is settled, so its absence marks
    // the end.
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("PendingScoreSubmission") == nullptr; }));
    EXPECT_FALSE(engine::Preferences::HasKey(VelkOnlineResultSubmission::kPendingKey));
    EXPECT_EQ(ServerScore(a_.id), 12);
    // A start without a pending result sends nothing.
    PendingScoreSubmission::Begin();
    EXPECT_EQ(engine::GameObject::Find("PendingScoreSubmission"), nullptr);
    EXPECT_EQ(ServerScore(a_.id), 12);
}

TEST_F(OnlineClientsTest, AResultTheServerTookBeforeTheGameEndedCountsOnce) {
    BothStarted();
    As(a_);
    auto* prematcher = lobby_->gameObject().AddComponent<VelkOnlinePrematcher>();
    auto* submission = lobby_->gameObject().AddComponent<VelkOnlineResultSubmission>();
    prematcher->RequestToken(a_.id);
    ASSERT_TRUE(RunUntil([&] { return prematcher->lastToken > 0; }));
    // Kept so that the very same record can be written back after the server has accepted it.
    const VelkOnlineResultSubmission::Result result{a_.id, prematcher->lastToken, 12, true};
    submission->SubmitResult(result.playerId, result.token, result.points, result.victory, lobby_);
    ASSERT_TRUE(RunUntil([&] { return submission->successValue == 0; }));
    // The reply was lost with the game: the record is still there at the next start.
    engine::Preferences::SetString(VelkOnlineResultSubmission::kPendingKey,
                                   VelkOnlineResultSubmission::PendingRecord(result));
    // The token is already spent, so this second sending adds nothing: the score stays 12 and does
    // not become 24. The record goes all the same.
    PendingScoreSubmission::Begin();
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("PendingScoreSubmission") == nullptr; }));
    EXPECT_FALSE(engine::Preferences::HasKey(VelkOnlineResultSubmission::kPendingKey));
    EXPECT_EQ(ServerScore(a_.id), 12);
}

} // namespace
