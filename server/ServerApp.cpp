#include "server/ServerApp.h"

#include "engine/log/Log.h"
#include "engine/services/ServiceError.h"
#include "server/AccountRoutes.h"
#include "server/ApiReply.h"
#include "server/CloudFileRoutes.h"
#include "server/DuelContent.h"
#include "server/LegacyRoutes.h"
#include "server/MatchmakingRoutes.h"
#include "server/OnlineRoutes.h"
#include "server/RemoteConfigRoutes.h"

#include <algorithm>
#include <csignal>
#include <stdexcept>
#include <system_error>

namespace server {

namespace {
namespace fs = std::filesystem;

// The folder holds the players' accounts and saves: only the server's owner may enter it, and files
// left readable by an older server are made private too.
void MakePrivateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error) {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    if (error) {
        throw std::runtime_error("cannot create " + folder.string() + ": " + error.message());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) {
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                            error);
        }
    }
}
} // namespace

ServerApp::ServerApp(const ServerOptions& options) : options_(options), http_(options.connections) {
    // The HTTP library writes with plain send(): a client that hangs up mid-reply must not end the
    // process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    MakePrivateFolder(options_.dataDir);
    std::string missing;
    if (!DuelContent::Load(options_.contentDir, missing)) {
        throw std::runtime_error(missing);
    }
    database_ = std::make_unique<Database>(options_.dataDir / kDatabaseFile, options_.databaseBusyTimeout);
    hasher_ = std::make_unique<PasswordHasher>(options_.passwordIterations, options_.hashThreads);
    accounts_ = std::make_unique<AccountStore>(*database_, *hasher_);
    sessions_ = std::make_unique<SessionStore>(*database_, options_.sessions);
    cloudFiles_ = std::make_unique<CloudFileStore>(*database_);
    online_ = std::make_unique<OnlineStore>(*database_, options_.online);
    legacy_ = std::make_unique<LegacyStore>(*database_, options_.legacy);
    matchmaking_ = std::make_unique<MatchmakingQueue>(*online_, [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    });
    outbox_ = std::make_unique<MailOutbox>(options_.dataDir);
    attempts_ = std::make_unique<AttemptLimiter>(options_.attempts);
    // Room for at least one largest request, whatever the settings say.
    forms_ = std::make_unique<FormReader>(std::max(options_.maxBytesInFlight, options_.maxRequestBytes),
                                          options_.bytesInFlightWait);
    MountRoutes();
}

void ServerApp::MountRoutes() {
    routes_.push_back(std::make_unique<AccountRoutes>(*forms_, *accounts_, *sessions_, *attempts_, *outbox_));
    routes_.push_back(std::make_unique<CloudFileRoutes>(*forms_, *sessions_, *cloudFiles_, options_.maxRequestBytes));
    routes_.push_back(std::make_unique<OnlineRoutes>(
        *forms_, *sessions_, *online_, options_.online,
        [this](const std::string& player) { return matchmaking_->TakeBotGrant(player); }));
    routes_.push_back(std::make_unique<MatchmakingRoutes>(*forms_, *sessions_, *matchmaking_, *online_));
    routes_.push_back(std::make_unique<RemoteConfigRoutes>(*forms_, options_.dataDir));
    routes_.push_back(std::make_unique<LegacyRoutes>(*forms_, *legacy_, options_.legacy.replyTokenSecret,
                                                     options_.legacy.maxEggsPerPurchase));
    for (const std::unique_ptr<RouteGroup>& group : routes_) {
        group->Mount(http_);
    }
    // Every operation is a form POST to a known path, or the online API's GET. Anything else is answered
    // before its body is read (the library would otherwise read it whole into memory) and the connection
    // is closed.
    const auto notFound = [](httplib::Response& response) {
        ApiReply::Fail(response, 404, engine::ServiceError::InvalidParams, "no such operation");
        HttpServer::CloseAfterReply(response);
    };
    http_.set_pre_routing_handler([notFound](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "POST") {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        if (request.method == "GET" &&
            (request.path == OnlineRoutes::kPath || request.path == RemoteConfigRoutes::kPath)) {
            // The library would read a GET's body whole into memory before the route runs.
            const std::string length = request.get_header_value("Content-Length");
            if (!request.has_header("Transfer-Encoding") && (length.empty() || length == "0")) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            ApiReply::Fail(response, 400, engine::ServiceError::InvalidParams, "a GET request has no body");
            HttpServer::CloseAfterReply(response);
            return httplib::Server::HandlerResponse::Handled;
        }
        notFound(response);
        return httplib::Server::HandlerResponse::Handled;
    });
    http_.Post(".*", [notFound](const httplib::Request&, httplib::Response& response, const httplib::ContentReader&) {
        notFound(response);
    });
    // The library's own limit only backs up the routes' caps.
    http_.set_payload_max_length(options_.maxRequestBytes);
    // Replies the library makes itself (a malformed request line or header, ...) get the error form too,
    // and end the connection: what follows such a request cannot be read as the next one.
    const httplib::Server::HandlerWithResponse refused = [](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) {
            const std::int64_t code =
                response.status == 413 ? engine::ServiceError::RequestTooLarge : engine::ServiceError::InvalidParams;
            ApiReply::Fail(response, response.status, code, "the request was refused");
            HttpServer::CloseAfterReply(response);
            // Unhandled keeps the library from cutting the reply into the ranges of a Range header it
            // read before refusing the request; it then leaves the length to the handler.
            response.set_header("Content-Length", std::to_string(response.body.size()));
            return httplib::Server::HandlerResponse::Unhandled;
        }
        return httplib::Server::HandlerResponse::Handled;
    };
    http_.set_error_handler(refused);
    // Whatever escapes a handler is logged; the reply carries no exception text.
    http_.set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, std::exception_ptr failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                engine::Log::Error("[Server] " + request.path + " failed: " + error.what());
            } catch (...) {
                engine::Log::Error("[Server] " + request.path + " failed");
            }
            ApiReply::Fail(response, 500, engine::ServiceError::InternalError, "the server could not do this");
            HttpServer::CloseAfterReply(response);
        });
}

int ServerApp::Bind() {
    const int port = http_.Bind(options_.bind, options_.port);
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

bool ServerApp::SetPassword(std::string_view email, std::string_view password) {
    if (!AccountRoutes::IsValidPassword(password)) {
        return false;
    }
    const PasswordHash hash = hasher_->Make(password);
    bool changed = false;
    database_->Write([&] {
        if (const std::optional<AccountStore::Account> account = accounts_->SetPassword(email, hash)) {
            sessions_->CloseAll(account->id);
            changed = true;
        }
    });
    return changed;
}

} // namespace server
