// The game's server started in-process on 127.0.0.1 at a port the system picks, serving on its own
// thread until destroyed.
#pragma once

#include "server/ServerApp.h"

#include <filesystem>
#include <string>
#include <thread>

class LocalServer {
public:
    // Cheap password hashing keeps the tests fast; the stored form is the same.
    static constexpr int kTestPasswordIterations = 1000;

    // Port 0, cheap hashing, and limits that the tests' many clients on one address do not reach.
    static server::ServerOptions TestOptions(const std::filesystem::path& dataDir,
                                             std::size_t maxRequestBytes = 1024 * 1024);

    explicit LocalServer(const std::filesystem::path& dataDir, std::size_t maxRequestBytes = 1024 * 1024);
    explicit LocalServer(const server::ServerOptions& options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool Started() const { return port_ > 0; }
    int Port() const { return port_; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    server::ServerApp& App() { return app_; }

private:
    server::ServerApp app_;
    std::thread thread_;
    int port_ = -1;
};
