// Limits sign-in and recovery attempts for one account (by its e-mail key, whether or not an account
// has it, so a refusal tells nothing about which addresses are registered) and from one client address.
// A few failures are free; each further one makes the next attempt there wait a back-off that doubles,
// up to a maximum. Failures are forgotten after a quiet while.
#pragma once

#include "server/ServerOptions.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class AttemptLimiter {
public:
    using Clock = std::chrono::steady_clock;
    using ClockSource = std::function<Clock::time_point()>;

    explicit AttemptLimiter(const AttemptLimits& limits)
        : limits_(limits), accounts_(limits.freeFailuresPerAccount), addresses_(limits.freeFailuresPerAddress) {}

    // The time attempts are counted by: the steady clock unless a test sets its own.
    Clock::time_point Now() const { return clock_(); }
    void SetClock(ClockSource clock) { clock_ = std::move(clock); }

    // How long an attempt for `account` from `address` must still wait; zero when it may go ahead.
    milliseconds WaitBefore(std::string_view account, std::string_view address, Clock::time_point now);
    void Failed(std::string_view account, std::string_view address, Clock::time_point now);
    // The account's failures are forgotten; the address keeps its own (one good sign-in of one's own
    // account must not reset guessing at others').
    void Succeeded(std::string_view account);

private:
    struct Record {
        int failures = 0;
        Clock::time_point lastFailure;
        Clock::time_point blockedUntil;
    };
    struct Table {
        explicit Table(int freeFailures) : freeFailures(freeFailures) {}
        int freeFailures;
        std::unordered_map<std::string, Record> records;
    };

    milliseconds WaitIn(Table& table, std::string_view key, Clock::time_point now);
    void FailIn(Table& table, std::string_view key, Clock::time_point now);
    // Keeps a table within its size: forgotten records go first, then the oldest.
    void Trim(Table& table, Clock::time_point now);

    const AttemptLimits limits_;
    ClockSource clock_ = [] { return Clock::now(); };
    std::mutex mutex_;
    Table accounts_;
    Table addresses_;
};

} // namespace server
