/*
 * Pairs searching players in memory and records each pair in the online store. Join either matches
 * the newcomer at once or leaves it waiting; Poll then reads the result and keeps the entry from
 * going idle, and Leave removes it. One mutex guards the maps, and stale records are swept at the
 * start of Join, Poll and Leave. The searching_ records can outlive single entries: they measure
 * how long a player has gone unmatched over several searches, which TakeBotGrant reads.
 */
#include "server/MatchmakingQueue.h"

#include <utility>

namespace server {

MatchmakingQueue::MatchmakingQueue(OnlineStore& store, Clock clock) : store_(store), clock_(std::move(clock)) {}

void MatchmakingQueue::DropIdle(std::int64_t now) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = now - it->second.polledAt >= kIdleSeconds ? entries_.erase(it) : std::next(it);
    }
    for (auto it = cancelled_.begin(); it != cancelled_.end();) {
        it = now - it->second.at >= kIdleSeconds ? cancelled_.erase(it) : std::next(it);
    }
    for (auto it = searching_.begin(); it != searching_.end();) {
        it = now - it->second.seen >= kIdleSeconds ? searching_.erase(it) : std::next(it);
    }
}

MatchmakingQueue::Joined MatchmakingQueue::Join(const std::string& player, const Entry& entry) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const std::int64_t now = clock_();
    DropIdle(now);
    const auto cancelled = cancelled_.find(player);
    // Checked before the player's entry is touched, so a late join of a cancelled search leaves a
    // newer entry in place.
    if (cancelled != cancelled_.end() && cancelled->second.ticket == entry.ticket) {
        return Joined::Left;
    }
    // Removed before the scan so that the player cannot be paired with itself, and before the size
    // check so that its old entry does not count against the limit.
    entries_.erase(player);
    if (entries_.size() >= kMaxEntries) {
        return Joined::Full;
    }
    // The longest-waiting unmatched player of the group whose match id is still free.
    auto partner = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        const Waiting& other = it->second;
        if (!other.opponent && other.entry.group == entry.group && other.entry.ranked == entry.ranked &&
            (partner == entries_.end() || other.joinedAt < partner->second.joinedAt)) {
            partner = it;
        }
    }
    Waiting waiting{entry, now, now, std::nullopt, {}, 0};
    if (partner != entries_.end()) {
        // Seeds lie in [-20000000, 20000000), so the sum cannot overflow.
        const std::int32_t id = partner->second.entry.seed + entry.seed;
        // Group 12 gives a cap of 10 in a ranked match and 11 in a casual one.
        const int cap = entry.group - (entry.ranked ? 2 : 1);
        // If the store refuses the match, both players stay unmatched; no second candidate is
        // tried in this join.
        if (store_.CreateMatch(
                {id, partner->first, player, entry.ranked, cap, partner->second.entry.seed, entry.seed})) {
            partner->second.opponent = player;
            partner->second.matchId = id;
            partner->second.opponentEntry = entry;
            waiting.opponent = partner->first;
            waiting.opponentEntry = partner->second.entry;
            waiting.matchId = id;
        }
    }
    const bool found = waiting.opponent.has_value();
    if (found) {
        searching_.erase(partner->first);
        searching_.erase(player);
    } else {
        const auto earlier = searching_.find(player);
        // A join in the same mode less than 30 s after the last sighting continues the run and
        // keeps its start: searches joined at 0 and 7 count as searching since 0. A longer gap or
        // a change of mode starts the count again.
        if (earlier == searching_.end() || now - earlier->second.seen >= kIdleSeconds ||
            earlier->second.ranked != entry.ranked) {
            if (earlier == searching_.end() && searching_.size() >= kMaxEntries) {
                return Joined::Full;
            }
            searching_[player] = {entry.ranked, now, now};
        } else {
            earlier->second.seen = now;
        }
    }
    entries_.emplace(player, std::move(waiting));
    return found ? Joined::Found : Joined::Waiting;
}

MatchmakingQueue::State MatchmakingQueue::Poll(const std::string& player, std::string_view ticket) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const std::int64_t now = clock_();
    DropIdle(now);
    State state;
    const auto it = entries_.find(player);
    if (it == entries_.end() || it->second.entry.ticket != ticket) {
        return state;
    }
    it->second.polledAt = now;
    if (const auto searching = searching_.find(player); searching != searching_.end() && !it->second.opponent) {
        searching->second.seen = now;
    }
    if (!it->second.opponent) {
        state.kind = State::Kind::Waiting;
        return state;
    }
    state.kind = State::Kind::Found;
    state.matchId = it->second.matchId;
    state.opponent = *it->second.opponent;
    // Connected means that the opponent's entry still points back at this player under the same
    // match, so an opponent that has since joined a new search reads as disconnected.
    const auto other = entries_.find(state.opponent);
    state.opponentConnected =
        other != entries_.end() && other->second.opponent == player && other->second.matchId == state.matchId;
    state.opponentEntry = it->second.opponentEntry;
    return state;
}

void MatchmakingQueue::Leave(const std::string& player, std::string_view ticket) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const std::int64_t now = clock_();
    DropIdle(now);
    const auto it = entries_.find(player);
    if (it != entries_.end() && it->second.entry.ticket == ticket) {
        // The searching_ record stays, so the time spent in a cancelled search still counts if
        // another one follows soon enough.
        entries_.erase(it);
    }
    if (cancelled_.size() < kMaxEntries || cancelled_.count(player) > 0) {
        cancelled_[player] = {std::string(ticket), now};
    }
}

OnlineStore::BotGrant MatchmakingQueue::TakeBotGrant(const std::string& player) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const std::int64_t now = clock_();
    const auto it = searching_.find(player);
    // Idleness is tested here because this method does not sweep. With a start of 100 and a recent
    // sighting, a call at 111 gets None and one at 112 gets the bot.
    if (it == searching_.end() || now - it->second.seen >= kIdleSeconds || now - it->second.since < kBotSearchSeconds) {
        return OnlineStore::BotGrant::None;
    }
    const bool ranked = it->second.ranked;
    searching_.erase(it);
    return ranked ? OnlineStore::BotGrant::Ranked : OnlineStore::BotGrant::Casual;
}

std::size_t MatchmakingQueue::Size() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

} // namespace server
