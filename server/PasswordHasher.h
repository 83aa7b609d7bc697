// The slow password work of the server, a few at a time: sign-ins past that wait their turn, so a flood
// of them cannot take every processor. A sign-in for an address without an account does the same work
// against a stand-in hash, so the answer takes as long as for a wrong password.
#pragma once

#include "server/PasswordHash.h"

#include <functional>
#include <semaphore>
#include <string>
#include <string_view>

namespace server {

class PasswordHasher {
public:
    static constexpr int kMaxThreads = 256;

    using Derivation = std::function<std::string(std::string_view password, std::string_view salt, int iterations)>;

    // New passwords get `iterations` rounds of `derive`; every check runs it once.
    PasswordHasher(int iterations, int threads, Derivation derive = PasswordHash::Derive);

    PasswordHash Make(std::string_view password);
    // A damaged hash (no rounds) never matches, whatever was typed.
    bool Matches(const PasswordHash& hash, std::string_view password);
    // The work of a check with the current rounds; never matches.
    void MatchNone(std::string_view password);

private:
    std::counting_semaphore<kMaxThreads> turns_;
    const int iterations_;
    const Derivation derive_;
    PasswordHash standIn_;
};

} // namespace server
