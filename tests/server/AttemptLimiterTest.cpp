/*
 * Checks when the limiter makes an account or an address wait after failed sign-ins. The time is
 * an argument of the limiter's calls, so the tests move it forward themselves and never sleep.
 * Failures are fed in for chosen pairs of account and address, and the wait is then asked for with
 * one half of the pair changed, which shows which of the two records caused it.
 */
#include "server/AttemptLimiter.h"

#include <gtest/gtest.h>

namespace {

using server::AttemptLimiter;
using std::chrono::milliseconds;
using std::chrono::seconds;

// With these limits an account waits 1 s after its third failure, 2 s after the fourth, 4 s after
// the fifth and 8 s from the sixth on.
server::AttemptLimits Limits() {
    server::AttemptLimits limits;
    limits.freeFailuresPerAccount = 2;
    limits.freeFailuresPerAddress = 3;
    limits.firstBackOff = seconds(1);
    limits.maxBackOff = seconds(8);
    limits.forgetAfter = seconds(60);
    limits.maxRemembered = 100;
    return limits;
}

TEST(AttemptLimiterTest, BackOffDoublesWithEachFailureBeyondTheFreeOnesUpToTheMaximum) {
    AttemptLimiter limiter(Limits());
    auto now = AttemptLimiter::Clock::now();
    // Wait after the n-th failure of one account (from a fresh address each time).
    const seconds expected[] = {seconds(0), seconds(0), seconds(1), seconds(2), seconds(4), seconds(8), seconds(8)};
    int failure = 0;
    for (const seconds wait : expected) {
        const std::string address = "10.0.0." + std::to_string(++failure);
        EXPECT_EQ(limiter.WaitBefore("mira@example.com", address, now), milliseconds(0)) << failure;
        limiter.Failed("mira@example.com", address, now);
        EXPECT_EQ(limiter.WaitBefore("mira@example.com", "192.0.2.1", now), wait) << "after failure " << failure;
        EXPECT_EQ(limiter.WaitBefore("other@example.com", "192.0.2.1", now), milliseconds(0));
        // Moves to the very end of the wait, where the next pass expects to be let in. The waits
        // add up to 15 s before the last failure, well short of the 60 s after which failures are
        // forgotten.
        now += wait;
    }
}

TEST(AttemptLimiterTest, SuccessForgivesTheAccountButNotTheAddress) {
    AttemptLimiter limiter(Limits());
    const auto now = AttemptLimiter::Clock::now();
    // Four failures pass both free counts, two for the account and three for the address.
    for (int i = 0; i < 4; ++i) {
        limiter.Failed("mira@example.com", "192.0.2.1", now);
    }
    EXPECT_GT(limiter.WaitBefore("mira@example.com", "192.0.2.9", now), milliseconds(0));
    EXPECT_GT(limiter.WaitBefore("other@example.com", "192.0.2.1", now), milliseconds(0));
    limiter.Succeeded("mira@example.com");
    EXPECT_EQ(limiter.WaitBefore("mira@example.com", "192.0.2.9", now), milliseconds(0));
    EXPECT_GT(limiter.WaitBefore("other@example.com", "192.0.2.1", now), milliseconds(0));
}

TEST(AttemptLimiterTest, FailuresAreForgottenAfterAQuietWhile) {
    AttemptLimiter limiter(Limits());
    auto now = AttemptLimiter::Clock::now();
    for (int i = 0; i < 3; ++i) {
        limiter.Failed("mira@example.com", "192.0.2.1", now);
    }
    now += seconds(61);
    // This would be the account's fourth failure, with a wait, if the first three still counted;
    // as a first one it is free.
    limiter.Failed("mira@example.com", "192.0.2.2", now);
    EXPECT_EQ(limiter.WaitBefore("mira@example.com", "192.0.2.3", now), milliseconds(0)) << "counting starts again";
}

TEST(AttemptLimiterTest, GuessingAtManyAccountsKeepsTheNewestRecords) {
    AttemptLimiter limiter(Limits());
    const auto start = AttemptLimiter::Clock::now();
    // Each of the 50 addresses fails 20 times, while the 1000 accounts fail once each, far more
    // than the 100 records kept.
    for (int i = 0; i < 1000; ++i) {
        limiter.Failed("guess" + std::to_string(i) + "@example.com", "192.0.2." + std::to_string(i % 50),
                       start + milliseconds(i));
    }
    const auto now = start + milliseconds(1000);
    // The guessing addresses are still held back; the oldest accounts were dropped.
    EXPECT_GT(limiter.WaitBefore("someone@example.com", "192.0.2.49", now), milliseconds(0));
    for (int i = 0; i < 3; ++i) {
        limiter.Failed("victim@example.com", "198.51.100.1", now);
    }
    EXPECT_GT(limiter.WaitBefore("victim@example.com", "198.51.100.2", now), milliseconds(0));
}

} // namespace
