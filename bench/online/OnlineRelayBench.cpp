// Figures of the online API on the server program, on 127.0.0.1: relay round trips a second (one
// player posts a command, the other fetches it, each on a kept-alive connection) and the server's
// resident memory with 100 matches in flight, each holding 200 commands of 1 KiB.
#include "engine/net/HttpRequest.h"
#include "server/Database.h"
#include "server/OnlineStore.h"
#include "server/ServerApp.h"
#include "tests/server/OnlineRequests.h"
#include "tests/server/ServerProcess.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <httplib.h>
#include <memory>
#include <stdlib.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// Must stay a multiple of ten: the memory benchmark's threads take ten matches each, and a partial
// last block would index players that were not registered.
constexpr int kMatches = 100;

// mkdtemp replaces the X characters in place, so it needs the string's own writable buffer; an
// empty path is returned when it fails.
std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velk-online-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// Joins the parts first and escapes the whole text afterwards, separators included: {"a", "b"}
// becomes a<{|}>b before escaping. The separator depends on text being non-empty, so the first
// part, here an action name, must not be empty.
std::string Query(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : "<{|}>") + part;
    }
    return "/game/zarnling/api.php?data=" + engine::HttpRequest::Escape(text);
}

// The server program with two players for each of `matches` matches, made while it was down.
class OnlineBenchServer {
public:
    // Accounts are made through the running server, matches straight in its database. The second
    // start uses the same folder, so that process serves both; its port is the one Port() gives
    // from then on.
    explicit OnlineBenchServer(int matches) : folder_(MakeTempFolder()) {
        Start();
        OnlineRequests api(process_->Port());
        for (int i = 0; i < 2 * matches; ++i) {
            players_.push_back(api.Register("p" + std::to_string(i) + "@example.com"));
        }
        process_->Kill();
        {
            // The inner scope destroys the store and the database before the server starts again
            // on the same file.
            server::Database database(folder_ / server::ServerApp::kDatabaseFile);
            server::OnlineStore store(database, {});
            for (int i = 0; i < matches; ++i) {
                // Match ids start at 1 while players are indexed from 0: i = 0 gives match 1 to
                // players 0 and 1, i = 99 gives match 100 to players 198 and 199.
                store.CreateMatch({i + 1, players_[2 * i].id, players_[2 * i + 1].id, true, 100});
            }
        }
        Start();
    }
    ~OnlineBenchServer() {
        // The process has to go before its folder is removed; left to member destruction, it would
        // outlive this body.
        process_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    int Port() const { return process_->Port(); }
    const OnlineRequests::Player& Player(int i) const { return players_[static_cast<std::size_t>(i)]; }
    long ResidentKiB() const { return process_->StatusKiB("VmRSS"); }

private:
    void Start() {
        process_ = std::make_unique<ServerProcess>(VELK_SERVER_PROGRAM, folder_,
                                                   std::vector<std::string>{"--password-iterations", "1000"});
    }
    std::filesystem::path folder_;
    std::unique_ptr<ServerProcess> process_;
    std::vector<OnlineRequests::Player> players_;
};

// A kept-alive connection of one player.
struct PlayerClient {
    PlayerClient(int port, const OnlineRequests::Player& player) : http("127.0.0.1", port), who(player) {
        http.set_keep_alive(true);
        headers.emplace("X-Velk-Session", who.session);
    }
    bool Post(int match, const std::string& data) {
        const auto result =
            http.Get(Query({"multiplayer_action", std::to_string(match), who.id, data}).c_str(), headers);
        return result && result->status == 200;
    }
    // Counts the newlines of the answer as commands; a failed request gives 0, just as an empty
    // answer does.
    std::size_t Fetch(int match, long after) {
        const auto result =
            http.Get(Query({"get_multiplayer_actions", std::to_string(match), std::to_string(after)}).c_str(), headers);
        return result && result->status == 200
                   ? static_cast<std::size_t>(std::count(result->body.begin(), result->body.end(), '\n'))
                   : 0;
    }
    httplib::Client http;
    OnlineRequests::Player who;
    httplib::Headers headers;
};

void BM_RelayRoundTrip(benchmark::State& state) {
    OnlineBenchServer server(1);
    PlayerClient sender(server.Port(), server.Player(0));
    PlayerClient receiver(server.Port(), server.Player(1));
    const std::string command(200, 'Q');
    long last = 0;
    for (auto _ : state) {
        // Each fetch asks only for what follows the last command seen: the first pass fetches
        // after 0, the second after 1. Exactly one new command must come back.
        if (!sender.Post(1, command) || receiver.Fetch(1, last) != 1) {
            state.SkipWithError("a round trip failed");
            break;
        }
        ++last;
    }
    state.SetItemsProcessed(state.iterations());
}
// A match holds at most 500 commands: one match, 450 round trips.
BENCHMARK(BM_RelayRoundTrip)->Iterations(450)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ResidentMemoryWithAHundredMatches(benchmark::State& state) {
    for (auto _ : state) {
        OnlineBenchServer server(kMatches);
        // Taken with the players and the empty matches already present, so the later difference
        // leaves their cost out.
        const long before = server.ResidentKiB();
        const std::string command(1024, 'Q');
        std::vector<std::thread> players;
        for (int m = 0; m < kMatches; m += 10) {
            // m is captured by value because the loop goes on changing it; the references stay
            // valid since every thread is joined within this pass.
            players.emplace_back([&, m] {
                for (int i = m; i < m + 10; ++i) {
                    PlayerClient a(server.Port(), server.Player(2 * i));
                    PlayerClient b(server.Port(), server.Player(2 * i + 1));
                    // Two posts a turn make 200 commands a match, under the limit of 500.
                    for (int k = 0; k < 100; ++k) {
                        a.Post(i + 1, command);
                        b.Post(i + 1, command);
                    }
                    b.Fetch(i + 1, 0);
                }
            });
        }
        for (std::thread& player : players) {
            player.join();
        }
        const long after = server.ResidentKiB();
        state.counters["rss_before_KiB"] = static_cast<double>(before);
        state.counters["rss_with_matches_KiB"] = static_cast<double>(after);
        // The commands alone come to 200 KiB a match, so anything above that is overhead. Growth
        // of 30000 KiB, for example, would show as 300.
        state.counters["KiB_per_match"] = static_cast<double>(after - before) / kMatches;
    }
}
BENCHMARK(BM_ResidentMemoryWithAHundredMatches)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
