// Matchmaking on the real server over loopback: who meets whom, what each side learns of the other (its
// profile name too), leaving, idle entries, the queue's size bound, refused forms and many players joining
// at once.
#include "server/Database.h"
#include "server/MatchmakingQueue.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/server/OnlineRequests.h"
#include "tests/server/ServerFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each helper posts one form as a given player. The session token says who asks, and the ticket
// says which of that player's searches is meant.
class MatchmakingTest : public ServerFixture {
protected:
    // Tests copy a Searcher and change one field, which gives the same account another ticket,
    // seed or session.
    struct Searcher {
        OnlineRequests::Player player;
        std::string seed;
        std::string ticket = "search-1";
    };
    // The name becomes the account's email, so two searchers of one test need different names to
    // be different players.
    Searcher NewSearcher(const std::string& name, const std::string& seed) {
        return {OnlineRequests(Port()).Register(name + "@example.com"), seed, "search-1"};
    }
    // Numbers travel as text so that a test can also send forms such as group "x" or seed " 5".
    Reply Join(const Searcher& searcher, const std::string& group, const std::string& ranked,
               const std::string& partySize = "3", const std::string& avatar = "AVATARS/MALE-1") {
        return Post("/online/matchmaking/join", {{"sessionToken", searcher.player.session},
                                                 {"ticket", searcher.ticket},
                                                 {"group", group},
                                                 {"ranked", ranked},
                                                 {"seed", searcher.seed},
                                                 {"partySize", partySize},
                                                 {"avatar", avatar}});
    }
    Reply Poll(const Searcher& searcher) {
        return Post("/online/matchmaking/poll",
                    {{"sessionToken", searcher.player.session}, {"ticket", searcher.ticket}});
    }
    Reply Profile(const std::string& session, const std::string& player) {
        return Post("/online/profile", {{"sessionToken", session}, {"player", player}});
    }
    Reply Leave(const Searcher& searcher) {
        return Post("/online/matchmaking/leave",
                    {{"sessionToken", searcher.player.session}, {"ticket", searcher.ticket}});
    }
};

TEST_F(MatchmakingTest, AFoundOpponentAndAnyPlayersProfileCarryTheNameItsOwnScoreLookupGave) {
    const Searcher a = NewSearcher("a", "10");
    const Searcher b = NewSearcher("b", "20");
    OnlineRequests api(Port());
    ASSERT_TRUE(api.Send({"get_score", a.player.id, "ALPHA"}, a.player.session).Ok());
    // Another player's lookup does not rename it; names the server refuses leave a profile without one.
    EXPECT_TRUE(api.Send({"get_score", a.player.id, "FAKE"}, b.player.session).Ok());
    // The first name holds control characters, the second is refused for its length. B therefore
    // still has no name when the two meet.
    EXPECT_FALSE(api.Send({"get_score", b.player.id, "B\x01\x1b[2J"}, b.player.session).Ok());
    EXPECT_FALSE(api.Send({"get_score", b.player.id, std::string(10000, 'W')}, b.player.session).Ok());
    EXPECT_EQ(Join(a, "32", "1").body["state"].Value(), "waiting");
    const Reply found = Join(b, "32", "1");
    ASSERT_EQ(found.body["state"].Value(), "found") << found.text;
    EXPECT_EQ(found.body["alias"].Value(), "ALPHA");
    // A's join was answered before B came, so A learns of the match only by polling. B's alias is
    // empty because both of its lookups were refused.
    const Reply other = Poll(a);
    EXPECT_EQ(other.body["opponent"].Value(), b.player.id);
    EXPECT_EQ(other.body["alias"].Value(), "");

    EXPECT_EQ(Profile(b.player.session, a.player.id).body["alias"].Value(), "ALPHA");
    EXPECT_EQ(Profile(a.player.session, b.player.id).body["alias"].Value(), "");
    // An unknown id reads like a player without a name: the alias is empty.
    EXPECT_EQ(Profile(a.player.session, "nobody").body["alias"].Value(), "");
    EXPECT_EQ(Profile("", a.player.id).status, 401);
    EXPECT_EQ(Profile(a.player.session, "").status, 400);
    EXPECT_EQ(Profile(a.player.session, std::string(65, 'f')).status, 400);
}

TEST_F(MatchmakingTest, TwoPlayersOfOneGroupMeetUnderTheSumOfTheirSeedsAndLearnEachOthersPrematchData) {
    // The match id is the signed sum of the seeds: -1500 + 19999999 = 19998499.
    const Searcher a = NewSearcher("a", "-1500");
    const Searcher b = NewSearcher("b", "19999999");
    EXPECT_EQ(Join(a, "32", "1", "6", "AVATARS/FEMALE-2").body["state"].Value(), "waiting");
    const Reply found = Join(b, "32", "1", "2", "AVATARS/MALE-1");
    ASSERT_EQ(found.body["state"].Value(), "found") << found.text;
    EXPECT_EQ(found.body["matchId"].AsLong(), 19998499);
    EXPECT_EQ(found.body["opponent"].Value(), a.player.id);
    // Each side is told the other's data, not its own: B joined with a party of 2 and reads A's 6
    // here, while A's poll below reads the 2.
    EXPECT_EQ(found.body["partySize"].AsInt(), 6);
    EXPECT_EQ(found.body["avatar"].Value(), "AVATARS/FEMALE-2");
    EXPECT_EQ(found.body["seed"].AsLong(), -1500);
    EXPECT_EQ(found.body["connected"].Value(), "1");

    const Reply other = Poll(a);
    EXPECT_EQ(other.body["state"].Value(), "found");
    EXPECT_EQ(other.body["matchId"].AsLong(), 19998499);
    EXPECT_EQ(other.body["opponent"].Value(), b.player.id);
    EXPECT_EQ(other.body["partySize"].AsInt(), 2);
    EXPECT_EQ(other.body["seed"].AsLong(), 19999999);

    // The pair is a match of the relay: both may post and read there, a third player may not.
    OnlineRequests api(Port());
    EXPECT_TRUE(api.Send({"multiplayer_action", "19998499", a.player.id, "SGk="}, a.player.session).Ok());
    EXPECT_TRUE(api.Send({"get_multiplayer_actions", "19998499", "0"}, b.player.session).Ok());
    const Searcher c = NewSearcher("c", "7");
    EXPECT_FALSE(api.Send({"get_multiplayer_actions", "19998499", "0"}, c.player.session).Ok());
}

TEST_F(MatchmakingTest, PlayersOfAnotherCapOrModeNeverMeet) {
    // Casual cap 30 (group 31) against: ranked cap 30, casual cap 40, ranked cap 29 (also group 31).
    const std::vector<std::pair<std::string, std::string>> others = {{"32", "1"}, {"41", "0"}, {"31", "1"}};
    // The last of the others shares group 31 with this searcher and differs only in mode, so the
    // group number alone must not make a pair. The others differ among themselves too, so each of
    // them also waits.
    const Searcher casual = NewSearcher("casual", "10");
    EXPECT_EQ(Join(casual, "31", "0").body["state"].Value(), "waiting");
    int n = 0;
    for (const auto& [group, ranked] : others) {
        ++n;
        const Searcher other = NewSearcher("other" + std::to_string(n), std::to_string(n));
        EXPECT_EQ(Join(other, group, ranked).body["state"].Value(), "waiting") << group << " " << ranked;
    }
    // Polled again at the end because a later join could have matched this entry after its own
    // reply was sent.
    EXPECT_EQ(Poll(casual).body["state"].Value(), "waiting");
}

TEST_F(MatchmakingTest, LeavingEndsASearchAndShowsTheOpponentDisconnected) {
    const Searcher a = NewSearcher("a", "1");
    const Searcher b = NewSearcher("b", "2");
    const Searcher c = NewSearcher("c", "3");
    Join(a, "31", "0");
    Leave(a);
    EXPECT_EQ(Poll(a).body["state"].Value(), "gone");
    // The one who left is not found by the next searcher.
    EXPECT_EQ(Join(b, "31", "0").body["state"].Value(), "waiting");
    // C meets B, the one entry still waiting. C's leave after the match does not undo it for B:
    // the state stays found and only the connected flag turns to 0.
    EXPECT_EQ(Join(c, "31", "0").body["state"].Value(), "found");
    Leave(c);
    const Reply left = Poll(b);
    EXPECT_EQ(left.body["state"].Value(), "found");
    EXPECT_EQ(left.body["connected"].Value(), "0");
    // A new search of the same player replaces its entry; it does not meet its own old one.
    EXPECT_EQ(Join(b, "31", "0").body["state"].Value(), "waiting");
    EXPECT_EQ(Join(b, "31", "0").body["state"].Value(), "waiting");
}

TEST_F(MatchmakingTest, TheLateLeaveOfAnEarlierSearchLeavesThePlayersNewSearchAlone) {
    // A game closed while searching, started again at once: its new search reaches the server before the
    // old one's leave, which must not take the new entry away from the queue.
    Searcher before = NewSearcher("again", "11");
    // The copy keeps the account and the seed, so the ticket is all that tells the two searches
    // apart.
    Searcher after = before;
    after.ticket = "search-2";
    EXPECT_EQ(Join(before, "31", "0").body["state"].Value(), "waiting");
    EXPECT_EQ(Join(after, "31", "0").body["state"].Value(), "waiting");
    // The late leave is answered with 200 although its entry was already replaced. The old ticket
    // then reads as gone and the new one still waits.
    EXPECT_EQ(Leave(before).status, 200);
    EXPECT_EQ(Poll(before).body["state"].Value(), "gone");
    EXPECT_EQ(Poll(after).body["state"].Value(), "waiting");
    const Searcher other = NewSearcher("other", "12");
    const Reply found = Join(other, "31", "0");
    EXPECT_EQ(found.body["state"].Value(), "found") << found.text;
    EXPECT_EQ(found.body["opponent"].Value(), before.player.id);
}

TEST_F(MatchmakingTest, FormsOutsideTheirRangesAndMissingSessionsAreRefused) {
    const Searcher a = NewSearcher("a", "5");
    // Each row breaks one field of the valid form 31, 0, 5, 3, A, so a 400 can be traced to that
    // field. The seed 20000000 is one above the 19999999 that another test joins with, and a party
    // of 7 is one above the accepted 6.
    const struct {
        std::string group, ranked, seed, partySize, avatar;
    } bad[] = {
        {"0", "0", "5", "3", "A"},
        {"1001", "0", "5", "3", "A"},
        {"31", "2", "5", "3", "A"},
        {"31", "0", "20000000", "3", "A"},
        {"31", "0", "-20000001", "3", "A"},
        {"31", "0", " 5", "3", "A"},
        {"31", "0", "5", "0", "A"},
        {"31", "0", "5", "7", "A"},
        {"31", "0", "5", "3", ""},
        {"31", "0", "5", "3", "A\"B"},
        {"31", "0", "5", "3", std::string(65, 'A')},
        {"x", "0", "5", "3", "A"},
    };
    for (const auto& form : bad) {
        Searcher s = a;
        s.seed = form.seed;
        const Reply reply = Join(s, form.group, form.ranked, form.partySize, form.avatar);
        EXPECT_EQ(reply.status, 400) << form.group << " " << form.ranked << " " << form.seed << " " << form.avatar;
    }
    // The refused joins used this same player and ticket, so "gone" shows that none of them left
    // an entry in the queue.
    EXPECT_EQ(Poll(a).body["state"].Value(), "gone");
    // An empty ticket, one with a space and one of 41 characters: join, poll and leave must each
    // check it.
    for (const std::string& ticket : {std::string(), std::string("a b"), std::string(41, 'x')}) {
        Searcher s = a;
        s.ticket = ticket;
        EXPECT_EQ(Join(s, "31", "0").status, 400) << ticket;
        EXPECT_EQ(Poll(s).status, 400) << ticket;
        EXPECT_EQ(Leave(s).status, 400) << ticket;
    }
    // The rest of the form is valid, so the 401 can only come from the session.
    Searcher stranger = a;
    stranger.player.session = "not-a-session";
    EXPECT_EQ(Join(stranger, "31", "0").status, 401);
    EXPECT_EQ(Poll(stranger).status, 401);
}

TEST_F(MatchmakingTest, ManyPlayersJoiningAtOnceFormDisjointMutualPairs) {
    // The count must be even for everyone to find an opponent. It cannot pass 25 either: the seed
    // 1 << 24 = 16777216 is in range, but 1 << 25 = 33554432 is above the refused 20000000.
    constexpr int kPlayers = 24;
    std::vector<Searcher> searchers;
    for (int i = 0; i < kPlayers; ++i) {
        // Powers of two: every pair's sum is a match id of its own.
        searchers.push_back(NewSearcher("p" + std::to_string(i), std::to_string(1 << i)));
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
        // The index is captured by value because the loop goes on changing it. The replies are
        // dropped, since which player waits and which finds depends on the order of arrival.
        threads.emplace_back([&, i] { Join(searchers[i], "51", "1"); });
    }
    // Polling starts only after all joins have ended; before that, a player could rightly still be
    // waiting.
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::map<std::string, std::string> opponentOf;
    for (const Searcher& s : searchers) {
        const Reply reply = Poll(s);
        ASSERT_EQ(reply.body["state"].Value(), "found") << reply.text;
        opponentOf[s.player.id] = reply.body["opponent"].Value();
    }
    for (const auto& [player, opponent] : opponentOf) {
        ASSERT_NE(player, opponent);
        // An opponent who is not one of the searchers would be inserted here with an empty value
        // and fail the comparison. When every lookup leads back to its player, no one can be in
        // two pairs.
        EXPECT_EQ(opponentOf[opponent], player);
    }
}

// The queue on its own, on a clock the test moves.
class MatchmakingQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        database_ = std::make_unique<server::Database>(folder_.path() / "db.sqlite", std::chrono::milliseconds(2000));
        store_ = std::make_unique<server::OnlineStore>(*database_, server::OnlineLimits{});
        // The clock reads now_ at each call, so a test moves time by adding seconds to it.
        queue_ = std::make_unique<server::MatchmakingQueue>(*store_, [this] { return now_; });
    }
    void TearDown() override {
        // The reverse of SetUp, as the queue is built on the store and the store on the database.
        // The database goes before folder_, which holds its file.
        queue_.reset();
        store_.reset();
        database_.reset();
    }
    // Casual entries of group 31 unless told otherwise, so two players with default entries can
    // meet. Tests that want them apart pass different groups.
    static server::MatchmakingQueue::Entry Entry(std::int32_t seed, int group = 31, const std::string& ticket = "t") {
        return {group, false, seed, 3, "AVATARS/MALE-1", ticket};
    }

    // Its own, even when another build runs the same test at once.
    TempFolder folder_;
    std::unique_ptr<server::Database> database_;
    std::unique_ptr<server::OnlineStore> store_;
    std::unique_ptr<server::MatchmakingQueue> queue_;
    std::int64_t now_ = 1000;
};

TEST_F(MatchmakingQueueTest, AnEntryUnpolledForThirtySecondsIsDroppedAndAPolledOneStays) {
    using Kind = server::MatchmakingQueue::State::Kind;
    queue_->Join("a", Entry(1, 31));
    queue_->Join("b", Entry(2, 41));
    now_ += 29;
    EXPECT_EQ(queue_->Poll("a", "t").kind, Kind::Waiting);
    // The clock is at 1031: B has been silent for 31 seconds since its join at 1000, A for 2 since
    // its poll at 1029.
    now_ += 2;
    EXPECT_EQ(queue_->Poll("b", "t").kind, Kind::Gone);
    EXPECT_EQ(queue_->Poll("a", "t").kind, Kind::Waiting);
    // Matched, then the opponent stops polling: it reads as disconnected, its prematch data stays.
    EXPECT_EQ(queue_->Join("c", Entry(5, 31)), server::MatchmakingQueue::Joined::Found);
    // C joined at 1031 and never polls. At 1051 it has been silent for 20 seconds and counts as
    // connected; at 1066 it is 35 seconds and does not. A stays alive by its own polls.
    now_ += 20;
    EXPECT_TRUE(queue_->Poll("a", "t").opponentConnected);
    now_ += 15;
    const server::MatchmakingQueue::State state = queue_->Poll("a", "t");
    EXPECT_EQ(state.kind, Kind::Found);
    EXPECT_FALSE(state.opponentConnected);
    EXPECT_EQ(state.opponentEntry.seed, 5);
}

TEST_F(MatchmakingQueueTest, AJoinOvertakenByTheLeaveOfItsOwnSearchIsRefused) {
    using Joined = server::MatchmakingQueue::Joined;
    // The leave comes first and finds no entry, so it is remembered for this player and ticket,
    // and the join that follows is turned away without being queued.
    queue_->Leave("a", "t1");
    EXPECT_EQ(queue_->Join("a", Entry(1, 31, "t1")), Joined::Left);
    EXPECT_EQ(queue_->Size(), 0u);
    // The player's next search is not affected, nor is anyone else's search of the same ticket.
    EXPECT_EQ(queue_->Join("a", Entry(1, 31, "t2")), Joined::Waiting);
    EXPECT_EQ(queue_->Join("b", Entry(2, 41, "t1")), Joined::Waiting);
    // The remembered leave lasts as long as an unpolled entry would.
    queue_->Leave("c", "t1");
    now_ += 31;
    EXPECT_EQ(queue_->Join("c", Entry(3, 51, "t1")), Joined::Waiting);
}

TEST_F(MatchmakingQueueTest, TheQueueHoldsAtMostTenThousandEntriesAndAMatchIdIsNeverReused) {
    for (int i = 0; i < 10000; ++i) {
        // A group of its own for each player keeps them from pairing, so all 10000 entries stay in
        // the queue.
        ASSERT_EQ(queue_->Join("p" + std::to_string(i), Entry(i, 100 + i)), server::MatchmakingQueue::Joined::Waiting);
    }
    EXPECT_EQ(queue_->Join("late", Entry(1)), server::MatchmakingQueue::Joined::Full);
    // A player already queued may search again.
    EXPECT_EQ(queue_->Join("p0", Entry(0, 100)), server::MatchmakingQueue::Joined::Waiting);
    EXPECT_EQ(queue_->Size(), 10000u);
    now_ += 31;
    // Time passing does not shrink the queue by itself, and asking for its size does not either.
    // The next join drops the idle entries, which leaves "late" alone.
    EXPECT_EQ(queue_->Size(), 10000u);
    EXPECT_EQ(queue_->Join("late", Entry(1)), server::MatchmakingQueue::Joined::Waiting);
    EXPECT_EQ(queue_->Size(), 1u);

    // Seeds 1 + 4 and then 2 + 3 sum to the same id: the second pair waits instead of sharing a relay.
    EXPECT_EQ(queue_->Join("x", Entry(4)), server::MatchmakingQueue::Joined::Found);
    EXPECT_EQ(queue_->Join("y", Entry(2)), server::MatchmakingQueue::Joined::Waiting);
    // Z would pair with Y, but 2 + 3 = 5 is already the id of the match between "late" and X, so
    // both wait.
    EXPECT_EQ(queue_->Join("z", Entry(3)), server::MatchmakingQueue::Joined::Waiting);
}

} // namespace
