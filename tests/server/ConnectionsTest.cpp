/*
 * Tests how the server treats connections rather than accounts: slow and idle clients, caps on
 * connections and on bytes in flight, bodies it does not take, Range headers, malformed requests
 * and stopping. Most tests restart the server with options in which just the limit under test is
 * short or small and the others cannot interfere. Raw connections send what a proper HTTP client
 * would not, such as half a head, while ordinary clients check that normal service goes on. Where
 * the server needs a moment to notice something, the test repeats its request until a generous
 * time has passed, instead of sleeping for a fixed time.
 */
#include "engine/services/ServiceError.h"
#include "server/ConnectionStream.h"
#include "tests/server/RawConnection.h"
#include "tests/server/ServerFixture.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using engine::ServiceError;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Adds the empty line that ends the head, so each header passed in must bring its own line end.
// With no headers the head holds just the Host line.
std::string RequestHead(const std::string& path, const std::string& headers) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

// Takes Content-Length from the body, so the request is well formed unless the caller cuts it
// short. Extra headers must end with a line end too.
std::string FormRequest(const std::string& path, const std::string& body, const std::string& extraHeaders = "") {
    return RequestHead(path, "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\n" + extraHeaders) +
           body;
}

class ConnectionsTest : public ServerFixture {};

// What the tests below wait for happens within a second or so; they wait twenty times that before
// they fail, and the server's own allowances that must not end a connection are longer still.
constexpr milliseconds kPatience{20000};
constexpr milliseconds kLongerThanTheTest{120000};

// Needs no server, as the deadline is computed from its arguments alone. The cases expect the
// earlier of two moments: now plus the time-out, and the start plus the grace plus the time the
// bytes have earned at the least rate. At 1000 bytes a second, 4000 bytes earn 4 s; with the 3 s
// grace that allows 7 s, so a transfer begun 10 s ago is 3 s late.
TEST(ConnectionDeadlineTest, AWaitEndsAtTheTimeOutOrWhenTheTransferFallsBelowTheLeastRate) {
    server::ConnectionLimits limits;
    limits.ioTimeout = milliseconds(5000);
    limits.grace = milliseconds(3000);
    // An arbitrary fixed moment, far enough from the clock's zero that the start times computed
    // from it stay positive.
    const Clock::time_point now{std::chrono::hours(1)};
    struct Case {
        const char* name;
        milliseconds startedAgo;
        std::size_t bytes;
        std::size_t minBytesPerSecond;
        milliseconds deadlineFromNow;
    };
    const Case cases[] = {
        {"fresh: the grace", milliseconds(0), 0, 1000, milliseconds(3000)},
        {"grace partly used", milliseconds(2000), 0, 1000, milliseconds(1000)},
        {"each byte earns a millisecond", milliseconds(2000), 500, 1000, milliseconds(1500)},
        {"well ahead: the time-out", milliseconds(2000), 100000, 1000, milliseconds(5000)},
        {"fallen behind: already over", milliseconds(10000), 4000, 1000, milliseconds(-3000)},
        {"no least rate: the time-out", milliseconds(60000), 0, 0, milliseconds(5000)},
    };
    for (const Case& c : cases) {
        limits.minBytesPerSecond = c.minBytesPerSecond;
        // A deadline in the past is returned as it is, not raised to now; the case with -3000 ms
        // depends on that.
        EXPECT_EQ(server::ConnectionStream::Deadline(limits, now, now - c.startedAgo, c.bytes), now + c.deadlineFromNow)
            << c.name;
    }
}

TEST_F(ConnectionsTest, OthersAreServedWhileSlowAndIdleClientsHoldTheirConnections) {
    // The slow clients' allowances outlast the test: they hold their connections all along.
    server::ServerOptions options = Options();
    options.connections.grace = kLongerThanTheTest;
    options.connections.ioTimeout = kLongerThanTheTest;
    RestartServer(options);
    std::vector<std::unique_ptr<RawConnection>> slow;
    // Sixteen connections of each of the three kinds.
    for (int i = 0; i < 48; ++i) {
        slow.push_back(std::make_unique<RawConnection>(Port()));
        // Idle, half-way through a head, or half-way through a body.
        const std::string sent[] = {"", "POST /account/lo",
                                    FormRequest("/account/login", std::string(10000, 'e')).substr(0, 200)};
        ASSERT_TRUE(slow.back()->Send(sent[i % 3]));
    }

    std::atomic<int> failures = 0;
    std::vector<std::thread> normal;
    for (int i = 0; i < 20; ++i) {
        normal.emplace_back([&, i] {
            const std::string email = "player" + std::to_string(i) + "@example.com";
            const std::string file = R"({"data":")" + std::string(100 * 1024, 'A' + i % 26) + R"("})";
            httplib::Client http("127.0.0.1", Port());
            // Without a read time-out of its own the client might give up before the patience of
            // the test is used up.
            http.set_read_timeout(std::chrono::duration_cast<std::chrono::seconds>(kPatience).count(), 0);
            auto post = [&](const char* path, const Fields& fields) {
                const Reply reply = ReplyOf(http.Post(path, FormBody(fields), "application/x-www-form-urlencoded"));
                // Each reply other than 200 adds one, so the sum covers all four requests of all
                // the players.
                failures += reply.status == 200 ? 0 : 1;
                return reply;
            };
            post("/account/register", {{"email", email}, {"password", "secret-1"}});
            const std::string token =
                post("/account/login", {{"email", email}, {"password", "secret-1"}}).body["sessionToken"].Value();
            post("/cloud/upload", {{"sessionToken", token}, {"name", "save"}, {"file", file}});
            // The reply must be the uploaded text byte for byte, 100 KiB of it, not merely a
            // success.
            failures += post("/cloud/download", {{"sessionToken", token}, {"name", "save"}}).text == file ? 0 : 1;
        });
    }
    for (std::thread& client : normal) {
        client.join();
    }
    EXPECT_EQ(failures, 0);
    for (const auto& connection : slow) {
        // Here false is the good answer: nothing was closed within the millisecond. Without this
        // check the test would also pass if the server had simply dropped the slow clients.
        EXPECT_FALSE(connection->WaitClosed(milliseconds(1))) << "the slow clients were there all along";
    }
}

TEST_F(ConnectionsTest, SlowAndIdleClientsAreCutOffByTheirDeadlines) {
    // Only the grace, the least rate and the keep-alive time can end these connections within the test.
    server::ServerOptions options = Options();
    options.connections.grace = milliseconds(300);
    // At this rate a byte earns half a millisecond, while the dripping clients send one only every
    // 50 ms. They fall behind steadily, and the grace of 300 ms is soon used up.
    options.connections.minBytesPerSecond = 2000;
    options.connections.keepAliveTimeout = milliseconds(300);
    options.connections.ioTimeout = kLongerThanTheTest;
    RestartServer(options);
    // The cases differ in what the server is waiting for when the client goes quiet: a first byte,
    // the rest of a head or body, or the next request after a reply.
    struct Case {
        const char* name;
        std::string first; // sent at once
        const char* drip;  // then one of these every 50 ms, 20 bytes a second
    };
    const Case cases[] = {
        {"idle", "", nullptr},
        {"half a head", "POST /account/login HTTP/1.1\r\nHo", nullptr},
        {"dripping head", "POST /account/login HTTP/1.1\r\n", "X"},
        {"dripping body", FormRequest("/account/login", std::string(10000, 'e')).substr(0, 200), "e"},
        {"idle after a reply", FormRequest("/account/info", "sessionToken=x"), nullptr},
    };
    std::vector<std::thread> clients;
    // Each thread writes its own element without a lock. That is fine for int, but vector<bool>
    // packs its elements into shared bytes, and the writes would then race.
    std::vector<int> closed(std::size(cases), 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        clients.emplace_back([&, i] {
            const Case& c = cases[i];
            RawConnection connection(Port());
            connection.Send(c.first);
            const auto giveUp = Clock::now() + kPatience;
            while (Clock::now() < giveUp) {
                // Also sets the pace of the drip: each call waits up to 50 ms for the close before
                // the next byte goes out.
                if (connection.WaitClosed(milliseconds(50))) {
                    closed[i] = 1;
                    return;
                }
                if (c.drip != nullptr) {
                    // The result is ignored, because the server may close just before the byte is
                    // sent; the next wait then sees the close.
                    connection.Send(c.drip);
                }
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(closed[i], 1) << cases[i].name;
    }
}

TEST_F(ConnectionsTest, ClientsPastTheCapsAreRefusedAtOnce) {
    struct Case {
        const char* name;
        std::size_t overall;
        std::size_t perAddress;
    };
    // The cap that is not under test is set to 100, far above the four connections used, so only
    // the other one can refuse.
    for (const Case& c : {Case{"overall", 3, 100}, Case{"per address", 100, 3}}) {
        server::ServerOptions options = Options();
        options.connections.maxConnections = c.overall;
        options.connections.maxConnectionsPerAddress = c.perAddress;
        options.connections.keepAliveTimeout = kLongerThanTheTest;
        RestartServer(options);
        // Three connections served once and kept open: they hold their places.
        std::vector<std::unique_ptr<RawConnection>> held;
        for (int i = 0; i < 3; ++i) {
            held.push_back(std::make_unique<RawConnection>(Port()));
            held.back()->Send(FormRequest("/account/info", "sessionToken=x"));
            // Reading the reply proves that the server has taken the connection and counts it
            // before the next one is opened. The 401 is expected, as the token belongs to no
            // session.
            EXPECT_NE(held.back()->ReadReply(kPatience).find("HTTP/1.1 401"), std::string::npos) << c.name;
        }
        // Answered while the three are held, not after one of them lets go.
        RawConnection refused(Port());
        // Nothing is sent on this connection: the refusal must come by itself, without the server
        // reading a request first.
        const std::string reply = refused.ReadUntilClosed(kPatience);
        EXPECT_NE(reply.find("HTTP/1.1 503"), std::string::npos) << c.name << ": " << reply;
        EXPECT_NE(reply.find("Retry-After: 1"), std::string::npos) << c.name;
        EXPECT_NE(reply.find("\"errorCode\":" + std::to_string(ServiceError::ServerBusy)), std::string::npos);

        // A place given back is free again.
        held.pop_back();
        Reply served;
        // The server may notice the closed connection a little later, so early attempts can still
        // be refused. A 401 means that the request got through to the route.
        for (const auto until = Clock::now() + kPatience; Clock::now() < until && served.status != 401;) {
            served = Post("/account/info", {{"sessionToken", "x"}});
        }
        EXPECT_EQ(served.status, 401) << c.name;
    }
}

TEST_F(ConnectionsTest, BodiesTheServerDoesNotTakeAreRefusedWithTheRightStatus) {
    const std::string form = "email=mira%40example.com&password=secret-1";
    const std::string multipart =
        "--b\r\nContent-Disposition: form-data; name=\"email\"\r\n\r\nmira@example.com\r\n--b--\r\n";
    // The request is sent exactly as written, so the headers can contradict the body. Status and
    // error code are checked separately, since several statuses share one code.
    struct Case {
        const char* name;
        std::string request;
        int status;
        std::int64_t code;
    };
    const Case cases[] = {
        {"multipart",
         RequestHead("/account/login", "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: " +
                                           std::to_string(multipart.size()) + "\r\n") +
             multipart,
         400, ServiceError::InvalidParams},
        {"other type", RequestHead("/account/login", "Content-Type: text/plain\r\nContent-Length: 4\r\n") + "text", 400,
         ServiceError::InvalidParams},
        {"compressed", FormRequest("/account/login", form, "Content-Encoding: gzip\r\n"), 400,
         ServiceError::InvalidParams},
        {"no length", RequestHead("/account/login", "Content-Type: application/x-www-form-urlencoded\r\n") + form, 411,
         ServiceError::InvalidParams},
        {"chunked", RequestHead("/cloud/upload", "Transfer-Encoding: chunked\r\n") + "5\r\nemail\r\n0\r\n\r\n", 411,
         ServiceError::InvalidParams},
        {"length not a number", RequestHead("/account/login", "Content-Length: 12abc\r\n") + form, 400,
         ServiceError::InvalidParams},
        {"too large", RequestHead("/cloud/upload", "Content-Length: 1000000000000\r\n") + form, 413,
         ServiceError::RequestTooLarge},
        // The client stops sending before the length it announced.
        {"cut short", RequestHead("/account/login", "Content-Length: 1000\r\n") + form, 400,
         ServiceError::InvalidParams},
        {"unknown operation", FormRequest("/account/delete-everything", form), 404, ServiceError::InvalidParams},
        {"other method", "GET /account/info HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\nbody", 404,
         ServiceError::InvalidParams},
    };
    for (const Case& c : cases) {
        RawConnection connection(Port());
        connection.Send(c.request);
        // Ends the sending side only, so the reply can still be read. The case that is cut short
        // needs it: the server learns that the missing bytes will not come, instead of waiting for
        // them.
        connection.FinishSending();
        const std::string reply = connection.ReadUntilClosed(kPatience);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(reply.rfind("HTTP/1.1 " + std::to_string(c.status), 0), 0u) << c.name << ": " << reply;
        EXPECT_NE(reply.find("\"errorCode\":" + std::to_string(c.code)), std::string::npos) << c.name << ": " << reply;
        // Neither the name nor the text of an internal exception may show up in a refusal.
        EXPECT_EQ(reply.find("EXCEPTION"), std::string::npos) << c.name;
        EXPECT_EQ(reply.find("bad_function_call"), std::string::npos) << c.name;
        EXPECT_NE(reply.find("Connection: close"), std::string::npos)
            << c.name << ": the rest is not read as a request";
    }
}

TEST_F(ConnectionsTest, RangeHeadersLeaveEveryReplyWhole) {
    const std::string token = Register("mira@example.com");
    const std::string file = R"({"data":")" + std::string(64 * 1024, 'x') + R"("})";
    ASSERT_EQ(Post("/cloud/upload", {{"sessionToken", token}, {"file", file}}).status, 200);
    // The whole file a thousand times over, unless the header is left alone.
    std::string thousand = "bytes=0-";
    // Starts at 1 because the string already holds the first range. Taken literally, a thousand
    // copies of a file of 64 KiB would be a reply of about 64 MB.
    for (int i = 1; i < 1000; ++i) {
        thousand += ",0-";
    }
    // One request for each kind of reply: a large file, an error from a route, an unknown
    // operation, another method, and a refusal made from the headers alone.
    const std::string requests[] = {
        FormRequest("/cloud/download", "sessionToken=" + token),    FormRequest("/account/info", "sessionToken=x"),
        FormRequest("/account/delete-everything", "x=1"),           "GET /cloud/download HTTP/1.1\r\nHost: x\r\n\r\n",
        RequestHead("/account/login", "Content-Length: 12abc\r\n"),
    };
    auto replyTo = [this](const std::string& request, const std::string& range) {
        RawConnection connection(Port());
        // Points just past the last header's line end, in front of the empty line, so that the
        // Range line goes in as the last header. With an empty range the request is sent
        // unchanged.
        const std::size_t headEnd = request.find("\r\n\r\n") + 2;
        connection.Send(request.substr(0, headEnd) + (range.empty() ? "" : "Range: " + range + "\r\n") +
                        request.substr(headEnd));
        return connection.ReadReply(milliseconds(10000));
    };
    for (const std::string& request : requests) {
        // The reply without a Range header is the measure for the others. Status line, headers and
        // body must all be equal, so this works only as long as a reply contains nothing that
        // changes from one request to the next.
        const std::string plain = replyTo(request, "");
        ASSERT_NE(plain.find("\r\n\r\n"), std::string::npos) << request;
        for (const std::string& range : {std::string("bytes=0-9"), std::string("bytes=-5"), thousand}) {
            const std::string reply = replyTo(request, range);
            // Compared inside EXPECT_TRUE, because a failing EXPECT_EQ would print both texts of
            // 64 KiB in full.
            EXPECT_TRUE(reply == plain) << request.substr(0, 30) << " with " << range.substr(0, 20) << ": "
                                        << reply.size() << " bytes instead of " << plain.size() << ", "
                                        << reply.substr(0, 200);
        }
        // A Range header that does not read is refused, and the refusal is not cut up either.
        const std::string refused = replyTo(request, thousand + ",5-1");
        EXPECT_EQ(refused.rfind("HTTP/1.1 416", 0), 0u) << refused.substr(0, 200);
        // Far below the size of the stored file, so neither the file nor a multiplied refusal can
        // be in the reply.
        EXPECT_LT(refused.size(), 1024u) << refused.substr(0, 200);
        EXPECT_NE(refused.find("\"errorCode\":" + std::to_string(ServiceError::InvalidParams)), std::string::npos)
            << refused.substr(0, 400);
    }
}

TEST_F(ConnectionsTest, AMalformedRequestGetsOneRefusalAndTheConnectionCloses) {
    // Long enough that a connection kept open would outlast every wait below.
    server::ServerOptions options = Options();
    options.connections.keepAliveTimeout = milliseconds(60000);
    options.connections.grace = milliseconds(60000);
    options.connections.ioTimeout = milliseconds(60000);
    RestartServer(options);
    struct Case {
        std::string request;
        const char* status;
    };
    // The second and fourth requests have further request text after the bad part, which must not
    // be answered as a request of its own. The third is complete, but its lines end without a
    // carriage return. The fourth has a path of more than 20000 characters.
    const Case cases[] = {
        {"GARBAGE\r\n\r\n", "400"},
        {"GARBAGE\r\nPOST /account/info HTTP/1.1\r\nHost: x\r\n\r\n", "400"},
        {"POST /account/info HTTP/1.1\nHost: x\nContent-Length: 0\n\n", "400"},
        {"POST /" + std::string(20000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\nPOST / HTTP/1.1\r\n\r\n", "414"},
    };
    for (const auto& [request, status] : cases) {
        RawConnection connection(Port());
        connection.Send(request);
        const std::string reply = connection.ReadUntilClosed(milliseconds(20000));
        EXPECT_EQ(reply.rfind("HTTP/1.1 " + std::string(status), 0), 0u) << request << ": " << reply;
        // The search starts at 1 to skip the status line of the reply itself; a second one would
        // mean that the leftover text was answered too.
        EXPECT_EQ(reply.find("HTTP/1.1", 1), std::string::npos) << request << ": one reply only: " << reply;
        EXPECT_NE(reply.find("Connection: close"), std::string::npos) << request << ": " << reply;
        EXPECT_TRUE(connection.WaitClosed(milliseconds(100))) << request;
    }
}

TEST_F(ConnectionsTest, BodiesPastTheCapOnBytesInFlightWaitThenAreRefusedAsBusy) {
    server::ServerOptions options = Options();
    // The numbers are chosen so that one upload fits and two bodies do not: the holder announces
    // 200 KiB and the upload has a little over 150 KiB, together about 350 of the 300 allowed. The
    // upload alone fits, which the end of the test needs.
    options.maxBytesInFlight = 300 * 1024;
    options.bytesInFlightWait = milliseconds(300);
    RestartServer(options);
    const std::string token = Register("mira@example.com");
    const Fields upload = {
        {"sessionToken", token}, {"name", "save"}, {"file", R"({"data":")" + std::string(150 * 1024, 'x') + R"("})"}};

    // A client that announced 200 KiB and sent a little holds that room while it is connected, from the
    // moment the server has read its head; an upload sent before that moment still fits and is stored.
    auto holder = std::make_unique<RawConnection>(Port());
    // The announced length is what takes up the room, not the few bytes that were sent.
    holder->Send(RequestHead("/cloud/upload", "Content-Length: 204800\r\n") + "sessionToken=");
    Reply busy;
    for (const auto until = Clock::now() + kPatience; Clock::now() < until && busy.status != 503;) {
        busy = Post("/cloud/upload", upload);
        // Only these two answers are possible while the holder's head may or may not have been
        // read; any other ends the test at once instead of using up the patience.
        ASSERT_TRUE(busy.status == 200 || busy.status == 503) << busy.text;
    }
    EXPECT_EQ(busy.status, 503) << busy.text;
    EXPECT_EQ(busy.ErrorCode(), ServiceError::ServerBusy);
    EXPECT_EQ(busy.headers.find("Retry-After")->second, "1");

    // Closing the connection gives its room back. The server may see that only after a moment,
    // hence the repeated uploads.
    holder.reset();
    Reply stored;
    for (const auto until = Clock::now() + kPatience; Clock::now() < until && stored.status != 200;) {
        stored = Post("/cloud/upload", upload);
    }
    EXPECT_EQ(stored.status, 200) << stored.text;
}

TEST_F(ConnectionsTest, StopEndsOpenConnectionsAtOnce) {
    server::ServerOptions options = Options();
    options.connections.keepAliveTimeout = kLongerThanTheTest;
    options.connections.grace = kLongerThanTheTest;
    options.connections.ioTimeout = kLongerThanTheTest;
    RestartServer(options);
    std::vector<std::unique_ptr<RawConnection>> open;
    // Connections 0, 2 and 4 stop half-way through a head, 1 and 3 send a whole request, so
    // stopping meets both kinds.
    for (int i = 0; i < 5; ++i) {
        open.push_back(std::make_unique<RawConnection>(Port()));
        // Served once and idle, or half-way through its head.
        open.back()->Send(i % 2 ? FormRequest("/account/info", "sessionToken=x") : "POST /account/info HTTP/1.1\r\nHo");
    }
    // The connections end while the server stops, long before any allowance of theirs would end them.
    std::thread stop([this] { StopServer(); });
    for (const auto& connection : open) {
        EXPECT_TRUE(connection->WaitClosed(kPatience));
    }
    stop.join();
}

} // namespace
