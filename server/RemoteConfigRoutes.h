// The remote-configuration document the game fetches from its server address: a GET of "/config/remote"
// (the query, the game's environment, is not read), answered with the document's JSON object.
#pragma once

#include "server/RouteGroup.h"

#include <string_view>

namespace server {

class RemoteConfigRoutes : public RouteGroup {
public:
    static constexpr std::string_view kPath = "/config/remote";
    // Operators change values here; the game reads every other key with its built-in default.
    static constexpr std::string_view kDocument = R"({"android-show-online-button": true})";

    explicit RemoteConfigRoutes(FormReader& forms) : RouteGroup(forms) {}
    void Mount(httplib::Server& http) override;
};

} // namespace server
