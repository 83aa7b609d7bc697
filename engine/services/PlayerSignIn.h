// The player sign-in of the online duels (the platform's game-player and social sign-ins): a player is
// the account the device's session belongs to, its id the account id. The account service answers, so
// the scripted account service scripts it too. Another player's profile comes from the game's server.
// Main thread only.
#pragma once

#include "engine/services/AccountRequest.h"
#include "engine/services/ServiceError.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class PlayerSignIn {
public:
    struct Result {
        bool success = false;
        std::string playerId;
        ServiceError error;
    };
    using Handler = std::function<void(const Result& result)>;
    // The profile's user name, as the server gave it; empty when the player has none or no reply came.
    using ProfileHandler = std::function<void(const std::string& userName)>;

    static PlayerSignIn& Current();

    // Asks the account service which account the session holds; `handler` gets the result on the frame
    // `Update` sees it. A sign-in already running is replaced.
    void Authenticate(Handler handler);
    // Once per frame.
    void Update();
    bool IsSignedIn() const { return !playerId_.empty(); }
    const std::string& PlayerId() const { return playerId_; }
    // Loads the user profile of the player `playerId`; `handler` gets its name on a later frame.
    static void LoadUserProfile(const std::string& playerId, ProfileHandler handler);
    // Forgets the player (a test, or the account signing out).
    void Reset();

private:
    std::shared_ptr<AccountRequest> request_;
    Handler handler_;
    std::string playerId_;
};

} // namespace engine
