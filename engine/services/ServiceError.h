// An error of the game's online services: a numeric code, the service's name for it and a message.
// The game's server and its clients share these codes; the account dialog tells some of them apart.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

struct ServiceError {
    enum Code : std::int64_t {
        ConnectionError = 2, // no reply from the server (found by the client)
        FileNotFound = 3,    // the account has no cloud file
        InvalidReply = 4,    // a reply the client cannot read
        InternalError = 5,   // the server could not do its part
        ServerBusy = 6,      // the server has no room for the request now; try again shortly
        InvalidParams = 1000,
        AccountNotFound = 1001,
        InvalidEmailAddress = 1005,
        EmailAddressNotAvailable = 1006,
        InvalidPassword = 1008,
        NotAuthenticated = 1074,
        RequestTooLarge = 1080,
        InvalidEmailOrPassword = 1142,
        TooManyAttempts = 1200, // sign-in or recovery asked too often; try again later
    };

    std::int64_t code = 0;
    // The service's name for the code, shown after "Error: ".
    std::string name;
    std::string message;
    // For a refusal for now (TooManyAttempts, ServerBusy): the seconds the server asks to wait; 0 unknown.
    std::int64_t retryAfterSeconds = 0;

    // An error with the name that belongs to `code`.
    static ServiceError Of(std::int64_t code, std::string message) {
        return {code, std::string(NameOf(code)), std::move(message)};
    }

    static std::string_view NameOf(std::int64_t code) {
        static constexpr std::array<std::pair<std::int64_t, std::string_view>, 14> kNames{{
            {ConnectionError, "ConnectionError"},
            {FileNotFound, "FileNotFound"},
            {InvalidReply, "InvalidReply"},
            {InternalError, "InternalError"},
            {ServerBusy, "ServerBusy"},
            {InvalidParams, "InvalidParams"},
            {AccountNotFound, "AccountNotFound"},
            {InvalidEmailAddress, "InvalidEmailAddress"},
            {EmailAddressNotAvailable, "EmailAddressNotAvailable"},
            {InvalidPassword, "InvalidPassword"},
            {NotAuthenticated, "NotAuthenticated"},
            {RequestTooLarge, "RequestTooLarge"},
            {InvalidEmailOrPassword, "InvalidEmailOrPassword"},
            {TooManyAttempts, "TooManyAttempts"},
        }};
        for (const auto& [known, name] : kNames) {
            if (known == code) {
                return name;
            }
        }
        return "UnknownError";
    }
};

} // namespace engine
