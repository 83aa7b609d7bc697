#include "server/ServerApp.h"

#include "engine/log/Log.h"
#include "engine/services/ServiceError.h"
#include "server/AccountRoutes.h"
#include "server/ApiReply.h"
#include "server/CloudFileRoutes.h"

#include <csignal>
#include <stdexcept>
#include <system_error>

namespace server {

ServerApp::ServerApp(const ServerOptions& options) : options_(options) {
    // The HTTP library writes with plain send(): a client that hangs up mid-reply must not end the
    // process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    std::error_code error;
    std::filesystem::create_directories(options_.dataDir, error);
    if (error) {
        throw std::runtime_error("cannot create " + options_.dataDir.string() + ": " + error.message());
    }
    database_ = std::make_unique<Database>(options_.dataDir / kDatabaseFile);
    accounts_ = std::make_unique<AccountStore>(*database_, options_.passwordIterations);
    cloudFiles_ = std::make_unique<CloudFileStore>(*database_);
    outbox_ = std::make_unique<MailOutbox>(options_.dataDir);
    routes_.push_back(std::make_unique<AccountRoutes>(*accounts_, *outbox_));
    routes_.push_back(std::make_unique<CloudFileRoutes>(*accounts_, *cloudFiles_, options_.maxRequestBytes));
    for (const std::unique_ptr<RouteGroup>& group : routes_) {
        group->Mount(http_);
    }
    http_.set_payload_max_length(options_.maxRequestBytes);
    http_.set_keep_alive_max_count(static_cast<std::size_t>(options_.keepAliveRequests));
    // Replies the library makes itself (no such route, a body over the cap) get the error form too.
    http_.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) {
            const std::int64_t code =
                response.status == 413 ? engine::ServiceError::RequestTooLarge : engine::ServiceError::InvalidParams;
            ApiReply::Fail(response, response.status, code, "the request was refused");
        }
    });
}

int ServerApp::Bind() {
    const int port = options_.port == 0 ? http_.bind_to_any_port(options_.bind)
                                        : (http_.bind_to_port(options_.bind, options_.port) ? options_.port : -1);
    if (port < 0) {
        engine::Log::Error("[Server] Cannot listen on " + options_.bind + ":" + std::to_string(options_.port));
    }
    return port;
}

bool ServerApp::Listen() {
    return http_.listen_after_bind();
}

void ServerApp::Stop() {
    http_.stop();
}

} // namespace server
