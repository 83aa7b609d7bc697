// Random secrets and digests for accounts and sessions, from libcrypto's generator (never the game's
// shared generator, which is meant to be replayable and so predictable).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

class Secrets {
public:
    // Throws std::runtime_error when the system cannot supply random bytes.
    static std::string RandomBytes(std::size_t count);
    static std::string Hex(std::string_view bytes);
    static std::string Sha256(std::string_view bytes);
    // Compares in time that depends only on the lengths, so a guess learns nothing from the timing.
    static bool Equal(std::string_view a, std::string_view b);
};

} // namespace server
