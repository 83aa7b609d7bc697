// The online API on the real server over loopback: the relay, tokens, results, scores and
// leaderboards, and every request the server must refuse without changing anything.
#include "combat/SharedDice.h"
#include "content/skills/SkillDatabase.h"
#include "server/MatchmakingQueue.h"
#include "tests/server/OnlineRequests.h"
#include "tests/server/RawConnection.h"
#include "tests/server/ServerFixture.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using ApiReply = OnlineRequests::Reply;
using Lines = std::vector<std::string>;

class OnlineRoutesTest : public ServerFixture {
protected:
    static constexpr std::int32_t kMatch = 4242;

    void SetUp() override {
        ServerFixture::SetUp();
        Begin();
    }
    // Three players, and a ranked match between the first two.
    void Begin() {
        api_ = std::make_unique<OnlineRequests>(Port());
        const std::string round = std::to_string(++rounds_);
        a_ = api_->Register("a" + round + "@example.com");
        b_ = api_->Register("b" + round + "@example.com");
        c_ = api_->Register("c" + round + "@example.com");
        ASSERT_FALSE(a_.id.empty());
        match_ = kMatch + rounds_ - 1;
        ASSERT_TRUE(Server().App().Online().CreateMatch({match_, a_.id, b_.id, true, 100}));
    }
    void Restart(const server::ServerOptions& options) {
        RestartServer(options);
        Begin();
    }
    ApiReply Relay(const OnlineRequests::Player& player, const std::string& data, std::int32_t match = 0) {
        return api_->Send({"multiplayer_action", std::to_string(match != 0 ? match : match_), player.id, data},
                          player.session);
    }
    ApiReply Fetch(const OnlineRequests::Player& player, const std::string& after, std::int32_t match = 0) {
        return api_->Send({"get_multiplayer_actions", std::to_string(match != 0 ? match : match_), after},
                          player.session);
    }
    std::string Token(const OnlineRequests::Player& player) {
        const ApiReply reply = api_->Send({"ranked_prematch", player.id}, player.session);
        EXPECT_TRUE(reply.Ok());
        return reply.lines.size() > 1 ? reply.lines[1] : "";
    }
    ApiReply Result(const OnlineRequests::Player& player, const std::string& token, int points, bool victory) {
        return api_->Send(OnlineRequests::SignedResult(player.id, token, points, victory), player.session);
    }
    Lines Score(const std::string& id, const std::string& name = "Someone", const std::string& session = "") {
        const ApiReply reply = api_->Send({"get_score", id, name}, session);
        EXPECT_TRUE(reply.Ok()) << reply.status;
        return reply.lines;
    }
    // Both players have sent their STARTUP, a level 70 party for A, 95 for B, and B has given up: A won.
    void BothStarted() {
        ASSERT_TRUE(Relay(a_, OnlineRequests::Startup({12, 70, 3})).Ok());
        ASSERT_TRUE(Relay(b_, OnlineRequests::Startup({95})).Ok());
        ASSERT_TRUE(Relay(b_, Command(R"({"TYPE": "INACTIVE"})")).Ok());
    }
    static std::string Command(const std::string& json) { return OnlineRequests::Command(json); }
    // A nonce whose accuracy roll (a move's first draw) lets the skill land in match `match`.
    static int LandingNonce(std::int32_t match, int skill) {
        const float accuracy = SkillDatabase::get(skill)->hurtOtherAccuracy;
        int nonce = 1;
        while (nonce < 100 && SharedDice::RealAt(match, nonce, 0.0f, 100.0f) > accuracy) {
            ++nonce;
        }
        return nonce;
    }
    // The first damaging skill a unit of the test species has at `level`.
    static int Attack(int level) {
        for (const int id : OnlineRequests::Skills(level)) {
            const SkillDatabase::Entry skill = SkillDatabase::get(id);
            if (skill && skill->hurtOther && skill->power > 0) {
                return id;
            }
        }
        return 0;
    }

    std::unique_ptr<OnlineRequests> api_;
    OnlineRequests::Player a_, b_, c_;
    int rounds_ = 0;
    std::int32_t match_ = kMatch;
};

TEST_F(OnlineRoutesTest, RelayNumbersMessagesPerMatchAndAnswersAfterTheLastId) {
    ASSERT_TRUE(Relay(a_, "QQ==").Ok());
    ASSERT_TRUE(Relay(b_, "Qg==").Ok());
    ASSERT_TRUE(Relay(a_, "Qw==").Ok());
    EXPECT_EQ(
        Fetch(b_, "0").lines,
        (Lines{"0", "1<{|}>" + a_.id + "<{|}>QQ==", "2<{|}>" + b_.id + "<{|}>Qg==", "3<{|}>" + a_.id + "<{|}>Qw=="}));
    EXPECT_EQ(Fetch(a_, "2").lines, (Lines{"0", "3<{|}>" + a_.id + "<{|}>Qw=="}));
    EXPECT_EQ(Fetch(a_, "3").lines, (Lines{"0"}));
    EXPECT_EQ(Fetch(a_, "99").lines, (Lines{"0"}));
    // Another match has its own numbering.
    ASSERT_TRUE(Server().App().Online().CreateMatch({7, b_.id, c_.id, false, 50}));
    ASSERT_FALSE(Server().App().Online().CreateMatch({7, a_.id, c_.id, false, 50}));
    ASSERT_TRUE(Relay(c_, "RA==", 7).Ok());
    EXPECT_EQ(Fetch(b_, "0", 7).lines, (Lines{"0", "1<{|}>" + c_.id + "<{|}>RA=="}));
}

TEST_F(OnlineRoutesTest, AReplyHoldsAtMostAHundredMessages) {
    for (int i = 0; i < 150; ++i) {
        ASSERT_TRUE(Relay(a_, "m" + std::to_string(i)).Ok());
    }
    const ApiReply first = Fetch(b_, "0");
    ASSERT_EQ(first.lines.size(), 101u);
    EXPECT_EQ(first.lines.back(), "100<{|}>" + a_.id + "<{|}>m99");
    const ApiReply rest = Fetch(b_, "100");
    ASSERT_EQ(rest.lines.size(), 51u);
    EXPECT_EQ(rest.lines.back(), "150<{|}>" + a_.id + "<{|}>m149");
}

TEST_F(OnlineRoutesTest, ParallelPostersGetDistinctIncreasingIds) {
    std::vector<std::thread> posters;
    std::atomic<int> accepted = 0;
    for (int t = 0; t < 8; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                accepted += Relay(t % 2 ? a_ : b_, "t" + std::to_string(t) + "-" + std::to_string(i)).Ok() ? 1 : 0;
            }
        });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    ASSERT_EQ(accepted, 160);
    std::set<std::string> data;
    int id = 0;
    for (const char* after : {"0", "100"}) {
        const ApiReply reply = Fetch(a_, after);
        for (std::size_t i = 1; i < reply.lines.size(); ++i) {
            EXPECT_EQ(reply.lines[i].substr(0, reply.lines[i].find('<')), std::to_string(++id));
            data.insert(reply.lines[i].substr(reply.lines[i].rfind('>') + 1));
        }
    }
    EXPECT_EQ(id, 160);
    EXPECT_EQ(data.size(), 160u);
}

TEST_F(OnlineRoutesTest, RankedResultsScoreTheWinnerAndTheLoserOnce) {
    BothStarted();
    const std::string tokenA = Token(a_);
    const std::string tokenB = Token(b_);
    // A's highest level is 70: a victory is worth 12; B's is 95: a defeat costs 12.
    EXPECT_EQ(Result(a_, tokenA, 12, true).lines, (Lines{"0", "12"}));
    EXPECT_EQ(Result(b_, tokenB, 12, false).lines, (Lines{"0", "-12"}));
    Score(a_.id, "Alpha", a_.session);
    EXPECT_EQ(Score(a_.id), (Lines{"0", "12", "1"}));
    EXPECT_EQ(Score(b_.id), (Lines{"0", "-12", "2"}));
    EXPECT_EQ(api_->Send({"leaderboards", "0"}).lines,
              (Lines{"0", "2", "Alpha<{|}>12<{|}>1<{|}>0", "<{|}>-12<{|}>0<{|}>1"}));
    // The match is over for both: with no match running and no bot handed out, there is no token.
    EXPECT_EQ(api_->Send({"ranked_prematch", a_.id}, a_.session).status, 404);
    // A second result of the same match, with a token asked before it ended, is refused too.
    EXPECT_EQ(Result(a_, tokenA, 12, true).status, 403);
    EXPECT_EQ(Score(a_.id), (Lines{"0", "12", "1"}));
}

TEST_F(OnlineRoutesTest, NoMatchNoPointsAndABotOnlyAfterTheServersSearchTime) {
    // Five tokens asked with no match: none is given, so no claim can score.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(api_->Send({"ranked_prematch", c_.id}, c_.session).status, 404);
    }
    EXPECT_EQ(Result(c_, "12345", 7, true).status, 403);
    EXPECT_EQ(Score(c_.id), (Lines{"0", "0", "0"}));
    // A ranked search that stays unmatched: a bot only once the server's own clock says 12 s have passed.
    std::int64_t now = 1000;
    server::MatchmakingQueue queue(Server().App().Online(), [&] { return now; });
    ASSERT_EQ(queue.Join(c_.id, {2, true, 5, 1, "BODY", "t1"}), server::MatchmakingQueue::Joined::Waiting);
    now += 7;
    queue.Leave(c_.id, "t1");
    ASSERT_EQ(queue.Join(c_.id, {2, true, 6, 1, "BODY", "t2"}), server::MatchmakingQueue::Joined::Waiting);
    using Grant = server::OnlineStore::BotGrant;
    EXPECT_EQ(queue.TakeBotGrant(c_.id), Grant::None) << "7 s of searching";
    now += 7;
    EXPECT_EQ(queue.TakeBotGrant(c_.id), Grant::Ranked) << "14 s of searching";
    EXPECT_EQ(queue.TakeBotGrant(c_.id), Grant::None) << "one bot per search";
    // A casual search's bot is a casual one, and a search that found a person has none.
    ASSERT_EQ(queue.Join(b_.id, {3, false, 7, 1, "BODY", "t3"}), server::MatchmakingQueue::Joined::Waiting);
    now += 13;
    EXPECT_EQ(queue.TakeBotGrant(b_.id), Grant::Casual);
    ASSERT_EQ(queue.Join(a_.id, {4, true, 8, 1, "BODY", "t4"}), server::MatchmakingQueue::Joined::Waiting);
    now += 13;
    ASSERT_EQ(queue.Join(c_.id, {4, true, 9, 1, "BODY", "t5"}), server::MatchmakingQueue::Joined::Found);
    EXPECT_EQ(queue.TakeBotGrant(a_.id), Grant::None);
    // A casual bot's token scores nothing: no ranked points can be claimed with it.
    server::OnlineStore& store = Server().App().Online();
    const std::optional<std::int32_t> casual = store.IssueToken("lonely", [] { return Grant::Casual; });
    ASSERT_TRUE(casual.has_value());
    std::int64_t score = 0;
    EXPECT_EQ(store.Submit("lonely", *casual, 7, true, score), server::OnlineStore::Outcome::BadPoints);
    EXPECT_EQ(store.Submit("lonely", *casual, 0, true, score), server::OnlineStore::Outcome::Done);
    EXPECT_EQ(store.ScoreOf("lonely").score, 0);
}

TEST_F(OnlineRoutesTest, AResultIsRefusedOverTheCapOrWithAForgedSignature) {
    // A cap-30 match where B fields a level-95 unit: neither player's result counts.
    ASSERT_TRUE(Server().App().Online().CreateMatch({5031, a_.id, b_.id, true, 30}));
    ASSERT_TRUE(Relay(a_, OnlineRequests::Startup({30}), 5031).Ok());
    ASSERT_TRUE(Relay(b_, OnlineRequests::Startup({95}), 5031).Ok());
    ASSERT_TRUE(Relay(b_, Command(R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": "1", "NONCE": "5"})"), 5031).Ok());
    const ApiReply overCap = Result(b_, Token(b_), 16, true);
    EXPECT_EQ(overCap.status, 403);
    EXPECT_EQ(overCap.lines.front(), "OVER_CAP");
    EXPECT_EQ(Result(a_, Token(a_), 5, false).lines.front(), "OVER_CAP");
    EXPECT_EQ(Score(b_.id), (Lines{"0", "0", "0"}));
    // A party the rules cannot make (a species the game does not have): the duel never took place.
    ASSERT_TRUE(Server().App().Online().CreateMatch({5030, c_.id, b_.id, true, 100}));
    ASSERT_TRUE(Relay(c_, OnlineRequests::Startup({30}), 5030).Ok());
    ASSERT_TRUE(Relay(b_,
                      Command(R"({"TYPE": "STARTUP", "PARTY": [{"NAME": "NOSUCH", "LEVEL": "5", "REBIRTHS": "0",)"
                              R"( "SKILLS": []}]})"),
                      5030)
                    .Ok());
    ASSERT_TRUE(Relay(b_, Command(R"({"TYPE": "INACTIVE"})"), 5030).Ok());
    EXPECT_EQ(Result(c_, Token(c_), 8, true).lines.front(), "VOID_MATCH");
    // A signature of the right form that the key does not give.
    ASSERT_TRUE(Server().App().Online().CreateMatch({5032, a_.id, c_.id, true, 100}));
    ASSERT_TRUE(Relay(a_, OnlineRequests::Startup({40}), 5032).Ok());
    ASSERT_TRUE(Relay(c_, OnlineRequests::Startup({40}), 5032).Ok());
    ASSERT_TRUE(Relay(c_, Command(R"({"TYPE": "INACTIVE"})"), 5032).Ok());
    const std::string token = Token(a_);
    const ApiReply forged = api_->Send({"ranked_result", a_.id, token, "8", std::string(32, 'a'), "1"}, a_.session);
    EXPECT_EQ(forged.status, 403);
    EXPECT_EQ(forged.lines.front(), "BAD_SIGNATURE");
    // Signed for other points than it claims.
    std::vector<std::string> moved = OnlineRequests::SignedResult(a_.id, token, 8, true);
    moved[3] = "16";
    EXPECT_EQ(api_->Send(moved, a_.session).lines.front(), "BAD_SIGNATURE");
    EXPECT_TRUE(Result(a_, token, 8, true).Ok());
}

TEST_F(OnlineRoutesTest, CasualResultsAndBotIdsRecordNothing) {
    ASSERT_TRUE(Server().App().Online().CreateMatch({9, a_.id, c_.id, false, 50}));
    const std::string casual = Token(c_);
    EXPECT_EQ(Result(c_, casual, 0, true).lines, (Lines{"0", "0"}));
    EXPECT_EQ(Score(c_.id), (Lines{"0", "0", "0"}));
    EXPECT_EQ(Score("G:BOT004", "Definitely Not a Bot"), (Lines{"0", "0", "0"}));
    EXPECT_EQ(api_->Send({"leaderboards", "0"}).lines, (Lines{"0", "0"}));
}

TEST_F(OnlineRoutesTest, PagesOfAHundredGoByScore) {
    server::OnlineStore& store = Server().App().Online();
    // 130 players, each with one bot victory worth 3, 5 or 7.
    for (int i = 0; i < 130; ++i) {
        const std::string id = "p" + std::to_string(1000 + i);
        std::int64_t score = 0;
        const std::optional<std::int32_t> token =
            store.IssueToken(id, [] { return server::OnlineStore::BotGrant::Ranked; });
        ASSERT_TRUE(token.has_value());
        ASSERT_EQ(store.Submit(id, *token, i % 3 == 0 ? 7 : (i % 3 == 1 ? 5 : 3), true, score),
                  server::OnlineStore::Outcome::Done);
    }
    const ApiReply first = api_->Send({"leaderboards", "0"});
    ASSERT_EQ(first.lines.size(), 102u);
    EXPECT_EQ(first.lines[1], "130");
    EXPECT_EQ(first.lines[2], "<{|}>7<{|}>1<{|}>0");
    const ApiReply second = api_->Send({"leaderboards", "100"});
    ASSERT_EQ(second.lines.size(), 32u);
    EXPECT_EQ(second.lines.back(), "<{|}>3<{|}>1<{|}>0");
    EXPECT_EQ(Score("p1128"), (Lines{"0", "3", "88"})); // 44 players have 7, 43 have 5
}

// Each refusal leaves the relay, the tokens and the scores as they were.
TEST_F(OnlineRoutesTest, RefusedRequestsChangeNothing) {
    BothStarted();
    const std::string tokenA = Token(a_);
    const std::string tokenB = Token(b_);
    httplib::Client client("127.0.0.1", Port());
    OnlineRequests::Player closed = api_->Register("d@example.com");
    client.Post("/account/logout", "sessionToken=" + closed.session, "application/x-www-form-urlencoded");
    ASSERT_TRUE(Server().App().Online().CreateMatch({11, closed.id, c_.id, true, 100}));
    const OnlineRequests::Player lone = api_->Register("e@example.com");
    const std::string badEscape =
        "data=multiplayer_action%3C%7B%7C%7D%3E4242%3C%7B%7C%7D%3E" + a_.id + "%3C%7B%7C%7D%3EQQ%3";
    struct Case {
        const char* what;
        ApiReply reply;
        int status;
    };
    const Case cases[] = {
        {"no session", api_->Send({"multiplayer_action", "4242", a_.id, "QQ=="}), 401},
        {"an ended session", api_->Send({"multiplayer_action", "11", closed.id, "QQ=="}, closed.session), 401},
        {"another player's id", api_->Send({"multiplayer_action", "4242", b_.id, "QQ=="}, a_.session), 403},
        {"a post by a player outside the match", Relay(c_, "QQ=="), 403},
        {"a fetch by a player outside the match", Fetch(c_, "0"), 403},
        {"an unknown match", Relay(a_, "QQ==", 5), 404},
        {"a token with no match", api_->Send({"ranked_prematch", lone.id}, lone.session), 404},
        {"points that do not follow", Result(a_, tokenA, 16, true), 403},
        {"another player's token", Result(a_, tokenB, 12, true), 403},
        {"an unknown token", Result(a_, "12345", 12, true), 403},
        {"a token of the other session's id", Result(b_, tokenA, 12, false), 403},
        {"a token without a session", api_->Send(OnlineRequests::SignedResult(a_.id, tokenA, 12, true)), 401},
        {"a malformed signature", api_->Send({"ranked_result", a_.id, tokenA, "12", "XYZ", "1"}, a_.session), 400},
        {"a negative last id", Fetch(a_, "-1"), 400},
        {"a last id that is not a number", Fetch(a_, "1x"), 400},
        {"a match id that is not a number", api_->Send({"get_multiplayer_actions", "x", "0"}, a_.session), 400},
        {"bad percent-encoding", api_->RawQuery(badEscape, a_.session), 400},
        {"a stray percent sign", api_->RawQuery("data=leaderboards%3C%7B%7C%7D%3E%G0"), 400},
        {"a second query key", api_->RawQuery("data=leaderboards%3C%7B%7C%7D%3E0&x=1"), 400},
        {"no query", api_->RawQuery(""), 400},
        {"a negative start", api_->Send({"leaderboards", "-100"}), 400},
        {"an unknown action", api_->Send({"drop_tables", "1"}), 404},
        {"a nickname with the separator", api_->Send({"get_score", a_.id, "A<{|}>B"}, a_.session), 404},
        {"a nickname with a line feed", api_->Send({"get_score", a_.id, "A\nB"}, a_.session), 400},
        {"a nickname of 33 characters", api_->Send({"get_score", a_.id, std::string(33, 'N')}, a_.session), 400},
        {"a URL over the limit", api_->Send({"multiplayer_action", "4242", a_.id, std::string(9000, 'Q')}, a_.session),
         414},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.reply.status, c.status) << c.what;
        ASSERT_FALSE(c.reply.lines.empty()) << c.what;
        EXPECT_NE(c.reply.lines.front(), "0") << c.what;
    }
    // What stood before the refusals still stands: three messages, no scores, no names.
    EXPECT_EQ(Fetch(b_, "0").lines.size(), 4u);
    EXPECT_EQ(api_->Send({"leaderboards", "0"}).lines, (Lines{"0", "0"}));
    EXPECT_TRUE(api_->Send({"get_score", a_.id, std::string(32, 'N')}, a_.session).Ok());
    // The tokens refused above are still good once.
    EXPECT_TRUE(Result(a_, tokenA, 12, true).Ok());
    EXPECT_EQ(Result(a_, tokenA, 12, true).status, 403);
    // A result that agrees with the winner's contradicts it.
    EXPECT_EQ(Result(b_, tokenB, 16, true).status, 409); // B at level 95 would win 16, but A won
    EXPECT_EQ(Result(b_, Token(b_), 16, true).status, 409);
    EXPECT_EQ(Score(a_.id), (Lines{"0", "12", "1"}));
    EXPECT_EQ(Score(b_.id), (Lines{"0", "0", "0"}));
}

TEST_F(OnlineRoutesTest, AClaimTheRelayDoesNotShowIsRefusedAndTheHonestWinnerOfALeaverScores) {
    // The server's clock is the test's: a fixed moment that only the test moves.
    std::int64_t now = 1'900'000'000;
    Server().App().Online().SetClock([&] { return now; });
    ASSERT_TRUE(Server().App().Online().CreateMatch({5051, a_.id, b_.id, true, 100}));
    ASSERT_TRUE(Relay(a_, OnlineRequests::Startup({70}), 5051).Ok());
    ASSERT_TRUE(Relay(b_, OnlineRequests::Startup({95}), 5051).Ok());
    // A claims victory right after the start-up, then leaves.
    const ApiReply early = Result(a_, Token(a_), 12, true);
    EXPECT_EQ(early.status, 409);
    EXPECT_EQ(early.lines.front(), "NOT_SHOWN");
    // B's game keeps reading the relay and, with A gone, shows its win.
    for (int i = 0; i < 16; ++i) {
        now += 2;
        ASSERT_TRUE(Fetch(b_, "0", 5051).Ok());
    }
    EXPECT_EQ(Result(b_, Token(b_), 16, true).lines, (Lines{"0", "16"}));
    EXPECT_EQ(Score(a_.id), (Lines{"0", "0", "0"}));

    // A player who said it stopped playing cannot claim the win, whatever moves it made before.
    ASSERT_TRUE(Server().App().Online().CreateMatch({5052, a_.id, c_.id, true, 100}));
    ASSERT_TRUE(Relay(a_, OnlineRequests::Startup({70}), 5052).Ok());
    ASSERT_TRUE(Relay(c_, OnlineRequests::Startup({40}), 5052).Ok());
    ASSERT_TRUE(Relay(a_, OnlineRequests::Move(Attack(70), 5), 5052).Ok());
    ASSERT_TRUE(Relay(a_, Command(R"({"TYPE": "INACTIVE"})"), 5052).Ok());
    EXPECT_EQ(Result(a_, Token(a_), 12, true).lines.front(), "REFUTED");
    EXPECT_EQ(Result(c_, Token(c_), 8, true).lines, (Lines{"0", "8"}));
}

TEST_F(OnlineRoutesTest, TheReplayOfTheRelayDecidesWhoWon) {
    std::int64_t now = 1'900'000'000;
    Server().App().Online().SetClock([&] { return now; });
    // Equal parties at level 30; one move of A, then A claims victory, and so does B: the duel goes on.
    ASSERT_TRUE(Server().App().Online().CreateMatch({5061, a_.id, b_.id, true, 100, 5061, 0}));
    ASSERT_TRUE(Relay(a_, OnlineRequests::Startup({30}), 5061).Ok());
    ASSERT_TRUE(Relay(b_, OnlineRequests::Startup({30}), 5061).Ok());
    ASSERT_TRUE(Relay(a_, OnlineRequests::Move(Attack(30), LandingNonce(5061, Attack(30))), 5061).Ok());
    EXPECT_EQ(Result(a_, Token(a_), 8, true).lines.front(), "NOT_SHOWN");
    EXPECT_EQ(Result(b_, Token(b_), 8, true).lines.front(), "NOT_SHOWN");

    // A level-100 unit against a level-1 one: its landing hit knocks the party out; whatever comes after
    // the end changes nothing.
    ASSERT_TRUE(Server().App().Online().CreateMatch({5062, a_.id, c_.id, true, 100}));
    ASSERT_TRUE(Relay(a_, OnlineRequests::Startup({100}), 5062).Ok());
    ASSERT_TRUE(Relay(c_, OnlineRequests::Startup({1}), 5062).Ok());
    ASSERT_TRUE(Relay(a_, OnlineRequests::Move(Attack(100), LandingNonce(5062, Attack(100))), 5062).Ok());
    ASSERT_TRUE(Relay(a_, Command(R"({"TYPE": "INACTIVE"})"), 5062).Ok());
    const ApiReply refuted = Result(c_, Token(c_), 8, true);
    EXPECT_EQ(refuted.status, 409);
    EXPECT_EQ(refuted.lines.front(), "REFUTED");
    EXPECT_EQ(Result(c_, Token(c_), 5, false).lines, (Lines{"0", "-5"}));
    EXPECT_EQ(Result(a_, Token(a_), 16, true).lines, (Lines{"0", "16"}));
}

TEST_F(OnlineRoutesTest, TheServersClockEndsTheTurnOfAPlayerWhoStoppedOrDidNotReplace) {
    std::int64_t now = 1'900'000'000;
    Server().App().Online().SetClock([&] { return now; });
    // B's game keeps reading the relay (it has not left) while its turn runs, then A claims.
    const auto wait = [&](std::int32_t match, int seconds) {
        for (int i = 0; i < seconds; ++i) {
            now += 1;
            ASSERT_TRUE(Fetch(b_, "0", match).Ok());
            ASSERT_TRUE(Fetch(a_, "0", match).Ok());
        }
    };
    // B, the faster, let its first turn run out; A moved; B's second turn runs out too.
    ASSERT_TRUE(Server().App().Online().CreateMatch({5071, a_.id, b_.id, true, 100}));
    ASSERT_TRUE(Relay(a_, OnlineRequests::Startup({30}), 5071).Ok());
    ASSERT_TRUE(Relay(b_, OnlineRequests::Startup({60}), 5071).Ok());
    ASSERT_TRUE(Relay(b_, Command(R"({"TYPE": "GIVE_TURN"})"), 5071).Ok());
    ASSERT_TRUE(Relay(a_, OnlineRequests::Move(Attack(30), 3), 5071).Ok());
    wait(5071, 44);
    EXPECT_EQ(Result(a_, Token(a_), 8, true).lines.front(), "NOT_SHOWN");
    wait(5071, 2);
    EXPECT_EQ(Result(a_, Token(a_), 8, true).lines, (Lines{"0", "8"}));

    // C's only unit is knocked out and C never summons another: a claim for the replacement not chosen
    // stands only once C's turn has run out.
    ASSERT_TRUE(Server().App().Online().CreateMatch({5072, a_.id, b_.id, true, 100}));
    ASSERT_TRUE(Relay(a_, OnlineRequests::Startup({100}), 5072).Ok());
    ASSERT_TRUE(Relay(b_, OnlineRequests::Startup({1, 1}), 5072).Ok());
    ASSERT_TRUE(Relay(a_, OnlineRequests::Move(Attack(100), LandingNonce(5072, Attack(100))), 5072).Ok());
    ASSERT_TRUE(Relay(a_, Command(R"({"TYPE": "WIN_FOR_NOT_CHOOSING_REPLACEMENT"})"), 5072).Ok());
    wait(5072, 30);
    EXPECT_EQ(Result(a_, Token(a_), 16, true).lines.front(), "NOT_SHOWN");
    wait(5072, 16);
    EXPECT_EQ(Result(a_, Token(a_), 16, true).lines, (Lines{"0", "24"}));
}

TEST_F(OnlineRoutesTest, AResultThatAgreesWithTheOpponentsIsRefused) {
    BothStarted();
    const std::string tokenB = Token(b_);
    EXPECT_TRUE(Result(a_, Token(a_), 12, true).Ok());
    EXPECT_EQ(Result(b_, tokenB, 16, true).status, 409);
    EXPECT_EQ(Score(b_.id), (Lines{"0", "0", "0"}));
    EXPECT_EQ(Result(b_, tokenB, 12, false).lines, (Lines{"0", "-12"}));
}

TEST_F(OnlineRoutesTest, ATokenRacedFromManyClientsCountsOnce) {
    BothStarted();
    const std::string token = Token(a_);
    std::atomic<int> accepted = 0;
    std::vector<std::thread> racers;
    for (int i = 0; i < 8; ++i) {
        racers.emplace_back([&] { accepted += Result(a_, token, 12, true).Ok() ? 1 : 0; });
    }
    for (std::thread& racer : racers) {
        racer.join();
    }
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(Score(a_.id), (Lines{"0", "12", "1"}));
}

TEST_F(OnlineRoutesTest, DataAndMessageCountOverTheirLimitsAreRefused) {
    server::ServerOptions options = Options();
    options.online.maxRelayData = 100;
    options.online.maxMessagesPerMatch = 5;
    Restart(options);
    EXPECT_EQ(Relay(a_, std::string(101, 'Q')).status, 413);
    ASSERT_TRUE(Relay(a_, std::string(100, 'Q')).Ok());
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Relay(b_, "Q").Ok());
    }
    EXPECT_EQ(Relay(a_, "Q").status, 413);
    EXPECT_EQ(Fetch(a_, "0").lines.size(), 6u);
}

TEST_F(OnlineRoutesTest, AnExpiredSessionIsRefused) {
    ASSERT_TRUE(Relay(a_, "QQ==").Ok());
    const OnlineRequests::Player a = a_;
    const std::int32_t match = match_;
    server::ServerOptions options = Options();
    options.sessions.maxIdle = std::chrono::seconds(-1); // every session has been idle too long
    RestartServer(options);
    api_ = std::make_unique<OnlineRequests>(Port());
    EXPECT_EQ(api_->Send({"multiplayer_action", std::to_string(match), a.id, "Qg=="}, a.session).status, 401);
    EXPECT_EQ(api_->Send({"ranked_prematch", a.id}, a.session).status, 401);
    // Ended for good: the usual rules do not bring it back.
    RestartServer();
    api_ = std::make_unique<OnlineRequests>(Port());
    EXPECT_EQ(api_->Send({"get_multiplayer_actions", std::to_string(match), "0"}, a.session).status, 401);
}

TEST_F(OnlineRoutesTest, AMatchIdleTenMinutesIsDropped) {
    std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    Server().App().Online().SetClock([&] { return now; });
    ASSERT_TRUE(Server().App().Online().CreateMatch({77, a_.id, b_.id, true, 100}));
    ASSERT_TRUE(Relay(a_, "QQ==", 77).Ok());
    now += 599;
    EXPECT_EQ(Fetch(b_, "0", 77).lines.size(), 2u);
    now += 599;
    EXPECT_EQ(Server().App().Online().LiveMatches(), 1u);
    now += 600;
    EXPECT_EQ(Fetch(b_, "0", 77).status, 404);
    EXPECT_EQ(Server().App().Online().LiveMatches(), 0u);
    // With its matches gone there is no token to claim anything with.
    EXPECT_EQ(api_->Send({"ranked_prematch", a_.id}, a_.session).status, 404);
}

// The library reads a GET's body whole before any route runs: one announcing a body is answered at once,
// unread, and the connection closed, while a client dripping its request holds up nobody.
TEST_F(OnlineRoutesTest, AGetWithABodyIsRefusedUnreadAndASlowClientHoldsUpNobody) {
    for (const std::string body : {"Content-Length: 100000000\r\n", "Transfer-Encoding: chunked\r\n"}) {
        RawConnection connection(Port());
        connection.Send("GET /game/zarnling/api.php?data=leaderboards%3C%7B%7C%7D%3E0 HTTP/1.1\r\nHost: x\r\n" + body +
                        "\r\n");
        const std::string reply = connection.ReadReply(std::chrono::milliseconds(10000));
        EXPECT_EQ(reply.rfind("HTTP/1.1 400", 0), 0u) << reply;
        EXPECT_TRUE(connection.WaitClosed(std::chrono::milliseconds(10000)));
    }
    RawConnection slow(Port());
    slow.Send("GET /game/zarnling/api.php?data=lead");
    EXPECT_TRUE(api_->Send({"leaderboards", "0"}).Ok());
    slow.Send("erboards%3C%7B%7C%7D%3E0 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_NE(slow.ReadReply(std::chrono::milliseconds(10000)).find("\r\n\r\n0\n0"), std::string::npos);
}

} // namespace
