/*
 * Runs the account and cloud file clients against a local HTTP server whose one route gives the
 * reply a test has set. A test calls Answer, starts a request and passes it to Await, which runs
 * frames until it is done; then it checks the error, the file or the body that was sent. The
 * server handles requests on its own thread, so the prepared reply and the recorded request are
 * shared state and are accessed under mutex_.
 */
#include "engine/services/AccountSession.h"
#include "engine/services/HttpAccountService.h"
#include "engine/services/HttpCloudFileService.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/engine/net/PollUntil.h"
#include "tests/support/HeadlessFixture.h"

#include <mutex>

namespace {

using engine::ServiceError;

// The HTTP clients against a stand-in server that answers what each test sets.
class HttpServicesTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        server_ = std::make_unique<LoopbackHttpServer>([this](httplib::Server& routes) {
            // The pattern matches every path, so a test need not know which address a client posts
            // to.
            routes.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& reply) {
                std::lock_guard<std::mutex> lock(mutex_);
                lastPath_ = request.path;
                lastBody_ = request.body;
                reply.status = status_;
                reply.set_content(body_, "application/json");
            });
        });
        ASSERT_TRUE(server_->Started());
    }
    // Sets status and body under one lock, so the server never sends the status of one case with
    // the body of another.
    void Answer(int status, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    // The client makes progress through the frames run here. If polling gives up, the test is
    // marked as failed but still gets the unfinished request back.
    template <class Request> std::shared_ptr<Request> Await(std::shared_ptr<Request> request) {
        EXPECT_TRUE(PollUntil([&] { RunFrames(1); }, [&] { return request->IsDone(); }));
        return request;
    }
    // Returns a copy made under the lock, so the caller can search it while the server goes on.
    std::string LastBody() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastBody_;
    }
    std::string Address() const { return server_->Url(""); }

    std::unique_ptr<LoopbackHttpServer> server_;
    std::mutex mutex_;
    int status_ = 200;
    std::string body_ = "{}";
    std::string lastPath_;
    std::string lastBody_;
};

TEST_F(HttpServicesTest, ErrorRepliesAndUnreadableRepliesBecomeServiceErrors) {
    engine::HttpAccountService accounts(Address(), "TITLE");
    struct Case {
        int status;
        const char* body;
        std::int64_t code;
        const char* name;
    };
    // The server's code comes as text, "1142", and must arrive as a number; a code such as 7777 is
    // passed on with its name. A reply that cannot be used gives InvalidReply whatever its status,
    // be it HTML with 502 or JSON of the wrong shape with 200.
    const Case cases[] = {
        {401, R"({"errorCode":"1142","errorName":"InvalidEmailOrPassword","errorMessage":"no"})", 1142,
         "InvalidEmailOrPassword"},
        {500, R"({"errorCode":"7777","errorName":"SomethingNew"})", 7777, "SomethingNew"},
        {502, "<html>bad gateway</html>", ServiceError::InvalidReply, "InvalidReply"},
        {200, R"({"accountId":"A1"})", ServiceError::InvalidReply, "InvalidReply"}, // no session in it
        {200, "[]", ServiceError::InvalidReply, "InvalidReply"},
    };
    for (const Case& c : cases) {
        Answer(c.status, c.body);
        const auto request = Await(accounts.SignIn("mira@example.com", "secret-1"));
        EXPECT_EQ(request->Error().code, c.code) << c.body;
        EXPECT_EQ(request->Error().name, c.name) << c.body;
        EXPECT_FALSE(accounts.IsSignedIn());
    }
    EXPECT_NE(LastBody().find("titleId=TITLE"), std::string::npos);
}

TEST_F(HttpServicesTest, CloudRequestsCarryTheSessionAndRefuseADamagedFile) {
    engine::HttpCloudFileService cloud(Address(), "KEY");
    auto file = std::make_shared<engine::CloudFile>("save-mira@example.com.es3");
    const auto refused = cloud.Download(file, "mira@example.com", "cloudpw");
    // Checked without running a frame: the request must come back already finished.
    EXPECT_TRUE(refused->IsDone()); // without a session nothing is sent
    EXPECT_EQ(refused->Error().code, ServiceError::NotAuthenticated);

    // The session is kept outside the cloud client, which picks it up for the following downloads
    // without being told.
    engine::AccountSession::Keep("token-1");
    // Gives the file a value beforehand, so that a bad reply overwriting it would be noticed.
    file->SetString("data", "kept");
    // Valid JSON with status 200, but "data" is an object where a text is expected, so only the
    // check of its type can reject it.
    Answer(200, R"({"data":{"not":"a text"}})");
    EXPECT_EQ(Await(cloud.Download(file, "mira@example.com", "cloudpw"))->Error().code, ServiceError::InvalidReply);
    EXPECT_EQ(file->GetString("data"), "kept");
    const std::string sent = LastBody();
    EXPECT_NE(sent.find("sessionToken=token-1"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("cloudpw"), std::string::npos) << "the session stands in for the password";

    Answer(200, R"({"data":"fresh"})");
    EXPECT_FALSE(Await(cloud.Download(file, "mira@example.com", "cloudpw"))->HasError());
    EXPECT_EQ(file->GetString("data"), "fresh");
}

} // namespace
