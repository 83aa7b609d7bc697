/*
 * Counts failures in two tables, one by account key and one by client address, under a single
 * mutex. A caller asks WaitBefore, makes the attempt, then reports Failed or Succeeded. These
 * public methods take the lock; WaitIn, FailIn and Trim expect it to be held already and must not
 * lock again.
 */
#include "server/AttemptLimiter.h"

#include <algorithm>
#include <vector>

namespace server {

milliseconds AttemptLimiter::WaitBefore(std::string_view account, std::string_view address, Clock::time_point now) {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::max(WaitIn(accounts_, account, now), WaitIn(addresses_, address, now));
}

void AttemptLimiter::Failed(std::string_view account, std::string_view address, Clock::time_point now) {
    std::lock_guard<std::mutex> lock(mutex_);
    FailIn(accounts_, account, now);
    FailIn(addresses_, address, now);
}

void AttemptLimiter::Succeeded(std::string_view account) {
    std::lock_guard<std::mutex> lock(mutex_);
    accounts_.records.erase(std::string(account));
}

milliseconds AttemptLimiter::WaitIn(Table& table, std::string_view key, Clock::time_point now) {
    // Uses find and not [], so that merely asking about a key adds no record.
    const auto found = table.records.find(std::string(key));
    if (found == table.records.end() || found->second.blockedUntil <= now) {
        return milliseconds(0);
    }
    // Rounded up because zero means "go ahead": a remainder of 0.4 ms must count as 1 ms.
    return std::chrono::ceil<milliseconds>(found->second.blockedUntil - now);
}

void AttemptLimiter::FailIn(Table& table, std::string_view key, Clock::time_point now) {
    Record& record = table.records[std::string(key)];
    // A record just created has no last failure yet, hence the test of the count before the times
    // are compared.
    if (record.failures > 0 && now - record.lastFailure > limits_.forgetAfter) {
        record = Record{};
    }
    ++record.failures;
    record.lastFailure = now;
    const int beyond = record.failures - table.freeFailures;
    if (beyond > 0) {
        // 2^(beyond - 1) times the first back-off, without overflowing on the way to the maximum.
        milliseconds backOff = limits_.firstBackOff;
        // With 3 free failures and a first back-off of 1 s, failure 4 waits 1 s, failure 5 waits 2
        // s and failure 6 waits 4 s. With a maximum of 5 s, failure 7 doubles to 8 s and is cut to
        // 5 s below.
        for (int i = 1; i < beyond && backOff < limits_.maxBackOff; ++i) {
            backOff *= 2;
        }
        record.blockedUntil = now + std::min(backOff, limits_.maxBackOff);
    }
    // Comes last because trimming may erase entries, after which `record` must not be used.
    Trim(table, now);
}

void AttemptLimiter::Trim(Table& table, Clock::time_point now) {
    if (table.records.size() <= limits_.maxRemembered) {
        return;
    }
    // A record that still blocks is kept in this pass, however old its last failure.
    std::erase_if(table.records, [&](const auto& entry) {
        return now - entry.second.lastFailure > limits_.forgetAfter && entry.second.blockedUntil <= now;
    });
    if (table.records.size() <= limits_.maxRemembered) {
        return;
    }
    // Still full of recent failures: forget the older half.
    std::vector<Clock::time_point> times;
    times.reserve(table.records.size());
    for (const auto& [key, record] : table.records) {
        times.push_back(record.lastFailure);
    }
    auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    // Puts the median in place without sorting the rest. Times 1 to 5 give a cut of 3: the records
    // of 1 and 2 go, those of 3 to 5 stay.
    std::nth_element(times.begin(), middle, times.end());
    const Clock::time_point cut = *middle;
    std::erase_if(table.records, [&](const auto& entry) { return entry.second.lastFailure < cut; });
}

} // namespace server
