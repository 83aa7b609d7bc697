// Where the game's online services are and what the clients send with their requests. The game's own
// server answers at `serverAddress`; the cloud key and password are built-in values kept as settings so
// that they can be changed without a new build (the server relies on neither: a session token is).
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct ServiceSettings {
    static constexpr int kDefaultServerPort = 18530;
    static constexpr std::string_view kDefaultServerAddress = "http://127.0.0.1:18530";
    static constexpr std::string_view kDefaultCloudApiKey = "Vq4T-8mKz_2Lw9Rx!c7Hn3Bj6Yp1Sd5Gf0Ae";
    static constexpr std::string_view kDefaultCloudPassword = "velksky";
    static constexpr std::string_view kDefaultTitleId = "VELK1";

    // Base address of the account service and of the cloud file storage ("http://host:port").
    std::string serverAddress{kDefaultServerAddress};
    std::string cloudApiKey{kDefaultCloudApiKey};
    // Passed by the cloud-save screen with every request for every account.
    std::string cloudPassword{kDefaultCloudPassword};
    // Accompanies every account request.
    std::string titleId{kDefaultTitleId};

    // The process's settings (the defaults until changed, e.g. from the command line).
    static ServiceSettings& Current();
};

} // namespace engine
