/*
 * Exercises HttpRequest against loopback servers: replies of different statuses, escaping,
 * headers, form posts, the size limit, time-outs and aborts. A request is started by Get or
 * PostForm and then moves on while HttpClient::Poll is called, which Finish does until the request
 * is done. The server routes echo what they parsed, so the tests compare what the other side
 * understood. Failures share one set of expectations, in ExpectFailedWithoutReply.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/HttpClient.h"
#include "engine/net/TcpClient.h"
#include "tests/engine/net/HeldReplyServer.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/engine/net/LoopbackSocketServer.h"
#include "tests/engine/net/PollUntil.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using engine::HttpClient;
using engine::HttpRequest;
using testing::AnyOf;
using testing::HasSubstr;

namespace {

// Done covers failure as well as success, so a true result here says nothing about the outcome.
bool Finish(const std::shared_ptr<HttpRequest>& request) {
    return PollUntil([] { HttpClient::Poll(); }, [&] { return request->IsDone(); });
}

// The state of every request that ends without a reply: done, not succeeded, with an error text,
// status 0 and no body. Status 0 is what tells it from a reply such as 404.
void ExpectFailedWithoutReply(const HttpRequest& request) {
    EXPECT_TRUE(request.IsDone());
    EXPECT_FALSE(request.Succeeded());
    EXPECT_FALSE(request.Error().empty());
    EXPECT_EQ(request.StatusCode(), 0);
    EXPECT_EQ(request.Text(), "");
}

// Routes of the test server: fixed pages, an echo of what the server parsed, a reply of n bytes.
void EchoRoutes(httplib::Server& server) {
    server.Get("/ok",
               [](const httplib::Request&, httplib::Response& reply) { reply.set_content("0\nline", "text/plain"); });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& reply) {
        reply.status = 404;
        reply.set_content("not here", "text/plain");
    });
    server.Get("/broken", [](const httplib::Request&, httplib::Response& reply) {
        reply.status = 500;
        reply.set_content("<html>error page</html>", "text/html");
    });
    // get_param_value gives the decoded value, so the reply shows what the server understood and
    // not the escaped form it was sent.
    server.Get("/echo", [](const httplib::Request& request, httplib::Response& reply) {
        reply.set_content(request.get_param_value("data"), "text/plain");
    });
    server.Get("/header", [](const httplib::Request& request, httplib::Response& reply) {
        reply.set_content(request.get_header_value("X-Probe") + "|" + request.get_header_value("X-Other"),
                          "text/plain");
    });
    // Replies with the content type, the raw body and then the four decoded fields, one to a line,
    // so a single comparison covers both the bytes sent and their meaning.
    server.Post("/form", [](const httplib::Request& request, httplib::Response& reply) {
        std::string echo = request.get_header_value("Content-Type") + "\n" + request.body;
        for (const char* name : {"PLAYERKEY", "TYPE", "SECURITYKEY", "NAME"}) {
            echo += "\n" + request.get_param_value(name);
        }
        reply.set_content(echo, "text/plain");
    });
    // The route needs n as a decimal number, since std::stoul throws on anything else.
    server.Get("/bytes", [](const httplib::Request& request, httplib::Response& reply) {
        reply.set_content(std::string(std::stoul(request.get_param_value("n")), 'x'), "text/plain");
    });
}

class HttpRequestTest : public testing::Test {
protected:
    // The limit belongs to HttpClient as a whole and would carry over into later tests. TearDown
    // also runs after a failed assertion, so it is restored in that case too.
    void TearDown() override { HttpClient::SetMaxReplyBytes(HttpClient::kDefaultMaxReplyBytes); }
    LoopbackHttpServer server_{EchoRoutes};
};

TEST_F(HttpRequestTest, GetReportsStatusAndBodyOfEveryReply) {
    ASSERT_TRUE(server_.Started());
    struct Case {
        const char* path;
        int status;
        std::string body;
    };
    for (const Case& c : {Case{"/ok", 200, "0\nline"}, Case{"/missing", 404, "not here"},
                          Case{"/broken", 500, "<html>error page</html>"}}) {
        SCOPED_TRACE(c.path);
        auto request = HttpRequest::Get(server_.Url(c.path));
        EXPECT_FALSE(request->IsDone());
        ASSERT_TRUE(Finish(request));
        // Success means that a reply arrived, whatever its status: 404 and 500 count as well, and
        // callers must look at StatusCode.
        EXPECT_TRUE(request->Succeeded());
        EXPECT_EQ(request->Error(), "");
        EXPECT_EQ(request->StatusCode(), c.status);
        EXPECT_EQ(request->Text(), c.body);
        EXPECT_EQ(request->Bytes().size(), c.body.size());
    }
}

TEST_F(HttpRequestTest, EscapedQueryValueReachesTheServerUnchanged) {
    // Letters, digits and ~ - . _ stay as they are and every other byte is escaped. A space
    // becomes %20 rather than a plus, and the two-byte letter becomes %C3%A9.
    EXPECT_EQ(HttpRequest::Escape("a b&c=d/\xC3\xA9~-._+%"), "a%20b%26c%3Dd%2F%C3%A9~-._%2B%25");
    // Unescaped, the & would start another parameter and the # would end the query, so the server
    // would see only part of this value.
    const std::string data = "get_multiplayer_actions<{|}>42<{|}>-17 & \"=+?#%\xC3\xA9";
    auto request = HttpRequest::Get(server_.Url("/echo?data=" + HttpRequest::Escape(data)));
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->Text(), data);
}

TEST_F(HttpRequestTest, GetCarriesItsHeadersAndRefusesLineBreaksInThem) {
    // The last two arguments are the time-outs in seconds, 5 for the whole request and 1 for
    // connecting.
    auto request = HttpRequest::Get(server_.Url("/header"), {{"X-Probe", "a b"}, {"X-Other", "2"}}, 5.0f, 1.0f);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->Text(), "a b|2");
    // A line break would start a header (or a request) of the caller's text.
    for (const engine::HttpHeaders& headers :
         {engine::HttpHeaders{{"X-Probe", "a\r\nX-Other: 1"}}, engine::HttpHeaders{{"X-Probe\n", "a"}},
          engine::HttpHeaders{{"", "a"}}}) {
        auto refused = HttpRequest::Get(server_.Url("/header"), headers, 5.0f, 1.0f);
        // Refused before anything is sent, so the request is done on return without a poll. An
        // empty header name is refused in the same way.
        EXPECT_TRUE(refused->IsDone());
        ExpectFailedWithoutReply(*refused);
    }
}

TEST_F(HttpRequestTest, FormPostSendsEscapedFieldsInTheirOrder) {
    // The values hold what form encoding itself uses, such as &, =, + and %, together with a
    // space, a two-byte letter and a line break.
    const engine::HttpFields fields = {
        {"PLAYERKEY", "K&1=2"}, {"TYPE", "GOLDEN"}, {"SECURITYKEY", "AB CD+EF%"}, {"NAME", "\xC3\xA9<{|}>\n"}};
    auto request = HttpRequest::PostForm(server_.Url("/form"), fields);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->StatusCode(), 200);
    // The second line is the raw body, with the fields in the order given and a space sent as %20.
    // The decoded values follow, and the last one ends in its own line break.
    EXPECT_EQ(request->Text(),
              "application/x-www-form-urlencoded\n"
              "PLAYERKEY=K%261%3D2&TYPE=GOLDEN&SECURITYKEY=AB%20CD%2BEF%25&NAME=%C3%A9%3C%7B%7C%7D%3E%0A\n"
              "K&1=2\nGOLDEN\nAB CD+EF%\n\xC3\xA9<{|}>\n");
}

TEST_F(HttpRequestTest, ReplyOverTheSizeLimitFails) {
    HttpClient::SetMaxReplyBytes(1000);
    // The limit is inclusive: 1000 bytes pass and 1001 fail.
    auto atLimit = HttpRequest::Get(server_.Url("/bytes?n=1000"));
    auto overLimit = HttpRequest::Get(server_.Url("/bytes?n=1001"));
    HttpClient::SetMaxReplyBytes(10); // a request keeps the limit it started with
    ASSERT_TRUE(Finish(atLimit));
    ASSERT_TRUE(Finish(overLimit));
    EXPECT_TRUE(atLimit->Succeeded());
    EXPECT_EQ(atLimit->Text(), std::string(1000, 'x'));
    ExpectFailedWithoutReply(*overLimit);
    // The text names 1000 and not 10, the limit in force when the request was started.
    EXPECT_THAT(overLimit->Error(), HasSubstr("longer than 1000 bytes"));
}

TEST(HttpRequestFailureTest, UnreachableServerEndsWithoutReply) {
    // Nothing listens on this port, so connecting fails and no reply can come.
    auto request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(LoopbackSocketServer::ClosedPort()) + "/");
    ASSERT_TRUE(Finish(request));
    ExpectFailedWithoutReply(*request);
}

TEST(HttpRequestFailureTest, OnlyHttpAddressesAreFetched) {
    // Unix systems have this file, so there the failure comes from the scheme and not from a
    // missing file.
    auto request = HttpRequest::Get("file:///etc/passwd");
    ASSERT_TRUE(Finish(request));
    ExpectFailedWithoutReply(*request);
}

TEST(HttpRequestFailureTest, ServerThatNeverAnswersEndsAtTheTimeOut) {
    LoopbackSocketServer silent; // accepts connections in its backlog and never answers
    const auto start = std::chrono::steady_clock::now();
    // Here 0.2 is the limit for the whole request. The connection itself succeeds, so only the
    // wait for an answer can use it up.
    auto request = HttpRequest::Get(silent.Url("/"), 0.2f);
    ASSERT_TRUE(Finish(request));
    // curl's own timer may end a fraction of a millisecond before this clock reaches 200 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(190));
    ExpectFailedWithoutReply(*request);
    EXPECT_THAT(request->Error(), HasSubstr("timed out"));
}

TEST(HttpRequestFailureTest, ConnectingEndsAtTheConnectTimeOutBeforeTheTotalOne) {
    LoopbackSocketServer full(0); // holds one unaccepted connection; later handshakes go unanswered
    engine::TcpClient first;
    ASSERT_TRUE(first.Connect("127.0.0.1", full.Port(), 5.0f));
    // The first connection must be complete before the request starts, or the request could take
    // the one free place and connect.
    ASSERT_TRUE(PollUntil([&] { first.Poll(); }, [&] { return first.State() == engine::TcpState::Connected; }));
    // With 30 seconds in all and 0.2 for connecting, an early end can only come from the connect
    // limit.
    auto request = HttpRequest::Get(full.Url("/"), {}, 30.0f, 0.2f);
    ASSERT_TRUE(Finish(request));
    ExpectFailedWithoutReply(*request);
    // curl names the connect time-out in one of two ways, depending on where the handshake stood.
    EXPECT_THAT(request->Error(), AnyOf(HasSubstr("Failed to connect"), HasSubstr("Connection timeout")));
}

TEST(HttpRequestAbortTest, AbortedOrDroppedRequestNeverReceivesItsReply) {
    HeldReplyServer server;
    ASSERT_TRUE(server.Started());
    auto aborted = HttpRequest::Get(server.Url());
    // Waits until the server holds the request, so the abort meets one in flight and not one that
    // was never sent.
    ASSERT_TRUE(PollUntil([] { HttpClient::Poll(); }, [&] { return server.Arrivals() == 1; }));

    aborted->Abort();
    // Abort takes effect at once, without a poll.
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_TRUE(aborted->IsAborted());
    EXPECT_EQ(aborted->Error(), "aborted");
    server.Release();
    // The held reply is now on its way, and these polls give it the chance to reach the aborted
    // request, which must stay empty.
    for (int frame = 0; frame < 50; ++frame) {
        HttpClient::Poll();
    }
    EXPECT_EQ(aborted->Text(), "");
    EXPECT_EQ(aborted->StatusCode(), 0);

    // A request dropped in flight leaves the pool; the pool keeps serving the next one.
    auto dropped = HttpRequest::Get(server.Url());
    HttpClient::Poll();
    dropped.reset();
    auto next = HttpRequest::Get(server.Url());
    ASSERT_TRUE(Finish(next));
    // The server was released for good above, so this request is answered without being held.
    EXPECT_EQ(next->Text(), "late reply");
}

} // namespace
