/*
 * Runs a component's coroutine against local HTTP servers to check when a pending request may
 * resume it. Start launches the routine, which suspends on the request; the tests then run frames
 * until the reply has been handled or the owner is gone. Results pass through an Outcome that each
 * test owns.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpRequest.h"
#include "engine/routine/Routines.h"
#include "tests/engine/net/HeldReplyServer.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/engine/net/PollUntil.h"
#include "tests/support/HeadlessFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// What the reader's routine saw; kept outside the component so a test can read it after a destroy.
struct Outcome {
    bool finished = false;
    int status = 0;
    std::string text;
};

// Fetches one address in a routine started by Start and records the reply.
class ReplyReader : public engine::Component {
public:
    // The outcome is held by reference, so it has to outlive every write the routine may still
    // make.
    ReplyReader(std::string url, Outcome& outcome) : url_(std::move(url)), outcome_(outcome) {}
    void Start() override { engine::Routines::Start(*this, Fetch()); }

private:
    engine::Routine Fetch() {
        auto request = engine::HttpRequest::Get(url_);
        co_await request;
        outcome_.status = request->StatusCode();
        outcome_.text = request->Text();
        // Set last, so a test that sees it true can rely on status and text being filled in.
        outcome_.finished = true;
    }
    std::string url_;
    Outcome& outcome_;
};

class HttpRoutineTest : public HeadlessFixture {};

// Nothing here polls the transfers: the engine's frame loop does.
TEST_F(HttpRoutineTest, RoutineResumesWithTheReplyOnceItArrives) {
    LoopbackHttpServer server([](httplib::Server& routes) {
        routes.Get("/api", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content("0\n5<{|}>A<{|}>DATA\n", "text/plain");
        });
    });
    ASSERT_TRUE(server.Started());
    Outcome outcome;
    engine::GameObject::Create("Reader")->AddComponent<ReplyReader>(server.Url("/api"), outcome);
    ASSERT_TRUE(PollUntil([&] { RunFrames(1); }, [&] { return outcome.finished; }));
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.text, "0\n5<{|}>A<{|}>DATA\n");
}

TEST_F(HttpRoutineTest, ReplyAfterTheOwnerIsDestroyedIsNeverRead) {
    HeldReplyServer server;
    ASSERT_TRUE(server.Started());
    Outcome outcome;
    auto* object = engine::GameObject::Create("Reader");
    object->AddComponent<ReplyReader>(server.Url(), outcome);
    // Waiting for the request to reach the server ensures a reply is really outstanding when the
    // owner goes; otherwise the test could pass without any request having been sent.
    ASSERT_TRUE(PollUntil([&] { RunFrames(1); }, [&] { return server.Arrivals() == 1; }));

    engine::GameObject::Destroy(object);
    RunFrames(1);
    server.Release();
    // That something does not happen can't be polled for, so these rounds give the released reply
    // at least 20 ms and 20 frames in which to wrongly resume the routine.
    for (int i = 0; i < 20; ++i) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(outcome.finished);
}

} // namespace
