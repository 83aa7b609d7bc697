/*
 * Binds the server on the calling thread, so the port is known before the constructor returns,
 * then listens on a second thread and holds the caller until the server runs, so that a test's
 * first request finds it answering.
 */
#include "tests/server/LocalServer.h"

server::ServerOptions LocalServer::TestOptions(const std::filesystem::path& dataDir, std::size_t maxRequestBytes) {
    server::ServerOptions options;
    options.port = 0;
    options.dataDir = dataDir;
    options.maxRequestBytes = maxRequestBytes;
    options.passwordIterations = kTestPasswordIterations;
    // Every test client comes from 127.0.0.1: the per-address caps are tried by their own tests.
    options.connections.maxConnectionsPerAddress = options.connections.maxConnections;
    options.attempts.freeFailuresPerAccount = 1000;
    options.attempts.freeFailuresPerAddress = 1000;
    return options;
}

LocalServer::LocalServer(const std::filesystem::path& dataDir, std::size_t maxRequestBytes)
    : LocalServer(TestOptions(dataDir, maxRequestBytes)) {}

LocalServer::LocalServer(const server::ServerOptions& options) : app_(options) {
    port_ = app_.Bind();
    if (port_ > 0) {
        thread_ = std::thread([this] { app_.Listen(); });
        while (!app_.IsRunning()) {
            std::this_thread::yield();
        }
    }
}

LocalServer::~LocalServer() {
    // Stop comes before the join because the thread is inside Listen. When Bind gave no port, no
    // thread was started and there is nothing to join.
    app_.Stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}
