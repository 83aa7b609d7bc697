// The game's server: the database, the mail outbox and the route groups mounted on one HTTP server.
#pragma once

#include "server/AccountStore.h"
#include "server/AttemptLimiter.h"
#include "server/CloudFileStore.h"
#include "server/Database.h"
#include "server/FormReader.h"
#include "server/HttpServer.h"
#include "server/LegacyStore.h"
#include "server/MailOutbox.h"
#include "server/MatchmakingQueue.h"
#include "server/OnlineStore.h"
#include "server/PasswordHasher.h"
#include "server/RouteGroup.h"
#include "server/ServerOptions.h"
#include "server/SessionStore.h"

#include <memory>
#include <string_view>
#include <vector>

namespace server {

class ServerApp {
public:
    static constexpr std::string_view kDatabaseFile = "velk-server.sqlite";

    // Opens (or creates) the data folder and its database, both private to the server's owner; throws
    // std::runtime_error when it cannot.
    explicit ServerApp(const ServerOptions& options);

    // Binds the address and port of the options; the port bound (the picked one for port 0), or -1.
    int Bind();
    // Serves until Stop; false when it could not serve. Call after a successful Bind.
    bool Listen();
    // From any thread; Listen then returns once every connection has ended.
    void Stop();
    bool IsRunning() const { return http_.is_running(); }

    // The operator's password change (the recovery e-mail promises one): ends every session of the
    // account. False when no account has the address or the password breaks the rules.
    bool SetPassword(std::string_view email, std::string_view password);

    // The online duels' records; matchmaking makes its matches here.
    OnlineStore& Online() { return *online_; }
    // The sign-in and recovery attempts' limiter.
    AttemptLimiter& Attempts() { return *attempts_; }
    MatchmakingQueue& Matchmaking() { return *matchmaking_; }

private:
    void MountRoutes();

    ServerOptions options_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<PasswordHasher> hasher_;
    std::unique_ptr<AccountStore> accounts_;
    std::unique_ptr<SessionStore> sessions_;
    std::unique_ptr<CloudFileStore> cloudFiles_;
    std::unique_ptr<OnlineStore> online_;
    std::unique_ptr<LegacyStore> legacy_;
    std::unique_ptr<MatchmakingQueue> matchmaking_;
    std::unique_ptr<MailOutbox> outbox_;
    std::unique_ptr<AttemptLimiter> attempts_;
    std::unique_ptr<FormReader> forms_;
    std::vector<std::unique_ptr<RouteGroup>> routes_;
    HttpServer http_;
};

} // namespace server
