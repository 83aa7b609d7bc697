// A password as the server keeps it: a per-account random salt and a slow PBKDF2-HMAC-SHA256 digest.
// The password itself is never stored.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

struct PasswordHash {
    static constexpr std::size_t kSaltBytes = 16;
    static constexpr std::size_t kDigestBytes = 32;

    std::string salt;
    std::string digest;
    int iterations = 0;

    // The slow work: the digest of a password with a salt and a number of rounds.
    static std::string Derive(std::string_view password, std::string_view salt, int iterations);
};

} // namespace server
