// What the server spends to judge one ranked duel: the relay of a long duel (both start-ups of six
// level-30 units, then 498 commands: moves with their nonces, rests and free switches, the most a match
// holds) replayed with the game's rules to the claimed victory, as a result does it.
#include "engine/storage/DataFolder.h"
#include "server/DuelContent.h"
#include "server/DuelJudge.h"
#include "server/ServerOptions.h"
#include "tests/server/OnlineRequests.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<server::DuelJudge::Message> LongDuel() {
    const std::string startup = OnlineRequests::Startup({30, 30, 30, 30, 30, 30});
    const std::vector<int> skills = OnlineRequests::Skills(30);
    const std::string rest = OnlineRequests::Command(R"({"TYPE": "RESTING"})");
    std::vector<server::DuelJudge::Message> relay = {{"A", startup, 0}, {"B", startup, 0}};
    for (int i = 0; i < 498; ++i) {
        std::string command = OnlineRequests::Move(skills[static_cast<std::size_t>(i) % skills.size()], 1 + i % 97);
        if (i % 7 == 0) {
            command = rest;
        } else if (i % 11 == 0) {
            command = OnlineRequests::Command(R"({"TYPE": "SUMMON_BATTLER_FREE", "INDEX": ")" +
                                              std::to_string(1 + i % 5) + R"(", "FORCED": "FALSE"})");
        }
        relay.push_back({i % 2 ? "B" : "A", command, i});
    }
    return relay;
}

void JudgeOneDuel(benchmark::State& state) {
    // As the server program does: the game code's own files are looked for in a folder of its own.
    engine::DataFolder::Set(std::filesystem::temp_directory_path() / "velk-judge-bench");
    std::string error;
    if (!server::DuelContent::Load(server::ServerOptions().contentDir, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<server::DuelJudge::Message> relay = LongDuel();
    const server::DuelJudge::Duel duel{4242, {"A", "B"}, {4000, 242}, 100, {1000, 990}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(server::DuelJudge::Judge(duel, relay, "A", 1000));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(JudgeOneDuel)->Unit(benchmark::kMicrosecond);

} // namespace
