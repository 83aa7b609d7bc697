/*
 * Carries a duel from its match record to the ranked score. CreateMatch stores the match, Post and
 * Fetch run its relay, IssueToken ties a token to the match, and Submit trades that token for a
 * result after Judge has replayed the relay. Post, Fetch, IssueToken, Submit and LiveMatches take
 * mutex_, which guards relays_ and the sweep time; the private helpers run under it and must not
 * call those methods, since std::mutex cannot be locked twice by one thread. The alias, score and
 * leaderboard queries touch only the database and take no lock, which is why Submit can call
 * ScoreOf while holding it.
 */
#include "server/OnlineStore.h"

#include "engine/codec/Base64.h"
#include "engine/codec/Json.h"
#include "engine/log/Log.h"
#include "server/Secrets.h"
#include "server/UnixSeconds.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace server {

namespace {
// The ranked points of a result for the highest level of the player's party; against a bot a victory
// is worth about half.
int RankedPoints(int level, bool victory, bool bot) {
    // The result is a positive amount even for a defeat; Submit turns it into a loss. A level 72
    // defeat costs 9, and the same against a bot, since the bot flag matters only for victories.
    if (!victory) {
        return level >= 90 ? 12 : (level < 60 ? 5 : 9);
    }
    // Victories are worth 8, 12 or 16 by level bracket. Against a bot the integer formula makes
    // these 3, 5 and 7.
    const int points = level >= 90 ? 16 : (level < 60 ? 8 : 12);
    return bot ? std::max(1, points / 2 - 1) : points;
}

// Whether a claimed outcome stands by the judge's verdict: a victory only once the duel shows it, a defeat
// unless the duel shows the player won.
OnlineStore::Outcome Judged(DuelJudge::Verdict verdict, bool victory) {
    switch (verdict) {
    // A void duel refuses a defeat as well as a victory, so neither player's score moves.
    case DuelJudge::Verdict::Void:
        return OnlineStore::Outcome::Void;
    case DuelJudge::Verdict::Won:
        return victory ? OnlineStore::Outcome::Done : OnlineStore::Outcome::Refuted;
    case DuelJudge::Verdict::Lost:
        return victory ? OnlineStore::Outcome::Refuted : OnlineStore::Outcome::Done;
    case DuelJudge::Verdict::Undecided:
        break;
    }
    // An undecided duel can be conceded but not won. NotShown leaves the token unused, so the same
    // victory can be submitted again once the relay shows its end.
    return victory ? OnlineStore::Outcome::NotShown : OnlineStore::Outcome::Done;
}

// Wording for Submit's log line. The default stands for NotShown, the one remaining refusal that
// Judged can give.
const char* Reason(OnlineStore::Outcome outcome) {
    switch (outcome) {
    case OnlineStore::Outcome::Refuted:
        return "the replay of its relay shows the other outcome";
    case OnlineStore::Outcome::Void:
        return "a party of the match breaks the rules";
    default:
        return "the replay of its relay has not ended in it";
    }
}

// Against a bot the server has seen no party: any level's points for the outcome follow.
bool FollowsAgainstBot(int points, bool victory) {
    // One level from each bracket of RankedPoints, so the amounts accepted are 3, 5 or 7 for a
    // victory and 5, 9 or 12 for a defeat. A new bracket there needs a level here, or its results
    // are refused.
    for (const int level : {1, 60, 90}) {
        if (points == RankedPoints(level, victory, true)) {
            return true;
        }
    }
    return false;
}
} // namespace

OnlineStore::OnlineStore(Database& database, const OnlineLimits& limits)
    : database_(database), limits_(limits), clock_(UnixSeconds) {
    // Has to come before the tables are made, because one of them is created in the attached
    // "relay" schema. Later statements name online_messages without the schema, so the main
    // database must not get a table of that name: SQLite would find that one first.
    database_.AttachUnsynced(database_.file().parent_path() / kRelayFile, "relay");
    database_.Write([&] {
        // A level of 0 means that no STARTUP message has given the player's party level yet;
        // NoteStartup and Submit both rely on that.
        database_.Execute("CREATE TABLE IF NOT EXISTS online_matches ("
                          " id INTEGER PRIMARY KEY, player_a TEXT NOT NULL, player_b TEXT NOT NULL,"
                          " ranked INTEGER NOT NULL, level_cap INTEGER NOT NULL,"
                          " level_a INTEGER NOT NULL DEFAULT 0, level_b INTEGER NOT NULL DEFAULT 0,"
                          " created_at INTEGER NOT NULL)");
        // Matches recorded before the seeds were kept settle equal speeds as if both seeds were 0.
        if (!database_.HasColumn("online_matches", "seed_a")) {
            // Both columns are added in the same Write, so testing for seed_a alone answers for
            // seed_b too.
            database_.Execute("ALTER TABLE online_matches ADD COLUMN seed_a INTEGER NOT NULL DEFAULT 0");
            database_.Execute("ALTER TABLE online_matches ADD COLUMN seed_b INTEGER NOT NULL DEFAULT 0");
        }
        // The key numbers messages within their match, so each match counts from 1 and a number
        // cannot be stored twice in it.
        database_.Execute("CREATE TABLE IF NOT EXISTS relay.online_messages ("
                          " match_id INTEGER NOT NULL, id INTEGER NOT NULL, owner TEXT NOT NULL, data TEXT NOT NULL,"
                          " at INTEGER NOT NULL, PRIMARY KEY (match_id, id))");
        // A token with a NULL match_id is one for a ranked bot match. The primary key is what lets
        // IssueToken notice that a random token is already taken.
        database_.Execute("CREATE TABLE IF NOT EXISTS online_tokens ("
                          " token INTEGER PRIMARY KEY, player TEXT NOT NULL, match_id INTEGER,"
                          " used INTEGER NOT NULL DEFAULT 0)");
        // UNIQUE allows one result per player and match. SQLite treats NULLs as distinct, so bot
        // results, stored without a match_id, can repeat for a player.
        database_.Execute("CREATE TABLE IF NOT EXISTS online_results ("
                          " token INTEGER PRIMARY KEY, match_id INTEGER, player TEXT NOT NULL,"
                          " victory INTEGER NOT NULL, points INTEGER NOT NULL, UNIQUE (match_id, player))");
        database_.Execute("CREATE TABLE IF NOT EXISTS online_scores ("
                          " player TEXT PRIMARY KEY, score INTEGER NOT NULL, wins INTEGER NOT NULL,"
                          " defeats INTEGER NOT NULL)");
        database_.Execute("CREATE INDEX IF NOT EXISTS online_scores_by_score ON online_scores (score DESC)");
        database_.Execute("CREATE TABLE IF NOT EXISTS online_aliases (player TEXT PRIMARY KEY, alias TEXT NOT NULL)");
    });
}

bool OnlineStore::CreateMatch(const Match& match) {
    bool created = false;
    database_.Write([&] {
        // OR IGNORE leaves the existing row untouched when the id is taken. Match rows outlive
        // their relays, since DropIdle deletes messages only, so an idle match still holds its id.
        Statement insert = database_.Prepare("INSERT OR IGNORE INTO online_matches"
                                             " (id, player_a, player_b, ranked, level_cap, created_at, seed_a, seed_b)"
                                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        insert.Bind(1, std::int64_t{match.id})
            .Bind(2, match.playerA)
            .Bind(3, match.playerB)
            .Bind(4, std::int64_t{match.ranked ? 1 : 0})
            .Bind(5, std::int64_t{match.levelCap})
            .Bind(6, Now())
            .Bind(7, std::int64_t{match.seedA})
            .Bind(8, std::int64_t{match.seedB});
        insert.Step();
        // changes() reports on the latest insert, update or delete of the connection, so it must
        // directly follow the insert: 1 when the row went in, 0 when it was ignored.
        Statement changed = database_.Prepare("SELECT changes()");
        created = changed.Step() && changed.Int(0) == 1;
    });
    return created;
}

std::optional<OnlineStore::Match> OnlineStore::LoadMatch(std::int32_t id) {
    std::optional<Match> match;
    database_.Read([&] {
        // Idle since it was made or since its relay last took a message.
        Statement found = database_.Prepare(
            "SELECT player_a, player_b, ranked, level_cap, seed_a, seed_b,"
            " MAX(created_at, COALESCE((SELECT MAX(at) FROM online_messages WHERE match_id = m.id), 0))"
            " FROM online_matches m WHERE id = ?");
        found.Bind(1, std::int64_t{id});
        // A match idle for exactly the limit is already gone, in line with the >= in DropIdle.
        // With a limit of 600, a match made at 1000 whose last message came at 1500 loads until
        // 2099 and no longer at 2100.
        if (found.Step() && Now() - found.Int(6) < limits_.matchIdle.count()) {
            match = Match{id,
                          found.Text(0),
                          found.Text(1),
                          found.Int(2) != 0,
                          static_cast<int>(found.Int(3)),
                          static_cast<std::int32_t>(found.Int(4)),
                          static_cast<std::int32_t>(found.Int(5))};
        }
    });
    return match;
}

void OnlineStore::DropIdle(std::int64_t now) {
    const std::int64_t idle = limits_.matchIdle.count();
    std::vector<std::int32_t> dropped;
    // The ids are gathered first and erased later, because erasing from the map inside this loop
    // would invalidate its iterator.
    for (const auto& [id, relay] : relays_) {
        if (now - relay.lastUsed >= idle) {
            dropped.push_back(id);
        }
    }
    // The sweep time starts at 0, so with the system clock the first call after a start sweeps at
    // once.
    const bool sweep = now - storedRelaysSweptAt_ >= 60;
    // LiveRelay calls this for each post and fetch; leaving here spares those requests a write
    // transaction when nothing is due.
    if (dropped.empty() && !sweep) {
        return;
    }
    database_.Write([&] {
        for (const std::int32_t id : dropped) {
            // The stored messages go along with the relay in memory; otherwise they would stay in
            // the file until a later sweep.
            database_.Prepare("DELETE FROM online_messages WHERE match_id = ?").Bind(1, std::int64_t{id}).Step();
            relays_.erase(id);
        }
        if (sweep) {
            // Relays of matches no one has used since before a restart.
            database_
                .Prepare("DELETE FROM online_messages WHERE match_id IN (SELECT match_id FROM online_messages"
                         " GROUP BY match_id HAVING MAX(at) <= ?)")
                .Bind(1, now - idle)
                .Step();
        }
    });
    if (sweep) {
        // Moved only after the Write has returned, so if it throws, the sweep is still due at the
        // next call.
        storedRelaysSweptAt_ = now;
    }
}

// The pointer leads into the map and stays good while mutex_ is held and the entry is not erased.
// Inserting other relays does not move it, but DropIdle may end it, so callers run DropIdle first.
OnlineStore::Relay* OnlineStore::FindRelay(std::int32_t matchId) {
    const auto found = relays_.find(matchId);
    if (found != relays_.end()) {
        return &found->second;
    }
    std::optional<Match> match = LoadMatch(matchId);
    // Nothing is cached for an unknown or idle match, so a request for a bad id does not make
    // relays_ grow.
    if (!match) {
        return nullptr;
    }
    // The players count as seen now: the server cannot tell who was there before it started.
    const std::int64_t now = Now();
    Relay relay{*match, {}, now, {{match->playerA, now}, {match->playerB, now}}};
    database_.Read([&] {
        // The order by id matters: Fetch takes a message's place in the vector to be its id minus
        // one, and the judge gets the messages in this order.
        Statement stored =
            database_.Prepare("SELECT id, owner, data, at FROM online_messages WHERE match_id = ? ORDER BY id");
        stored.Bind(1, std::int64_t{matchId});
        while (stored.Step()) {
            relay.messages.push_back({stored.Int(0), stored.Text(1), stored.Text(2), stored.Int(3)});
        }
    });
    return &relays_.emplace(matchId, std::move(relay)).first->second;
}

OnlineStore::Relay* OnlineStore::LiveRelay(std::int32_t matchId, std::string_view player, Outcome& outcome) {
    const std::int64_t now = Now();
    // Idle relays go before the lookup. The other way round, a late request would find the old
    // relay still in memory and renew it.
    DropIdle(now);
    Relay* found = FindRelay(matchId);
    if (found == nullptr) {
        outcome = Outcome::NoMatch;
        return nullptr;
    }
    Relay& relay = *found;
    // A stranger is turned away before the times below are renewed, so its request does not count
    // as either player being present.
    if (player != relay.match.playerA && player != relay.match.playerB) {
        outcome = Outcome::NotAPlayer;
        return nullptr;
    }
    // Fetches count as use just as posts do, so a player who only polls keeps the relay alive in
    // memory. Judge later hands the lastSeen times to the replay.
    relay.lastUsed = now;
    relay.lastSeen[std::string(player)] = now;
    outcome = Outcome::Done;
    return &relay;
}

OnlineStore::Outcome OnlineStore::Post(std::int32_t matchId, std::string_view player, std::string_view data) {
    std::lock_guard<std::mutex> lock(mutex_);
    Outcome outcome;
    Relay* relay = LiveRelay(matchId, player, outcome);
    if (relay == nullptr) {
        return outcome;
    }
    // A full relay refuses further posts but can still be fetched, and the refused post has
    // already renewed the match's idle time.
    if (static_cast<int>(relay->messages.size()) >= limits_.maxMessagesPerMatch) {
        return Outcome::Full;
    }
    // Ids follow the vector's size: with two messages held, the next gets id 3. Computing this
    // under mutex_ keeps two posts from getting the same number.
    const Message message{static_cast<std::int64_t>(relay->messages.size()) + 1, std::string(player), std::string(data),
                          Now()};
    // Kept before it is relayed, so that a restart loses nothing a player has seen.
    database_.Write([&] {
        database_.Prepare("INSERT INTO online_messages (match_id, id, owner, data, at) VALUES (?, ?, ?, ?, ?)")
            .Bind(1, std::int64_t{matchId})
            .Bind(2, message.id)
            .Bind(3, message.owner)
            .Bind(4, message.data)
            .Bind(5, message.at)
            .Step();
        // Runs within the Write above and opens a Write of its own, so Database::Write has to
        // allow nesting.
        NoteStartup(matchId, player, data);
    });
    // Reached only when the Write did not throw, so the vector never holds a message that failed
    // to be stored, and the numbering stays in step with the table.
    relay->messages.push_back(message);
    return Outcome::Done;
}

OnlineStore::Outcome OnlineStore::Fetch(std::int32_t matchId, std::string_view player, std::int64_t afterId,
                                        std::vector<Message>& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    Outcome outcome;
    Relay* relay = LiveRelay(matchId, player, outcome);
    if (relay == nullptr) {
        return outcome;
    }
    // Ids are 1, 2, 3, ... in order, so the first one after `afterId` is at index `afterId`.
    const std::size_t from = static_cast<std::size_t>(std::min<std::int64_t>(afterId, relay->messages.size()));
    // With 10 messages, an afterId of 3 and 5 per reply, this takes indices 3 to 7, which are ids
    // 4 to 8. An afterId at or past the end gives an empty reply that is still Done.
    const std::size_t to =
        std::min(relay->messages.size(), from + static_cast<std::size_t>(limits_.maxMessagesPerReply));
    // Replaces whatever the caller had in `out`; on a refusal it is left as it was.
    out.assign(relay->messages.begin() + static_cast<std::ptrdiff_t>(from),
               relay->messages.begin() + static_cast<std::ptrdiff_t>(to));
    return Outcome::Done;
}

void OnlineStore::NoteStartup(std::int32_t matchId, std::string_view player, std::string_view data) {
    std::string text;
    // Messages are relayed whatever they hold. One that is not Base64 or not a STARTUP object just
    // gives no level, and the post still succeeds.
    if (!engine::Base64::Decode(data, text)) {
        return;
    }
    const engine::Json::ParseResult parsed = engine::Json::Parse(text);
    if (!parsed.ok || parsed.value["TYPE"].Value() != "STARTUP") {
        return;
    }
    // An empty party leaves 0, which is the same as no level noted: ranked points cannot be
    // claimed with it.
    int highest = 0;
    for (const engine::Json& unit : parsed.value["PARTY"].Items()) {
        highest = std::max(highest, unit["LEVEL"].AsInt());
    }
    // Only the first STARTUP of each player counts, as for the opponent that applies it.
    database_.Write([&] {
        // The update is tried for both seats, and the player condition picks the sender's. The
        // level condition keeps the first value: after a STARTUP with level 45, another with 72
        // changes nothing. Only the fixed letters are joined into the SQL; the values are bound.
        for (const char* column : {"a", "b"}) {
            Statement update = database_.Prepare(std::string("UPDATE online_matches SET level_") + column +
                                                 " = ?"
                                                 " WHERE id = ? AND player_" +
                                                 column + " = ? AND level_" + column + " = 0");
            update.Bind(1, std::int64_t{highest}).Bind(2, std::int64_t{matchId}).Bind(3, player);
            update.Step();
        }
    });
}

std::optional<std::int32_t> OnlineStore::IssueToken(std::string_view player,
                                                    const std::function<BotGrant()>& botGranted) {
    std::optional<std::int64_t> matchId;
    {
        // The block frees mutex_ before botGranted is called. Held across it, a callback that came
        // back to a locking method of this store would lock the mutex twice.
        std::lock_guard<std::mutex> lock(mutex_);
        const std::int64_t now = Now();
        DropIdle(now);
        database_.Read([&] {
            // Only matches this player has no result for qualify; the opponent's result does not
            // matter. The newest comes first, and matches made in the same second are ordered by
            // the higher id, which is the table's rowid.
            Statement latest = database_.Prepare(
                "SELECT id, MAX(created_at, COALESCE((SELECT MAX(at) FROM online_messages g WHERE g.match_id = m.id),"
                " 0)) FROM online_matches m WHERE (player_a = ? OR player_b = ?) AND NOT EXISTS"
                " (SELECT 1 FROM online_results r WHERE r.match_id = m.id AND r.player = ?)"
                " ORDER BY created_at DESC, rowid DESC");
            latest.Bind(1, player).Bind(2, player).Bind(3, player);
            while (!matchId && latest.Step()) {
                const auto relay = relays_.find(static_cast<std::int32_t>(latest.Int(0)));
                // The time in memory is preferred because it also counts fetches, which the
                // database does not record. A match that was only polled lately would look idle by
                // its stored times.
                const std::int64_t lastUsed = relay != relays_.end() ? relay->second.lastUsed : latest.Int(1);
                if (now - lastUsed < limits_.matchIdle.count()) {
                    matchId = latest.Int(0);
                }
            }
        });
    }
    if (!matchId) {
        // Asked only here because the question itself takes the player's bot grant; asking while a
        // match is open would use the grant up.
        const BotGrant bot = botGranted();
        if (bot == BotGrant::None) {
            return std::nullopt;
        }
        // A ranked grant leaves matchId empty. The token is then stored with a NULL match, by
        // which Submit knows a bot match.
        if (bot == BotGrant::Casual) {
            // No match has this id (match ids are sums of two seeds): the token is a casual match's.
            matchId = kCasualBotMatch;
        }
    }
    std::int32_t token = 0;
    database_.Write([&] {
        // Draws again until a token is both positive and new.
        for (bool inserted = false; !inserted;) {
            const std::string bytes = Secrets::RandomBytes(sizeof token);
            std::uint32_t raw = 0;
            std::memcpy(&raw, bytes.data(), sizeof raw);
            // Clearing the top bit keeps the value non-negative as a 32-bit integer: 0x80000005
            // becomes 5.
            token = static_cast<std::int32_t>(raw & 0x7FFFFFFFu);
            Statement insert =
                database_.Prepare("INSERT OR IGNORE INTO online_tokens (token, player, match_id) VALUES (?, ?, ?)");
            insert.Bind(1, std::int64_t{token}).Bind(2, player);
            // A parameter that is never bound is NULL in SQLite, which is the mark of a ranked bot
            // match.
            if (matchId) {
                insert.Bind(3, *matchId);
            }
            insert.Step();
            Statement changed = database_.Prepare("SELECT changes()");
            inserted = token > 0 && changed.Step() && changed.Int(0) == 1;
        }
    });
    return token;
}

OnlineStore::Outcome OnlineStore::Submit(std::string_view player, std::int32_t token, int points, bool victory,
                                         std::int64_t& score) {
    Outcome outcome = Outcome::Done;
    // Held to the end, since Judge below uses the relay in memory, which a post on another thread
    // could otherwise change during the replay.
    const std::lock_guard<std::mutex> lock(mutex_);
    DropIdle(Now());
    database_.Write([&] {
        // The LEFT JOIN keeps tokens that have no match row, namely those for bots; an inner join
        // would make them look unknown.
        Statement found = database_.Prepare("SELECT t.player, t.used, t.match_id, m.ranked, m.player_a, m.level_a,"
                                            " m.player_b, m.level_b, m.level_cap FROM online_tokens t"
                                            " LEFT JOIN online_matches m ON m.id = t.match_id WHERE t.token = ?");
        found.Bind(1, std::int64_t{token});
        // An unknown token, another player's and a used one all get the same answer, so the reply
        // does not tell which it was.
        if (!found.Step() || found.Text(0) != player || found.Int(1) != 0) {
            outcome = Outcome::BadToken;
            return;
        }
        // A casual bot's token does carry a match id, so it is not a bot here; having no match
        // row, it comes out as unranked and can only be submitted with zero points.
        const bool bot = found.Text(2).empty();
        const bool ranked = !bot && found.Int(3) != 0;
        // Picks the player's seat: player A's level is column 5 and its opponent column 6, player
        // B's are 7 and 4.
        const bool first = found.Text(4) == player;
        const int level = static_cast<int>(found.Int(first ? 5 : 7));
        const std::string opponent = found.Text(first ? 6 : 4);
        // Checked for both parties and before the points, so with a cap of 50 and levels 50 and 51
        // both players are refused, even with zero points.
        if (!bot && (found.Int(5) > found.Int(8) || found.Int(7) > found.Int(8))) {
            // A party above the match's level cap: the match counts for neither player.
            outcome = Outcome::OverCap;
        } else if (points == 0) {
            // A casual match: nothing is recorded.
            outcome = ranked ? Outcome::BadPoints : Outcome::Done;
        } else if (bot ? !FollowsAgainstBot(points, victory)
                       : !ranked || level == 0 || points != RankedPoints(level, victory, false)) {
            // Against a person the points must fit the player's own noted level exactly: at level
            // 72, 12 for a victory or 9 for a defeat. An unranked match or a level of 0 refuses
            // any points.
            outcome = Outcome::BadPoints;
        } else if (!bot) {
            // The replay comes after the cheaper checks, so it runs only for a ranked claim with
            // plausible points.
            outcome = Judged(Judge(static_cast<std::int32_t>(found.Int(2)), player), victory);
            if (outcome != Outcome::Done) {
                engine::Log::Warning("[OnlineStore] refused the " + std::string(victory ? "victory" : "defeat") +
                                     " that " + std::string(player) + " claims in match " + found.Text(2) + ": " +
                                     Reason(outcome));
            }
            // The judge's yes is not enough: the claim must also fit the results already stored
            // for the match.
            Statement earlier =
                database_.Prepare("SELECT player, victory FROM online_results WHERE match_id = ? AND player IN (?, ?)");
            earlier.Bind(1, found.Int(2)).Bind(2, player).Bind(3, opponent);
            while (outcome == Outcome::Done && earlier.Step()) {
                // A second result of the player, or one that agrees with the opponent's (both won, both lost).
                if (earlier.Text(0) == player || (earlier.Int(1) != 0) == victory) {
                    // If the opponent has already recorded a victory, only a defeat is accepted
                    // here, and the other way round.
                    outcome = Outcome::Contradicts;
                }
            }
        }
        // A refusal or a zero-point result leaves the token unused, so it can be submitted again.
        if (outcome != Outcome::Done || points == 0) {
            return;
        }
        // The token, the result and the score change in this one Write. Marking the token apart
        // from it could spend a token without a score, or score it twice.
        database_.Prepare("UPDATE online_tokens SET used = 1 WHERE token = ?").Bind(1, std::int64_t{token}).Step();
        Statement result = database_.Prepare(
            "INSERT INTO online_results (token, match_id, player, victory, points) VALUES (?, ?, ?, ?, ?)");
        result.Bind(1, std::int64_t{token})
            .Bind(3, player)
            .Bind(4, std::int64_t{victory ? 1 : 0})
            .Bind(5, std::int64_t{points});
        if (!bot) {
            // Left unbound for a bot, so match_id stays NULL and the UNIQUE rule does not block
            // the player's next bot result.
            result.Bind(2, found.Int(2));
        }
        result.Step();
        // Makes sure there is a row for the update below, which would otherwise change nothing on
        // a player's first result. An existing row is kept.
        database_.Prepare("INSERT OR IGNORE INTO online_scores (player, score, wins, defeats) VALUES (?, 0, 0, 0)")
            .Bind(1, player)
            .Step();
        // Scores have no floor: a first result that is a 9-point defeat leaves a score of -9 with
        // 0 wins and 1 defeat.
        database_
            .Prepare(
                "UPDATE online_scores SET score = score + ?, wins = wins + ?, defeats = defeats + ? WHERE player = ?")
            .Bind(1, std::int64_t{victory ? points : -points})
            .Bind(2, std::int64_t{victory ? 1 : 0})
            .Bind(3, std::int64_t{victory ? 0 : 1})
            .Bind(4, player)
            .Step();
    });
    // Also reached by an accepted casual result, which then reports the unchanged score. On a
    // refusal the caller's `score` is not touched.
    if (outcome == Outcome::Done) {
        score = ScoreOf(player).score;
    }
    return outcome;
}

DuelJudge::Verdict OnlineStore::Judge(std::int32_t matchId, std::string_view player) {
    // Uses FindRelay rather than LiveRelay, so submitting a result does not by itself renew the
    // lastSeen of a player whose relay is in memory.
    const Relay* relay = FindRelay(matchId);
    if (relay == nullptr) {
        // With the relay gone nothing can be replayed: by Judged, a defeat then still stands and a
        // victory is refused as NotShown.
        return DuelJudge::Verdict::Undecided;
    }
    const Match& match = relay->match;
    const auto seen = [&](const std::string& who) {
        const auto at = relay->lastSeen.find(who);
        return at != relay->lastSeen.end() ? at->second : std::int64_t{0};
    };
    // The names, seeds and last-seen times are pairs in the same order, player A first; swapping
    // one pair alone would credit a seed or a time to the wrong player.
    const DuelJudge::Duel duel{match.id,
                               {match.playerA, match.playerB},
                               {match.seedA, match.seedB},
                               match.levelCap,
                               {seen(match.playerA), seen(match.playerB)}};
    std::vector<DuelJudge::Message> messages;
    messages.reserve(relay->messages.size());
    // The ids are left out, as the order of the vector already carries them.
    for (const Message& message : relay->messages) {
        messages.push_back({message.owner, message.data, message.at});
    }
    return DuelJudge::Judge(duel, messages, player, Now());
}

// A later nickname replaces the earlier one. The table demands uniqueness of the player only, so
// two players may have the same alias.
void OnlineStore::SetAlias(std::string_view player, std::string_view alias) {
    database_.Write([&] {
        database_
            .Prepare("INSERT INTO online_aliases (player, alias) VALUES (?, ?)"
                     " ON CONFLICT (player) DO UPDATE SET alias = excluded.alias")
            .Bind(1, player)
            .Bind(2, alias)
            .Step();
    });
}

// No value means that no alias was ever stored, which differs from a stored empty one.
std::optional<std::string> OnlineStore::AliasOf(std::string_view player) {
    std::optional<std::string> alias;
    database_.Read([&] {
        Statement found = database_.Prepare("SELECT alias FROM online_aliases WHERE player = ?");
        found.Bind(1, player);
        if (found.Step()) {
            alias = found.Text(0);
        }
    });
    return alias;
}

// The rank is one more than the number of strictly higher scores, so equals share it: scores 30,
// 20, 20 and 10 rank 1, 2, 2 and 4. A player without a row keeps the defaults, score 0 and rank 0.
OnlineStore::Score OnlineStore::ScoreOf(std::string_view player) {
    Score score;
    database_.Read([&] {
        Statement found =
            database_.Prepare("SELECT s.score, (SELECT COUNT(*) FROM online_scores o WHERE o.score > s.score) + 1"
                              " FROM online_scores s WHERE s.player = ?");
        found.Bind(1, player);
        if (found.Step()) {
            score = {found.Int(0), found.Int(1)};
        }
    });
    return score;
}

std::int64_t OnlineStore::RankedCount() {
    std::int64_t count = 0;
    database_.Read([&] {
        Statement counted = database_.Prepare("SELECT COUNT(*) FROM online_scores");
        // COUNT gives exactly one row even for an empty table, so the step's result needs no test.
        counted.Step();
        count = counted.Int(0);
    });
    return count;
}

// `start` counts rows from 0, not pages: with 10 rows a page, a start of 10 gives the 11th to the
// 20th. Past the end the list is empty.
std::vector<OnlineStore::Row> OnlineStore::Page(std::int64_t start) {
    std::vector<Row> rows;
    database_.Read([&] {
        // Ending the order with the player id leaves no ties, so between unchanged scores no row
        // shows up on two pages or on none. Players with equal scores are listed by wins, though
        // ScoreOf gives them the same rank. One without an alias gets an empty name.
        Statement page =
            database_.Prepare("SELECT COALESCE(a.alias, ''), s.score, s.wins, s.defeats FROM online_scores s"
                              " LEFT JOIN online_aliases a ON a.player = s.player"
                              " ORDER BY s.score DESC, s.wins DESC, s.player LIMIT ? OFFSET ?");
        page.Bind(1, std::int64_t{limits_.leaderboardPage}).Bind(2, start);
        while (page.Step()) {
            rows.push_back({page.Text(0), page.Int(1), page.Int(2), page.Int(3)});
        }
    });
    return rows;
}

// Does not drop idle relays first, so the count can include some that the next post, fetch, token
// or result will remove.
std::size_t OnlineStore::LiveMatches() {
    std::lock_guard<std::mutex> lock(mutex_);
    return relays_.size();
}

} // namespace server
