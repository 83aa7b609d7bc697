#include "tests/server/LocalServer.h"

namespace {
server::ServerOptions TestOptions(const std::filesystem::path& dataDir, std::size_t maxRequestBytes) {
    server::ServerOptions options;
    options.port = 0;
    options.dataDir = dataDir;
    options.maxRequestBytes = maxRequestBytes;
    options.keepAliveRequests = 1;
    options.passwordIterations = LocalServer::kTestPasswordIterations;
    return options;
}
} // namespace

LocalServer::LocalServer(const std::filesystem::path& dataDir, std::size_t maxRequestBytes)
    : app_(TestOptions(dataDir, maxRequestBytes)) {
    port_ = app_.Bind();
    if (port_ > 0) {
        thread_ = std::thread([this] { app_.Listen(); });
        while (!app_.IsRunning()) {
            std::this_thread::yield();
        }
    }
}

LocalServer::~LocalServer() {
    app_.Stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}
