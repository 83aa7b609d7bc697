// An HTTP server on 127.0.0.1 at a port the system picks, serving on its own thread for one test.
#pragma once

#include <sys/socket.h>

// The server must not die of SIGPIPE when a client (an aborted request) hangs up mid-reply.
#define CPPHTTPLIB_SEND_FLAGS MSG_NOSIGNAL
#include <functional>
#include <httplib.h>
#include <string>
#include <string_view>
#include <thread>

class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(const std::function<void(httplib::Server&)>& routes) {
        // The library writes with plain send(): a client that hangs up mid-reply (an aborted request)
        // must not end the test process with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        // One request per connection: stop() would otherwise wait out the idle keep-alive connections.
        server_.set_keep_alive_max_count(1);
        routes(server_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ > 0) {
            thread_ = std::thread([this] { server_.listen_after_bind(); });
            while (!server_.is_running()) {
                std::this_thread::yield();
            }
        }
    }
    ~LoopbackHttpServer() {
        server_.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool Started() const { return port_ > 0; }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
};
