// The online API's actions and the leaderboard's rows, held row by row against copies made by hand apart
// from the code (tests/data/transcriptions). Each action is sent by the game's own client with a marker
// value per field, and the game's server must know the action with that many fields.
#include "engine/core/GameObject.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/SplitText.h"
#include "engine/services/ServiceSettings.h"
#include "online/api/VelkOnlineApi.h"
#include "online/api/VelkOnlineMatchCommunicator.h"
#include "online/ranked/VelkOnlineLeaderboards.h"
#include "online/ranked/VelkOnlinePrematcher.h"
#include "online/ranked/VelkOnlineRanker.h"
#include "online/ranked/VelkOnlineResultSubmission.h"
#include "tests/server/LocalServer.h"
#include "tests/server/OnlineRequests.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Checks the text of the game's online requests and the reading of leaderboard replies against
// hand-made tables. The first test points the shared server address at a local server, lets each
// client component build its request, and takes the text back out of the address it used. It then
// compares that text with the table and sends the same fields to the server. The second test needs
// no server: it hands made-up reply lines straight to the leaderboard reader.
class OnlineApiTranscriptionTest : public HeadlessFixture {};

// The request text inside a request address.
std::string TextOf(const std::string& url) {
    // The address must contain this key; everything after it is taken as the request text.
    const std::string key = "?data=";
    const std::string escaped = url.substr(url.find(key) + key.size());
    std::string text;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '%') {
            // Two hex digits after a percent sign make one byte: %3C becomes the character <. The
            // index then moves past both digits.
            text += static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            text += escaped[i];
        }
    }
    return text;
}

TEST_F(OnlineApiTranscriptionTest, ActionsMatchTheTranscriptionInOrder) {
    LocalServer server(dataFolder() / "server");
    ASSERT_TRUE(server.Started());
    // The address belongs to settings shared by the whole process, so the old one is kept to be
    // put back at the end.
    const std::string savedAddress = engine::ServiceSettings::Current().serverAddress;
    engine::ServiceSettings::Current().serverAddress = server.Address();

    // Joins the player id P, the token 33 and the points 12 with the key for that token. These
    // must be the values given to `SubmitResult` below, or the two signatures differ.
    const std::string signature = VelkOnlineResultSubmission::Md5Sum("P33" + std::string("12") +
                                                                     VelkOnlineResultSubmission::SecretKeyForToken(33));
    // All values differ from one another, so two fields sent in the wrong order change the text
    // and are noticed.
    const std::map<std::string, std::string> markers = {
        {"match id", "11"},        {"player id", "P"},     {"data", "D"},
        {"last message id", "17"}, {"start index", "200"}, {"nickname", "N"},
        {"prematch token", "33"},  {"points", "12"},       {"signature", signature},
        {"victory flag", "1"}};
    engine::GameObject* lobby = engine::GameObject::Create("Lobby");
    auto* communicator = lobby->AddComponent<VelkOnlineMatchCommunicator>();
    auto* boards = lobby->AddComponent<VelkOnlineLeaderboards>();
    auto* prematcher = lobby->AddComponent<VelkOnlinePrematcher>();
    auto* ranker = lobby->AddComponent<VelkOnlineRanker>();
    auto* submission = lobby->AddComponent<VelkOnlineResultSubmission>();
    // What the game sends for each action, in the order it knows them.
    std::vector<std::string> sent;
    // The address is complete when the call returns, so it can be read without running a frame.
    // The calls follow the order of the rows in the file, because the two lists are compared by
    // position.
    communicator->ExecuteSend(11, "P", "D");
    sent.push_back(TextOf(communicator->sendURL));
    communicator->ExecuteFetch(11, 17);
    sent.push_back(TextOf(communicator->fetchURL));
    boards->RequestLeaderboards(200);
    sent.push_back(TextOf(boards->requestURL));
    prematcher->RequestToken("P");
    sent.push_back(TextOf(prematcher->requestURL));
    ranker->FetchData("P", "N");
    sent.push_back(TextOf(ranker->requestURL));
    submission->SubmitResult("P", 33, 12, true, nullptr);
    sent.push_back(TextOf(submission->requestURL));

    const std::vector<TranscriptionRow> rows = ReadTranscription("online-actions.tsv");
    // Checked before the loop, which uses one index for both lists.
    ASSERT_EQ(rows.size(), sent.size());
    OnlineRequests api(server.Port());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].cells.size(), 2u) << "line " << rows[i].line;
        std::vector<std::string> expected{rows[i].cells[0]};
        for (std::string field : engine::SplitText(rows[i].cells[1], ",")) {
            // Removes the space after each comma, since the marker names have none in front.
            field.erase(0, field.find_first_not_of(' '));
            // Tested before `at`, which would throw on an unknown name instead of reporting the
            // row.
            ASSERT_TRUE(markers.contains(field)) << "line " << rows[i].line << ": " << field;
            expected.push_back(markers.at(field));
        }
        std::string text;
        for (const std::string& part : expected) {
            // The separator goes between parts and not before the first: an action A with a player
            // id gives A<{|}>P.
            text += (text.empty() ? "" : "<{|}>") + part;
        }
        EXPECT_EQ(sent[i], text) << "line " << rows[i].line;
        // The server knows the action with this many fields (it may still refuse the values).
        const OnlineRequests::Reply reply = api.Send(expected);
        // An empty reply has no first line to read, so it fails here.
        ASSERT_FALSE(reply.lines.empty());
        EXPECT_NE(reply.lines.front(), "UNKNOWN_ACTION") << "line " << rows[i].line;
    }
    engine::ServiceSettings::Current().serverAddress = savedAddress;
}

TEST_F(OnlineApiTranscriptionTest, LeaderboardRowsMatchTheTranscription) {
    for (const TranscriptionRow& row : ReadTranscription("leaderboard-rows.tsv")) {
        ASSERT_EQ(row.cells.size(), 7u) << "line " << row.line;
        // The row's line, after the total and skipped lines of three parts.
        std::vector<std::string> lines{"0", "1000"};
        // Fills up until the row lands on the line given in cell 1, counted from 1. For 5, two
        // fillers follow the two leading lines and the row becomes the fifth.
        while (static_cast<int>(lines.size()) + 1 < std::stoi(row.cells[1])) {
            lines.push_back("x<{|}>1<{|}>2");
        }
        lines.push_back(row.cells[2] + "<{|}>" + row.cells[3] + "<{|}>" + row.cells[4] + "<{|}>" + row.cells[5]);
        // A new reader for each row, so no entry from the row before it can be counted.
        VelkOnlineLeaderboards boards;
        boards.startIndex = std::stoi(row.cells[0]);
        boards.ReadReply(lines);
        // Exactly one entry: the fillers have three parts where a row has four, so they must
        // produce none.
        ASSERT_EQ(boards.loadedEntries.size(), 1u) << "line " << row.line;
        EXPECT_EQ(boards.loadedEntries[0], row.cells[6]) << "line " << row.line;
    }
}

} // namespace
