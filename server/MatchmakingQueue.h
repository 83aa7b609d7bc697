// The players waiting for an online duel. A player joins with the group it searches in (players of
// different groups never meet), the local seed of its match and what the opponent's prematch page shows
// (party size, avatar). Two waiting players of one group become a match recorded in the online store
// under the sum of their seeds, the id both will use on the relay. An entry stays while its player polls
// it: one not polled for `idle` is dropped, and once matched the opponent then reads as disconnected.
// Each search carries its player's ticket: a poll or a leave names the search it belongs to, so that one
// of an earlier search (sent by a closed game, or overtaken on another connection) never reads, keeps or
// removes the player's newer entry, and a join arriving after the leave of its own search is refused.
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
        std::string ticket;
    };
    // What a player's poll reads.
    struct State {
        enum class Kind { Waiting, Found, Gone } kind = Kind::Gone;
        std::int32_t matchId = 0;
        std::string opponent;
        Entry opponentEntry;
        bool opponentConnected = false;
    };
    enum class Joined { Waiting, Found, Full, Left };
    using Clock = std::function<std::int64_t()>;

    static constexpr std::size_t kMaxEntries = 10000;
    static constexpr std::int64_t kIdleSeconds = 30;
    // The game gives up on a person and plays a bot after two searches of 7 s; the server hands a bot to
    // searching that stayed unmatched this long (its requests take a moment to arrive).
    static constexpr std::int64_t kBotSearchSeconds = 12;

    MatchmakingQueue(OnlineStore& store, Clock clock);

    // Puts the player in the queue (a new search replaces its earlier entry) and pairs it with the
    // longest-waiting player of the same group and mode when there is one. Left when the search of this
    // ticket was already cancelled.
    Joined Join(const std::string& player, const Entry& entry);
    // The state of the player's search of `ticket` (Gone once a newer search replaced it); keeps it alive.
    State Poll(const std::string& player, std::string_view ticket);
    // Removes the player's entry of `ticket` (a cancelled search, or leaving a found match) and remembers
    // the ticket for `idle`, in case its join is still on the way.
    void Leave(const std::string& player, std::string_view ticket);
    // Whether the player's searching of one mode (searches following one another within `idle`) has gone
    // unmatched for kBotSearchSeconds: the server then hands it a bot of that mode, once.
    OnlineStore::BotGrant TakeBotGrant(const std::string& player);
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
    struct Cancelled {
        std::string ticket;
        std::int64_t at = 0;
    };
    void DropIdle(std::int64_t now);

    OnlineStore& store_;
    Clock clock_;
    std::mutex mutex_;
    std::map<std::string, Waiting, std::less<>> entries_;
    // The last cancelled ticket of each player, at most kMaxEntries of them.
    std::map<std::string, Cancelled, std::less<>> cancelled_;
    // Each player's unmatched searching: its mode, since when, and when its last search was seen.
    struct Searching {
        bool ranked = false;
        std::int64_t since = 0;
        std::int64_t seen = 0;
    };
    std::map<std::string, Searching, std::less<>> searching_;
};

} // namespace server
