// How the server is started: from the command line in main(), or by tests in-process.
#pragma once

#include "engine/services/ServiceSettings.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <thread>

namespace server {

using std::chrono::milliseconds;
using std::chrono::seconds;

// How many clients are served at once and how long a client may take, so that slow, idle or too many
// clients cannot keep the server from answering the others.
struct ConnectionLimits {
    // Open connections at once; also the most request threads (each connection has one). A client past
    // this, or past the count for its address, gets an immediate 503 and the connection is closed.
    std::size_t maxConnections = 256;
    std::size_t maxConnectionsPerAddress = 32;
    // Requests one connection may carry, and how long it may stay idle between them.
    int keepAliveRequests = 10;
    milliseconds keepAliveTimeout{2000};
    // The longest wait for the next bytes of a request, or for the client to take more of a reply.
    milliseconds ioTimeout{5000};
    // A request (and a reply) must move at least this fast once its grace time is over, so a client
    // dripping a byte now and then is cut off instead of holding its thread.
    std::size_t minBytesPerSecond = 4096;
    milliseconds grace{5000};
    // After a reply that refused a body unread, how long the rest of it is still taken and dropped so
    // that the client sees the reply instead of a reset.
    milliseconds lingerTime{1000};
};

// Sign-in and recovery attempts: after a few free failures for one account or from one address, each
// further attempt there waits a back-off that doubles with every failure.
struct AttemptLimits {
    int freeFailuresPerAccount = 5;
    int freeFailuresPerAddress = 20;
    milliseconds firstBackOff{1000};
    milliseconds maxBackOff{std::chrono::minutes(10)};
    // Failures are forgotten after this long without a new one.
    milliseconds forgetAfter{std::chrono::minutes(15)};
    // Accounts and addresses remembered at once (oldest forgotten first), so guessing cannot fill memory.
    std::size_t maxRemembered = 50000;
};

struct SessionRules {
    // A session unused this long has ended.
    seconds maxIdle{std::chrono::hours(24 * 30)};
    // Sessions one account may have; signing in beyond it ends the one unused longest.
    int maxPerAccount = 5;
};

// The online duels' API: how much one client may put into a match and how long an idle match is kept.
struct OnlineLimits {
    // Largest match command (its text as sent); the HTTP library refuses request lines over 8 KiB
    // before they reach the API (414).
    std::size_t maxRelayData = 8 * 1024;
    int maxMessagesPerMatch = 500;
    int maxMessagesPerReply = 100;
    // A match nobody posted to or fetched from for this long is dropped with its messages.
    seconds matchIdle{std::chrono::minutes(10)};
    // Nicknames, counted in characters.
    std::size_t maxNameCharacters = 32;
    int leaderboardPage = 100;
    // The key a result's signature is made with: md5 of the player id, token and points followed by
    // md5(prefix + token + suffix). The game's release carries the same two texts.
    std::string resultKeyPrefix = "vk-ranked";
    std::string resultKeySuffix = "duel-sig";
};

// The older screen family's players: what a new player starts with, the egg prices in diamonds, the
// largest purchase, and the text the reply token rule mixes in (the client's, Server::replyTokenSecret).
struct LegacyRules {
    // Diamonds are bought nowhere in the older screens, so a new player starts with enough for a golden egg.
    static constexpr int kDefaultStartingDiamonds = 300;
    int startingDiamonds = kDefaultStartingDiamonds;
    int startingGoldenEggs = 0;
    int startingSilverEggs = 0;
    int goldenEggPrice = 300;
    int silverEggPrice = 100;
    int maxEggsPerPurchase = 99;
    std::string replyTokenSecret = "velk-egg-reply";
};

struct ServerOptions {
    // 0: a free port the system picks.
    int port = engine::ServiceSettings::kDefaultServerPort;
    std::string bind = "127.0.0.1";
    // Holds the database file and the mail outbox; created when missing, readable by its owner only.
    std::filesystem::path dataDir = "velk-server-data";
    // The game's content pack, whose species list the duel judge replays duels with.
    std::filesystem::path contentDir = VELK_ASSETS_DIR;
    // Largest request body; a cloud file is the largest thing a client sends.
    std::size_t maxRequestBytes = 16 * 1024 * 1024;
    // Request bodies held at once across all requests; a request that finds no room within the wait
    // is refused as busy.
    std::size_t maxBytesInFlight = 128 * 1024 * 1024;
    milliseconds bytesInFlightWait{10000};
    // PBKDF2 rounds for new passwords (kept per account, so a change applies to new passwords only).
    int passwordIterations = 600000;
    // Password hashes computed at once; further sign-ins wait their turn.
    int hashThreads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));
    // How long a database operation waits for another process (a sqlite3 shell writing) to let go of
    // the write lock, before it is tried again (twice) and then fails. Readers never hold it up.
    milliseconds databaseBusyTimeout{2000};
    ConnectionLimits connections;
    AttemptLimits attempts;
    SessionRules sessions;
    OnlineLimits online;
    LegacyRules legacy;
};

} // namespace server
