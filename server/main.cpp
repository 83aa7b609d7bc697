// velk-server: the game's own server for accounts and cloud files.
#include "server/ServerApp.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    server::ServerOptions options;
    CLI::App cli{"The game's server: accounts and cloud files"};
    cli.add_option("--port", options.port, "Port to listen on (default 18530; 0: pick a free one and print it)")
        ->check(CLI::Range(0, 65535));
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for the database and the mail outbox (default ./velk-server-data)");
    cli.add_option("--bind", options.bind, "Address to listen on (default 127.0.0.1)");
    CLI11_PARSE(cli, argc, argv);
    try {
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
