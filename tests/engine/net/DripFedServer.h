// A loopback HTTP server whose "/drip" reply (with its length announced) comes in equal pieces, each sent
// only once the test lets it go: for transfers watched while their body arrives. "/file" serves the same
// body at once and counts its requests. Also the cached loads that must fail, with a part of their error.
#pragma once

#include "engine/codec/Digest.h"
#include "engine/net/DownloadCache.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/engine/net/LoopbackSocketServer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

class DripFedServer {
public:
    DripFedServer(std::string body, int pieces)
        : body_(std::move(body)), piece_(body_.size() / pieces), server_([this](httplib::Server& routes) {
              routes.Get("/file", [this](const httplib::Request&, httplib::Response& reply) {
                  ++fileRequests_;
                  reply.set_content(body_, "application/octet-stream");
              });
              routes.Get("/drip", [this](const httplib::Request&, httplib::Response& reply) {
                  reply.set_content_provider(body_.size(), "application/octet-stream",
                                             [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                                 return SendPiece(offset, sink);
                                             });
              });
          }) {}
    // A test that ends early lets every piece go, so stopping the server does not wait on a held reply.
    ~DripFedServer() { Release(1 << 20); }
    DripFedServer(const DripFedServer&) = delete;
    DripFedServer& operator=(const DripFedServer&) = delete;

    bool Started() const { return server_.Started(); }
    std::string Url(const char* path) const { return server_.Url(path); }
    const std::string& Body() const { return body_; }
    int FileRequests() const { return fileRequests_; }
    // Lets the first `pieces` pieces of every "/drip" reply go (the last piece takes the remainder).
    void Release(int pieces) {
        {
            std::lock_guard lock(mutex_);
            released_ = pieces;
        }
        changed_.notify_all();
    }

private:
    bool SendPiece(std::size_t offset, httplib::DataSink& sink) {
        const int index = static_cast<int>(offset / piece_);
        std::unique_lock lock(mutex_);
        // Bounded, so a test that forgets to release fails instead of hanging.
        if (!changed_.wait_for(lock, std::chrono::seconds(5), [&] { return released_ > index; })) {
            return false;
        }
        lock.unlock();
        const std::size_t end = offset + 2 * piece_ > body_.size() ? body_.size() : offset + piece_;
        return sink.write(body_.data() + offset, end - offset);
    }

    std::string body_;
    std::size_t piece_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int released_ = 0;
    std::atomic<int> fileRequests_ = 0;
    LoopbackHttpServer server_;
};

struct FailingLoad {
    std::string url;
    std::string sha256;
    std::string error; // a part of the error text
};

// A wrong digest, a missing file, a refused connection and a digest that is not one.
inline std::vector<FailingLoad> FailingLoads(const DripFedServer& server) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackSocketServer::ClosedPort());
    const std::string other = engine::Digest::Sha256Hex("another file");
    return {
        {server.Url("/file"), other, "not the expected " + other},
        {server.Url("/missing"), engine::Digest::Sha256Hex(""), "the server answered with status 404"},
        {closed + "/file", engine::Digest::Sha256Hex(server.Body()), "onnect"},
        {server.Url("/file"), engine::Digest::Sha256Hex(server.Body()).substr(1) + "g",
         "the expected SHA-256 is not 64 hexadecimal digits"},
    };
}
