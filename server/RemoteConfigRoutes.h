// The remote-configuration document the game fetches from its server address: a GET of "/config/remote"
// (the query, the game's environment, is not read), answered with the document's JSON object. The
// document is the file "remote-config.json" of the server's data folder, read once at start, so an
// operator sets a support fix or a lobby gate there and restarts; without the file the built-in one is
// served. A file that is not one JSON object stops the start with a message naming it.
#pragma once

#include "server/RouteGroup.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace server {

class RemoteConfigRoutes : public RouteGroup {
public:
    static constexpr std::string_view kPath = "/config/remote";
    static constexpr std::string_view kFile = "remote-config.json";
    // Served when the data folder has no document; the game reads every other key with its built-in default.
    static constexpr std::string_view kDocument = R"({"android-show-online-button": true})";

    // Throws std::runtime_error for a damaged document.
    RemoteConfigRoutes(FormReader& forms, const std::filesystem::path& dataDir);
    void Mount(httplib::Server& http) override;

    // The document to serve from the folder: the file's text, or kDocument without it.
    static std::string Load(const std::filesystem::path& dataDir);

private:
    std::string document_;
};

} // namespace server
