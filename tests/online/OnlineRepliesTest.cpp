// The request texts the online clients send and how they read the replies, case by case.
#include "online/api/VelkOnlineApi.h"
#include "online/api/VelkOnlineMatchCommunicator.h"
#include "online/ranked/VelkOnlineLeaderboards.h"
#include "online/ranked/VelkOnlinePrematcher.h"
#include "online/ranked/VelkOnlineRanker.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Calls the clients' text building and reply reading directly, without a server or frames.
// Requests and replies share one format: fields are joined by <{|}> and lines by line feeds, and a
// reply opens with 0 when it succeeded. A field that itself holds a separator or a line feed would
// shift everything after it, so the whole request is refused instead of escaped. An empty field
// keeps its place, which leaves a separator at the end of the text.
TEST(OnlineRepliesTest, RequestTextsJoinTheFieldsAndRefuseTheSeparatorOrALineFeed) {
    EXPECT_EQ(VelkOnlineApi::RequestText("get_multiplayer_actions", {"42", "17"}),
              "get_multiplayer_actions<{|}>42<{|}>17");
    EXPECT_EQ(VelkOnlineApi::RequestText("leaderboards", {"200"}), "leaderboards<{|}>200");
    EXPECT_EQ(VelkOnlineApi::RequestText("get_score", {"G:BOT004", ""}), "get_score<{|}>G:BOT004<{|}>");
    EXPECT_EQ(VelkOnlineApi::RequestText("get_score", {"id", "A<{|}>B"}), std::nullopt);
    EXPECT_EQ(VelkOnlineApi::RequestText("get_score", {"id", "A\nB"}), std::nullopt);
    // A refused request passes down the chain without a special case: no text gives an empty
    // address, which starts no request, which reads as a failed reply.
    EXPECT_EQ(VelkOnlineApi::Url(std::nullopt), "");
    EXPECT_EQ(VelkOnlineApi::Start(""), nullptr);
    // No reply at all reads as one empty line: a failure.
    EXPECT_EQ(VelkOnlineApi::ReplyLines(nullptr), (Lines{""}));
}

TEST(OnlineRepliesTest, FetchRepliesQueueOnlyLinesOfThreeParts) {
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> queued; // "id owner data"
    };
    // A line with the wrong number of parts is skipped and reading goes on, but a bad id stops it:
    // message 3 after the x line is lost although it is well formed. An empty third part still
    // counts as a part, hence "8 B " with its closing space.
    const Case cases[] = {
        {"a single 0", "0", {}},
        {"a message, then the empty last line", "0\n5<{|}>A<{|}>DATA\n", {"5 A DATA"}},
        {"lines of two and four parts", "0\n7<{|}>P\n7<{|}>P<{|}>Q<{|}>R\n8<{|}>B<{|}>", {"8 B "}},
        {"an id that is not a number ends the reply", "0\n1<{|}>A<{|}>X\nx<{|}>A<{|}>Y\n3<{|}>A<{|}>Z", {"1 A X"}},
        {"a failure code", "401\n1<{|}>A<{|}>X", {}},
        {"no reply", "", {}},
        {"messages in reply order, not id order", "0\n9<{|}>A<{|}>X\n2<{|}>B<{|}>Y", {"9 A X", "2 B Y"}},
    };
    for (const Case& c : cases) {
        // A new communicator for each case, so no queue carries over.
        VelkOnlineMatchCommunicator communicator;
        communicator.ReadFetchReply(VelkOnlineApi::Split(c.body, "\n"));
        std::vector<std::string> queued;
        for (const auto& message : communicator.queuedMessages) {
            queued.push_back(std::to_string(message.id) + " " + message.owner + " " + message.data);
        }
        EXPECT_EQ(queued, c.queued) << c.what;
    }
}

TEST(OnlineRepliesTest, LeaderboardRowsAreNumberedFromTheStartIndex) {
    VelkOnlineLeaderboards boards;
    // Set by hand in place of a request; the first row is numbered one higher, 101.
    boards.startIndex = 100;
    boards.ReadReply({"0", "103", "Ann<{|}>120<{|}>10<{|}>2", "Bo<{|}>99<{|}>8<{|}>3", "Cy<{|}>-5<{|}>0<{|}>1"});
    EXPECT_TRUE(boards.valuesAvailable);
    EXPECT_EQ(boards.totalCount, 103);
    EXPECT_EQ(boards.loadedEntries,
              (Lines{"#101 - Ann - 120pts - 10 WINS / 2 DEFEATS", "#102 - Bo - 99pts - 8 WINS / 3 DEFEATS",
                     "#103 - Cy - -5pts - 0 WINS / 1 DEFEATS"}));
    // A line of three parts is skipped, and still counts for the numbering.
    boards.loadedEntries.clear();
    boards.startIndex = 0;
    // Ann's short line uses up number 1, so Bo is number 2. His fifth part is ignored, and +7 is
    // read as a number and printed as 7.
    boards.ReadReply({"0", "2", "Ann<{|}>1<{|}>2", "Bo<{|}>+7<{|}>8<{|}>3<{|}>extra"});
    EXPECT_EQ(boards.loadedEntries, (Lines{"#2 - Bo - 7pts - 8 WINS / 3 DEFEATS"}));
    // Nobody ranked yet.
    boards.loadedEntries.clear();
    // An empty board is a success with no rows, unlike the error code below, which withdraws the
    // values.
    boards.ReadReply({"0", "0", ""});
    EXPECT_TRUE(boards.valuesAvailable);
    EXPECT_TRUE(boards.loadedEntries.empty());
    boards.ReadReply({"500"});
    EXPECT_FALSE(boards.valuesAvailable);
}

TEST(OnlineRepliesTest, ScoreAndTokenRepliesNeedTheirLinesAndNumbers) {
    VelkOnlineRanker ranker;
    ranker.ReadReply({"0", "120", "7"});
    EXPECT_TRUE(ranker.knownValuesAvailable);
    EXPECT_EQ(ranker.knownScore, 120);
    EXPECT_EQ(ranker.knownRank, 7);
    // In turn: the rank line is missing, the code is not 0, the score is not a number. The 130 in
    // the first two must not replace the known 120.
    for (const Lines& failed : {Lines{"0", "130"}, Lines{"1", "130", "2"}, Lines{"0", "x", "2"}}) {
        ranker.ReadReply(failed);
        EXPECT_FALSE(ranker.knownValuesAvailable);
    }
    // Values from the last lookup stay shown.
    EXPECT_EQ(ranker.knownScore, 120);

    VelkOnlinePrematcher prematcher;
    prematcher.ReadReply({"0", "123456"});
    EXPECT_EQ(prematcher.lastToken, 123456);
    // The whole text must be a number, so 12ab is not read as 12. Unlike a score, an earlier token
    // is not kept after a failure: -1 takes its place, and callers wait for a value above 0.
    for (const Lines& failed : {Lines{"0"}, Lines{"403", "5"}, Lines{"0", "12ab"}}) {
        prematcher.ReadReply(failed);
        EXPECT_EQ(prematcher.lastToken, -1);
    }
}

} // namespace
