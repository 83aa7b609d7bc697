// velk-server: the game's own server for accounts and cloud files.
#include "engine/storage/DataFolder.h"
#include "server/ServerApp.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <string>

namespace {
// Sets an account's password from the first line of standard input and ends its sessions.
int SetPassword(const server::ServerOptions& options, const std::string& email) {
    // A mistyped folder must not become a new, empty server.
    std::error_code error;
    if (!std::filesystem::is_regular_file(options.dataDir / server::ServerApp::kDatabaseFile, error)) {
        std::cerr << "velk-server: no server database in " << options.dataDir.string() << ": check --data-dir"
                  << std::endl;
        return 1;
    }
    std::string password;
    std::getline(std::cin, password);
    server::ServerApp app(options);
    if (!app.SetPassword(email, password)) {
        std::cerr << "velk-server: no account has this address, or the password does not have 6 to 100 characters"
                  << std::endl;
        return 1;
    }
    std::cout << "Password changed; every session of the account has ended." << std::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    server::ServerOptions options;
    std::string setPasswordOf;
    int sessionDays = static_cast<int>(options.sessions.maxIdle.count() / 86400);
    CLI::App cli{"The game's server: accounts and cloud files"};
    cli.add_option("--port", options.port, "Port to listen on (default 18530; 0: pick a free one and print it)")
        ->check(CLI::Range(0, 65535));
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for the database and the mail outbox (default ./velk-server-data)");
    cli.add_option("--bind", options.bind, "Address to listen on (default 127.0.0.1)");
    cli.add_option("--content-dir", options.contentDir,
                   "The game's content pack (its assets folder), whose species the ranked duels are judged with "
                   "(default: the source tree's)");
    cli.add_option("--max-connections", options.connections.maxConnections,
                   "Connections served at once, one thread each (default 256)")
        ->check(CLI::Range(1, 4096));
    cli.add_option("--max-connections-per-address", options.connections.maxConnectionsPerAddress,
                   "Connections one client address may have open (default 32)")
        ->check(CLI::Range(1, 4096));
    cli.add_option("--session-days", sessionDays, "Days a session may go unused before it ends (default 30)")
        ->check(CLI::Range(1, 3650));
    cli.add_option("--password-iterations", options.passwordIterations,
                   "PBKDF2 rounds for new passwords (default 600000)")
        ->check(CLI::Range(1000, 100000000));
    cli.add_option("--result-key-prefix", options.online.resultKeyPrefix,
                   "Text before the token in the key ranked results are signed with (the game's release has the "
                   "default)");
    cli.add_option("--result-key-suffix", options.online.resultKeySuffix,
                   "Text after the token in the key ranked results are signed with");
    cli.add_option("--legacy-starting-diamonds", options.legacy.startingDiamonds,
                   "Diamonds a new player of the older screens starts with (default " +
                       std::to_string(server::LegacyRules::kDefaultStartingDiamonds) + ": one golden egg)")
        ->check(CLI::Range(0, 1000000000));
    cli.add_option("--set-password", setPasswordOf,
                   "Give the account with this e-mail address the password read from standard input, end its "
                   "sessions, and exit");
    CLI11_PARSE(cli, argc, argv);
    options.sessions.maxIdle = std::chrono::hours(24 * sessionDays);
    // Large request bodies come and go: hand their memory back to the system when they are freed,
    // instead of letting the allocator's threshold grow and keep it.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    try {
        if (!setPasswordOf.empty()) {
            return SetPassword(options, setPasswordOf);
        }
        // The game code the duel judge runs looks for its own files (the remote configuration's cache the
        // unit stats consult) in the application data folder: the server's own, never a player's.
        engine::DataFolder::Set(options.dataDir);
        server::ServerApp app(options);
        const int port = app.Bind();
        if (port < 0) {
            return 1;
        }
        std::cout << "velk-server listening on " << options.bind << ":" << port << std::endl;
        return app.Listen() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "velk-server: " << error.what() << std::endl;
        return 1;
    }
}
