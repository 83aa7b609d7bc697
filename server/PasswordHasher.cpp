/*
 * Derives and checks password digests while holding a semaphore slot, which bounds how many
 * derivations run at once. Make and Matches each take a slot right before deriving; MatchNone goes
 * through Matches with the salt and digest the constructor drew. The slot is given back on scope
 * exit, even when the derivation throws.
 */
#include "server/PasswordHasher.h"

#include "server/Secrets.h"

#include <algorithm>
#include <utility>

namespace server {

namespace {
// Holds one of the hasher's turns for its lifetime.
class Turn {
public:
    explicit Turn(std::counting_semaphore<PasswordHasher::kMaxThreads>& turns) : turns_(turns) { turns_.acquire(); }
    ~Turn() { turns_.release(); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    std::counting_semaphore<PasswordHasher::kMaxThreads>& turns_;
};
} // namespace

// Clamped to the semaphore's range: 0 would start it without turns and block every caller, so it
// becomes 1, and 1000 becomes 256.
PasswordHasher::PasswordHasher(int iterations, int threads, Derivation derive)
    : turns_(std::clamp(threads, 1, kMaxThreads)), iterations_(iterations), derive_(std::move(derive)) {
    // Random salt and digest: no password derives to it.
    standIn_.salt = Secrets::RandomBytes(PasswordHash::kSaltBytes);
    standIn_.digest = Secrets::RandomBytes(PasswordHash::kDigestBytes);
    standIn_.iterations = iterations;
}

PasswordHash PasswordHasher::Make(std::string_view password) {
    PasswordHash hash;
    hash.salt = Secrets::RandomBytes(PasswordHash::kSaltBytes);
    hash.iterations = iterations_;
    Turn turn(turns_);
    hash.digest = derive_(password, hash.salt, iterations_);
    return hash;
}

bool PasswordHasher::Matches(const PasswordHash& hash, std::string_view password) {
    // Checked before taking a turn, so this answer never waits.
    if (hash.iterations <= 0) {
        return false;
    }
    Turn turn(turns_);
    return Secrets::Equal(derive_(password, hash.salt, hash.iterations), hash.digest);
}

void PasswordHasher::MatchNone(std::string_view password) {
    Matches(standIn_, password);
}

} // namespace server
