// The signed-in account's session token, the only account secret the client keeps, in the protected
// store. Passwords are sent once and never kept.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AccountSession {
public:
    static constexpr std::string_view kTokenKey = "account_session_token";

    // Empty when no account is signed in on this device.
    static std::string Token();
    static bool Exists();
    // Both write the protected store at once.
    static void Keep(std::string_view token);
    static void Forget();
};

} // namespace engine
