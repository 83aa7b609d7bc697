/*
 * Exercises TcpClient against a listening socket driven from the same thread, so each test fixes
 * the order in which the two ends act. Connecting needs repeated Poll calls until the state leaves
 * Connecting; after that, Read and Available are called directly. The tests also pin the end
 * states: Idle after the client's own Close, Closed after the peer's, and Failed for connection
 * errors or too much data.
 */
#include "engine/net/TcpClient.h"

#include "tests/engine/net/LoopbackSocketServer.h"
#include "tests/engine/net/PollUntil.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

using engine::TcpClient;
using engine::TcpState;

namespace {

// Succeeds only if the attempt starts, settles within PollUntil's limit and settles as Connected;
// a refusal also ends the polling but gives false.
bool Connect(TcpClient& client, int port) {
    return client.Connect("127.0.0.1", port, 2.0f) &&
           PollUntil([&] { client.Poll(); }, [&] { return client.State() != TcpState::Connecting; }) &&
           client.State() == TcpState::Connected;
}

// Reads until count bytes have come or the connection is no longer open.
std::string ReadUpTo(TcpClient& client, std::size_t count) {
    std::string received;
    std::array<char, 4096> buffer{};
    // Reading is itself the polling step, and the state is checked only after the bytes are
    // appended, so data arriving just before a close is kept. The count is a threshold, not a cap:
    // one read may bring more.
    PollUntil([&] { received.append(buffer.data(), client.Read(buffer)); },
              [&] { return received.size() >= count || client.State() != TcpState::Connected; });
    return received;
}

class TcpClientTest : public testing::Test {
protected:
    void SetUp() override {
        // Connecting first works because the listener's backlog holds the connection until Accept
        // takes it.
        ASSERT_TRUE(Connect(client_, server_.Port()));
        ASSERT_TRUE(server_.Accept());
    }
    LoopbackSocketServer server_;
    TcpClient client_;
};

TEST_F(TcpClientTest, RoundTrip) {
    EXPECT_TRUE(client_.Send("hello\n"));
    EXPECT_EQ(server_.Receive(6), "hello\n");
    ASSERT_TRUE(server_.Send("world\n"));
    EXPECT_EQ(ReadUpTo(client_, 6), "world\n");

    client_.Close();
    EXPECT_EQ(client_.State(), TcpState::Idle);
    EXPECT_FALSE(client_.Send("late"));
}

TEST_F(TcpClientTest, ReplySplitAcrossReadsArrivesPieceByPiece) {
    ASSERT_TRUE(server_.Send("ab"));
    EXPECT_EQ(ReadUpTo(client_, 2), "ab");
    ASSERT_TRUE(server_.Send("cd\n"));
    // The polling step is empty, so calling Available must by itself be enough to see the three
    // bytes arrive.
    ASSERT_TRUE(PollUntil([] {}, [&] { return client_.Available() == 3; }));
    EXPECT_EQ(ReadUpTo(client_, 3), "cd\n");

    server_.CloseClient();
    // No byte can come any more, so this returns when the state leaves Connected, not on the
    // count.
    EXPECT_EQ(ReadUpTo(client_, 1), "");
    EXPECT_EQ(client_.State(), TcpState::Closed);
}

TEST_F(TcpClientTest, ReadTakesAtMostTheSpaceGiven) {
    const std::string sent(100, 'z');
    ASSERT_TRUE(server_.Send(sent));
    // All 100 bytes must be waiting before the short read, or the 90 expected to remain would
    // depend on timing.
    ASSERT_TRUE(PollUntil([] {}, [&] { return client_.Available() == sent.size(); }));
    std::array<char, 10> small{};
    EXPECT_EQ(client_.Read(small), small.size());
    EXPECT_EQ(client_.Available(), 90u);
    EXPECT_EQ(ReadUpTo(client_, 90), std::string(90, 'z'));
}

TEST(TcpClientLimitTest, ConnectionFailsOnlyBeyondItsReceiveLimit) {
    struct Case {
        std::size_t sent;
        TcpState end;
    };
    // Exactly 50 bytes fit the limit and end in an ordinary close; the 51st makes the connection
    // fail, yet the first 50 are still delivered.
    for (const Case& c : {Case{50, TcpState::Closed}, Case{51, TcpState::Failed}}) {
        SCOPED_TRACE(c.sent);
        LoopbackSocketServer server;
        TcpClient client;
        client.SetReceiveLimit(50);
        ASSERT_TRUE(Connect(client, server.Port()));
        ASSERT_TRUE(server.Accept());
        ASSERT_TRUE(server.Send(std::string(c.sent, 'q')));
        server.CloseClient();
        // Asking for more than was sent keeps the reading going until the connection ends, so the
        // final state can be checked next.
        EXPECT_EQ(ReadUpTo(client, 1000), std::string(50, 'q'));
        EXPECT_EQ(client.State(), c.end);
    }
}

TEST(TcpClientConnectTest, RefusedConnectionFails) {
    TcpClient client;
    // The result is ignored because a refusal may show at once or only while polling; both must
    // end in Failed.
    client.Connect("127.0.0.1", LoopbackSocketServer::ClosedPort(), 2.0f);
    ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return client.State() != TcpState::Connecting; }));
    EXPECT_EQ(client.State(), TcpState::Failed);
    EXPECT_EQ(client.Error(), "Connection refused");
    EXPECT_FALSE(client.Send("x"));
}

TEST(TcpClientConnectTest, UnusableAddressesFailAtOnce) {
    TcpClient client;
    // A host name, ports below and above the valid 1 to 65535, and an octet over 255 must each
    // fail within the call, without a Poll. Reusing one client also shows that a failed attempt
    // doesn't block the next.
    for (const auto& [address, port] : {std::pair{"example.org", 80}, std::pair{"127.0.0.1", 0},
                                        std::pair{"127.0.0.1", 70000}, std::pair{"256.0.0.1", 80}}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(client.Connect(address, port, 1.0f));
        EXPECT_EQ(client.State(), TcpState::Failed);
        EXPECT_FALSE(client.Error().empty());
    }
}

TEST(TcpClientConnectTest, ConnectThatNeverCompletesEndsAtTheTimeOut) {
    LoopbackSocketServer full(0); // holds one unaccepted connection; later handshakes go unanswered
    TcpClient first;
    // Never accepted, this connection keeps the only backlog place occupied, so the second one
    // cannot complete.
    ASSERT_TRUE(Connect(first, full.Port()));
    TcpClient second;
    // Starting succeeds here; the failure comes later, through Poll, once the short time-out has
    // passed.
    ASSERT_TRUE(second.Connect("127.0.0.1", full.Port(), 0.2f));
    ASSERT_TRUE(PollUntil([&] { second.Poll(); }, [&] { return second.State() != TcpState::Connecting; }));
    EXPECT_EQ(second.State(), TcpState::Failed);
    EXPECT_EQ(second.Error(), "connection timed out");
}

} // namespace
