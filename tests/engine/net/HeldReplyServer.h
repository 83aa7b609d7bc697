// A loopback HTTP server whose "/slow" route holds every request until the test releases it, then
// answers "late reply": for replies that arrive after their reader has stopped waiting.
#pragma once

#include "tests/engine/net/LoopbackHttpServer.h"

#include <atomic>
#include <chrono>
#include <future>
#include <string>

class HeldReplyServer {
public:
    HeldReplyServer()
        : server_([this](httplib::Server& routes) {
              routes.Get("/slow", [this](const httplib::Request&, httplib::Response& reply) {
                  ++arrivals_;
                  released_.wait_for(std::chrono::seconds(5));
                  reply.set_content("late reply", "text/plain");
              });
          }) {}
    // A test that ends early still lets the held requests go, so stopping the server does not wait them out.
    ~HeldReplyServer() { Release(); }
    HeldReplyServer(const HeldReplyServer&) = delete;
    HeldReplyServer& operator=(const HeldReplyServer&) = delete;

    bool Started() const { return server_.Started(); }
    std::string Url() const { return server_.Url("/slow"); }
    // Requests that have reached the route so far.
    int Arrivals() const { return arrivals_; }
    // Lets every held request, and every later one, answer.
    void Release() {
        if (!releasedOnce_) {
            releasedOnce_ = true;
            release_.set_value();
        }
    }

private:
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    bool releasedOnce_ = false;
    std::atomic<int> arrivals_ = 0;
    LoopbackHttpServer server_;
};
