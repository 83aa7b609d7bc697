// How the server is started: from the command line in main(), or by tests in-process.
#pragma once

#include "engine/services/ServiceSettings.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace server {

struct ServerOptions {
    // 0: a free port the system picks.
    int port = engine::ServiceSettings::kDefaultServerPort;
    std::string bind = "127.0.0.1";
    // Holds the database file and the mail outbox; created when missing.
    std::filesystem::path dataDir = "velk-server-data";
    // Largest request body; a cloud file is the largest thing a client sends.
    std::size_t maxRequestBytes = 16 * 1024 * 1024;
    // Requests a client may send on one connection before the server closes it. Stop waits for idle
    // open connections, so tests that stop servers use 1.
    int keepAliveRequests = 5;
    // PBKDF2 rounds for new passwords (kept per account, so a change applies to new passwords only).
    int passwordIterations = 600000;
};

} // namespace server
