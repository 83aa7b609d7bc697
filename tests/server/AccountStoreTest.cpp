/*
 * Checks how much password hashing a sign-in costs, by plugging a recording derivation into the
 * hasher. The recorder notes each call and then does the real derivation, so stored hashes still
 * verify. Each sign-in must run exactly one derivation, for a known and for an unknown address
 * alike. Because the record is emptied after every step, each count covers one step only.
 */
#include "server/AccountStore.h"

#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <mutex>
#include <vector>

namespace {

using server::PasswordHash;
using server::PasswordHasher;

// Every derivation the hasher runs, as it was called.
struct Derivations {
    // Owned copies, because the views passed to the derivation need not outlive the call.
    struct Call {
        std::string password;
        std::string salt;
        int iterations;
    };
    // The returned function keeps a pointer to this object, which must therefore outlive every
    // hasher that uses it. The lock is held through the derivation too, so derivations run one at
    // a time.
    PasswordHasher::Derivation Counter() {
        return [this](std::string_view password, std::string_view salt, int iterations) {
            std::lock_guard<std::mutex> lock(mutex);
            calls.push_back({std::string(password), std::string(salt), iterations});
            return PasswordHash::Derive(password, salt, iterations);
        };
    }
    std::vector<Call> Take() {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(calls, {});
    }
    std::mutex mutex;
    std::vector<Call> calls;
};

TEST(AccountStoreTest, AnUnknownAddressCostsTheHashingOfAWrongPassword) {
    TempFolder folder;
    server::Database database(folder.path() / "accounts.sqlite");
    Derivations derivations;
    PasswordHasher hasher(3000, 2, derivations.Counter());
    server::AccountStore accounts(database, hasher);
    ASSERT_TRUE(accounts.Create("Known@example.com", "secret-1"));
    // Taking the calls here also clears them, so creation does not count towards the first sign-in
    // below.
    const std::vector<Derivations::Call> made = derivations.Take();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].iterations, 3000);
    EXPECT_EQ(made[0].salt.size(), PasswordHash::kSaltBytes);

    // The hasher's setting changed since the account was made: its own rounds still apply to it.
    PasswordHasher stronger(5000, 2, derivations.Counter());
    server::AccountStore later(database, stronger);
    struct Case {
        server::AccountStore& store;
        const char* email;
        const char* password;
        bool signsIn;
        int iterations;
    };
    const Case cases[] = {
        {accounts, "known@example.com", "wrong-password", false, 3000},
        {accounts, "unknown@example.com", "wrong-password", false, 3000},
        {accounts, "KNOWN@example.com", "secret-1", true, 3000},
        {later, "known@example.com", "wrong-password", false, 3000},
        {later, "unknown@example.com", "wrong-password", false, 5000},
    };
    for (const Case& c : cases) {
        const bool known = !std::string_view(c.email).starts_with("unknown");
        EXPECT_EQ(c.store.SignIn(c.email, c.password).has_value(), c.signsIn) << c.email << " " << c.password;
        const std::vector<Derivations::Call> calls = derivations.Take();
        ASSERT_EQ(calls.size(), 1u) << c.email << " " << c.password;
        EXPECT_EQ(calls[0].password, c.password);
        EXPECT_EQ(calls[0].iterations, c.iterations) << c.email;
        EXPECT_EQ(calls[0].salt.size(), PasswordHash::kSaltBytes);
        // A known address must be hashed with the salt from its creation, an unknown one with
        // another salt of the same length.
        EXPECT_EQ(calls[0].salt == made[0].salt, known) << c.email;
    }
}

} // namespace
