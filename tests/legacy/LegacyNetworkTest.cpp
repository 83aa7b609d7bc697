// The earlier design's TCP line client against a loopback socket that plays the master server.
#include "engine/codec/Base64.h"
#include "engine/log/Log.h"
#include "legacy/net/Network.h"
#include "legacy/state/Core.h"
#include "tests/engine/net/LoopbackSocketServer.h"
#include "tests/engine/net/PollUntil.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Notes the TYPE of each message handed to it, in order, so a test can see both what arrived and
// how often.
struct Inbox : NetworkListener {
    std::vector<std::string> types;
    void receivedMessage(const engine::Json& message) override { types.push_back(message["TYPE"].Value()); }
};

// Network keeps its state in static members, so the fixture resets the counter, listeners and
// address before connecting anew for each test.
class LegacyNetworkTest : public testing::Test {
protected:
    // The counter goes back to 0 so that the first message gets ID 1. Accepting on the server side
    // is not enough: the client learns that it is connected during Update, hence the polling
    // before a test may send.
    void SetUp() override {
        ASSERT_GT(master_.Port(), 0);
        Network::lastMessageID = 0;
        Network::listeners.clear();
        Network::masterServerAddress = "127.0.0.1";
        Network::masterServerPort = master_.Port();
        Network::ConnectToMasterServer();
        ASSERT_TRUE(master_.Accept());
        ASSERT_TRUE(PollUntil([] { Network::Update(); }, [] { return Network::IsConnected(); }));
    }
    // Drops the static client so the next test does not start with this one's connection.
    void TearDown() override { Network::client.reset(); }

    // The next line the client sent, decoded.
    engine::Json Received() {
        std::string line;
        // Reads byte by byte so nothing of a following line is swallowed; a second call then
        // starts at the next message. An empty read ends the loop too, leaving a short line.
        for (std::string byte = master_.Receive(1); !byte.empty() && byte != "\n"; byte = master_.Receive(1)) {
            line += byte;
        }
        std::string text;
        EXPECT_TRUE(engine::Base64::Decode(line, text)) << line;
        return engine::Json::Parse(text).value;
    }
    // Base64 text holds no line feed, so the one added here can only mean the end of the frame.
    static std::string Frame(const std::string& json) { return engine::Base64::Encode(json) + "\n"; }
    static void Updates(int count) {
        for (int i = 0; i < count; ++i) {
            Network::Update();
        }
    }

    LoopbackSocketServer master_;
};

TEST_F(LegacyNetworkTest, MessagesAreNumberedFromOneAndTypesGoUpperCased) {
    Network::SendMessage("hello", nullptr, nullptr);
    engine::Json first = Received();
    EXPECT_EQ(first["TYPE"].Value(), "HELLO");
    EXPECT_EQ(first["ID"].Value(), "1");
    EXPECT_FALSE(first.Has("KEY"));
    // Disconnecting sends a message of its own, EXIT, which takes the next number, 2.
    Network::Disconnect();
    engine::Json exit = Received();
    EXPECT_EQ(exit["TYPE"].Value(), "EXIT");
    EXPECT_EQ(exit["ID"].Value(), "2");
    // Not connected any more: nothing is sent and no number is used.
    Network::SendMessage("late", nullptr, nullptr);
    EXPECT_EQ(Network::lastMessageID, 2);
}

TEST_F(LegacyNetworkTest, GameMessagesCarryTheKeyButTheLogLeavesItOut) {
    Core::key = "SECRET-PLAYER-KEY";
    std::vector<std::string> logged;
    const int listener = engine::Log::AddListener([&](const engine::LogLine& line) { logged.push_back(line.text); });
    engine::Json body = engine::Json::MakeObject();
    body.Set("X", "1");
    Network::SendGameMessage("move", &body, nullptr);
    // Removed before anything else can log, as exactly one line is expected and the listener
    // refers to a local vector.
    engine::Log::RemoveListener(listener);
    engine::Json sent = Received();
    EXPECT_EQ(sent["KEY"].Value(), "SECRET-PLAYER-KEY");
    EXPECT_EQ(sent["X"].Value(), "1");
    EXPECT_EQ(sent["TYPE"].Value(), "MOVE");
    ASSERT_EQ(logged.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this tests how the line
    // begins.
    EXPECT_EQ(logged[0].rfind("SENDING {", 0), 0u) << logged[0];
    EXPECT_EQ(logged[0].find("SECRET-PLAYER-KEY"), std::string::npos);
}

TEST_F(LegacyNetworkTest, SplitAndJoinedFramesAreDeliveredToTheirListeners) {
    Inbox first, second, third;
    // The three messages get IDs 1, 2 and 3, and a reply is matched to its listener by that ID,
    // not by the order of arrival.
    Network::SendMessage("a", nullptr, &first);
    Network::SendMessage("b", nullptr, &second);
    Network::SendMessage("c", nullptr, &third);
    const std::string one = Frame(R"({"ID":"1","TYPE":"ONE"})");
    // A frame split over two reads is taken once its line feed has arrived.
    ASSERT_TRUE(master_.Send(one.substr(0, 10)));
    // Enough updates to read the ten bytes, which contain no line feed and so must not be
    // delivered.
    Updates(20);
    EXPECT_TRUE(first.types.empty());
    ASSERT_TRUE(master_.Send(one.substr(10)));
    ASSERT_TRUE(PollUntil([] { Network::Update(); }, [&] { return !first.types.empty(); }));
    // Two frames in one read, and a reply nobody waits for.
    ASSERT_TRUE(master_.Send(Frame(R"({"ID":"9","TYPE":"STRAY"})") + Frame(R"({"ID":"3","TYPE":"THREE"})") +
                             Frame(R"({"ID":"2","TYPE":"TWO"})")));
    // The reply for the second listener is the last frame sent, so once it arrives the stray and
    // the third reply have been handled as well.
    ASSERT_TRUE(PollUntil([] { Network::Update(); }, [&] { return !second.types.empty(); }));
    EXPECT_EQ(first.types, (std::vector<std::string>{"ONE"}));
    EXPECT_EQ(second.types, (std::vector<std::string>{"TWO"}));
    EXPECT_EQ(third.types, (std::vector<std::string>{"THREE"}));
    // A listener is dropped when its reply has come, and the stray reply adds none.
    EXPECT_TRUE(Network::listeners.empty());
}

TEST_F(LegacyNetworkTest, ALineLongerThanTheBufferClosesTheConnection) {
    Inbox inbox;
    Network::SendMessage("a", nullptr, &inbox);
    // Ten bytes more than the read buffer holds, with no line feed anywhere.
    const std::string endless(Network::kReadBufferBytes + 10, 'A');
    std::size_t sent = 0;
    ASSERT_TRUE(PollUntil(
        [&] {
            // Sending and updating take turns in chunks of at most 65536 bytes, so the client
            // drains the socket while the server fills it. A chunk that fails to send adds nothing
            // and is tried again on the next round.
            if (sent < endless.size()) {
                const std::size_t chunk = std::min<std::size_t>(65536, endless.size() - sent);
                sent += master_.Send(endless.substr(sent, chunk)) ? chunk : 0;
            }
            Network::Update();
        },
        [] { return !Network::IsConnected(); }));
    EXPECT_TRUE(inbox.types.empty());
    // The unfinished line is thrown away with the connection, so it cannot run into the first line
    // of a later one.
    EXPECT_EQ(Network::readBufferSize, 0u);
}

} // namespace
