// The game's server: the database, the mail outbox and the route groups mounted on one HTTP server.
#pragma once

#include "server/AccountStore.h"
#include "server/CloudFileStore.h"
#include "server/Database.h"
#include "server/MailOutbox.h"
#include "server/RouteGroup.h"
#include "server/ServerOptions.h"

#include <httplib.h>
#include <memory>
#include <vector>

namespace server {

class ServerApp {
public:
    static constexpr std::string_view kDatabaseFile = "velk-server.sqlite";

    // Opens (or creates) the data folder and its database; throws std::runtime_error when it cannot.
    explicit ServerApp(const ServerOptions& options);

    // Binds the address and port of the options; the port bound (the picked one for port 0), or -1.
    int Bind();
    // Serves until Stop; false when it could not serve. Call after a successful Bind.
    bool Listen();
    // From any thread; Listen then returns.
    void Stop();
    bool IsRunning() const { return http_.is_running(); }

private:
    ServerOptions options_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<AccountStore> accounts_;
    std::unique_ptr<CloudFileStore> cloudFiles_;
    std::unique_ptr<MailOutbox> outbox_;
    std::vector<std::unique_ptr<RouteGroup>> routes_;
    httplib::Server http_;
};

} // namespace server
