// What the online duels keep: match records (made by matchmaking), each match's relay of messages,
// the single-use prematch tokens, the results and each player's ranked score, all in the database (the
// relays in a file of their own whose commits do not wait for the disk: a post stays as quick as a fetch);
// the relays of live matches are also held in memory, from which fetches are answered, until the match
// has been idle too long. A restarted server reads a live match's relay back, so it still judges the duel.
// Every check that a request is allowed to change something happens here, inside the change's
// transaction, so two requests racing cannot both pass it.
#pragma once

#include "server/Database.h"
#include "server/DuelJudge.h"
#include "server/ServerOptions.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class OnlineStore {
public:
    struct Match {
        std::int32_t id = 0; // the shared seed both players know the match by
        std::string playerA;
        std::string playerB;
        bool ranked = false;
        int levelCap = 0;
        // The players' own seeds, whose sum is the id; they settle which unit moves first at equal speeds.
        std::int32_t seedA = 0;
        std::int32_t seedB = 0;
    };
    struct Message {
        std::int64_t id = 0;
        std::string owner;
        std::string data;
        std::int64_t at = 0; // when the relay took it, by the server's clock
    };
    struct Score {
        std::int64_t score = 0;
        std::int64_t rank = 0; // 0: unranked
    };
    struct Row {
        std::string alias;
        std::int64_t score = 0;
        std::int64_t wins = 0;
        std::int64_t defeats = 0;
    };
    enum class Outcome {
        Done,
        NoMatch,
        NotAPlayer,
        Full,
        BadToken,
        BadPoints,
        Contradicts, // a second result of the player, or one that agrees with the opponent's
        OverCap,
        NotShown, // the duel has not ended in this victory (yet)
        Refuted,  // the duel ended otherwise
        Void,     // a party the rules cannot make: the duel never took place
    };
    // The bot match the server handed a player with no match, if any.
    enum class BotGrant { None, Casual, Ranked };
    // Seconds on the clock that idle times are measured with.
    using Clock = std::function<std::int64_t()>;

    // The relays' messages go to kRelayFile beside the database's file.
    static constexpr const char* kRelayFile = "velk-server-relays.sqlite";

    OnlineStore(Database& database, const OnlineLimits& limits);

    // For matchmaking: records a match between two players. False when the id is taken.
    bool CreateMatch(const Match& match);
    // For tests: the clock the idle times go by (the system's by default).
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // Appends a message of `player` to the match's relay.
    Outcome Post(std::int32_t matchId, std::string_view player, std::string_view data);
    // The messages after `afterId`, oldest first, at most a reply's worth, for one of the match's players.
    Outcome Fetch(std::int32_t matchId, std::string_view player, std::int64_t afterId, std::vector<Message>& out);

    // A new single-use token for the player's current match (the latest one it has no result for that
    // is not idle); without one, for the bot match `botGranted` says the server handed the player (a
    // casual one's token scores nothing); otherwise none.
    std::optional<std::int32_t> IssueToken(std::string_view player, const std::function<BotGrant()>& botGranted);
    // Records a result with the token; the new score in `score`. Zero points record nothing. A ranked
    // result against a person stands only when the replay of the match's relay agrees (see DuelJudge).
    Outcome Submit(std::string_view player, std::int32_t token, int points, bool victory, std::int64_t& score);

    // Keeps the nickname the player's own session looked its score up with.
    void SetAlias(std::string_view player, std::string_view alias);
    // That nickname: the name the player's profile shows; none before its first score lookup.
    std::optional<std::string> AliasOf(std::string_view player);
    Score ScoreOf(std::string_view player);
    std::int64_t RankedCount();
    std::vector<Row> Page(std::int64_t start);

    // Matches whose relay is in memory.
    std::size_t LiveMatches();

private:
    // The match id a casual bot match's token carries: outside the range of match ids.
    static constexpr std::int64_t kCasualBotMatch = std::int64_t{1} << 40;
    struct Relay {
        Match match;
        std::vector<Message> messages;
        std::int64_t lastUsed = 0;
        // When each player last posted or fetched.
        std::map<std::string, std::int64_t, std::less<>> lastSeen;
    };
    // The replay's verdict on the match for `player`. Call with mutex_ held.
    DuelJudge::Verdict Judge(std::int32_t matchId, std::string_view player);
    std::optional<Match> LoadMatch(std::int32_t id);
    // The match's relay in memory, read back from the database when it is not; none when the match is
    // unknown or idle. Call with mutex_ held.
    Relay* FindRelay(std::int32_t matchId);
    // The live relay of a match of `player`; none when the match is unknown, idle or not the player's
    // (`outcome` says which). Call with mutex_ held.
    Relay* LiveRelay(std::int32_t matchId, std::string_view player, Outcome& outcome);
    // Forgets the relays of idle matches, in memory and (at most once a minute) in the database.
    void DropIdle(std::int64_t now);
    // The highest level of the party in the player's STARTUP message, recorded with the match.
    void NoteStartup(std::int32_t matchId, std::string_view player, std::string_view data);
    std::int64_t Now() const { return clock_(); }

    Database& database_;
    const OnlineLimits limits_;
    Clock clock_;
    std::mutex mutex_;
    std::map<std::int32_t, Relay> relays_;
    std::int64_t storedRelaysSweptAt_ = 0;
};

} // namespace server
