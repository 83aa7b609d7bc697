// The players waiting for an online duel. A player joins with the group it searches in (players of
// different groups never meet), the local seed of its match and what the opponent's prematch page shows
// (party size, avatar). Two waiting players of one group become a match recorded in the online store
// under the sum of their seeds, the id both will use on the relay. An entry stays while its player polls
// it: one not polled for `idle` is dropped, and once matched the opponent then reads as disconnected.
#pragma once

#include "server/OnlineStore.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class MatchmakingQueue {
public:
    struct Entry {
        int group = 0;
        bool ranked = false;
        std::int32_t seed = 0;
        int partySize = 0;
        std::string avatar;
    };
    // What a player's poll reads.
    struct State {
        enum class Kind { Waiting, Found, Gone } kind = Kind::Gone;
        std::int32_t matchId = 0;
        std::string opponent;
        Entry opponentEntry;
        bool opponentConnected = false;
    };
    enum class Joined { Waiting, Found, Full };
    using Clock = std::function<std::int64_t()>;

    static constexpr std::size_t kMaxEntries = 10000;
    static constexpr std::int64_t kIdleSeconds = 30;

    MatchmakingQueue(OnlineStore& store, Clock clock);

    // Puts the player in the queue (a new search replaces its earlier entry) and pairs it with the
    // longest-waiting player of the same group and mode when there is one.
    Joined Join(const std::string& player, const Entry& entry);
    // The player's state; keeps its entry alive.
    State Poll(const std::string& player);
    // Removes the player's entry (a cancelled search, or leaving a found match).
    void Leave(const std::string& player);
    std::size_t Size();

private:
    struct Waiting {
        Entry entry;
        std::int64_t joinedAt = 0;
        std::int64_t polledAt = 0;
        std::optional<std::string> opponent;
        Entry opponentEntry;
        std::int32_t matchId = 0;
    };
    void DropIdle(std::int64_t now);

    OnlineStore& store_;
    Clock clock_;
    std::mutex mutex_;
    std::map<std::string, Waiting, std::less<>> entries_;
};

} // namespace server
