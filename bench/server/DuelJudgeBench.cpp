// What the server spends to judge one ranked duel: the relay of a long duel (both start-ups, then 498
// moves and hand-overs, the most a match holds) read through to the claimed victory, as a result does it.
#include "engine/codec/Base64.h"
#include "server/DuelJudge.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

std::vector<server::DuelJudge::Message> LongDuel() {
    const std::string startup = engine::Base64::Encode(
        R"({"TYPE": "STARTUP", "PARTY": [{"NAME": "GNOB", "LEVEL": "30", "REBIRTHS": "0", "SKILLS": ["1"]}]})");
    const std::string move = engine::Base64::Encode(R"({"TYPE": "EXECUTE_SKILL", "SKILL_ID": "1", "NONCE": "57"})");
    const std::string rest = engine::Base64::Encode(R"({"TYPE": "RESTING"})");
    std::vector<server::DuelJudge::Message> relay = {{"A", startup}, {"B", startup}};
    for (int i = 0; i < 498; ++i) {
        relay.push_back({i % 2 ? "B" : "A", i % 7 == 0 ? rest : move});
    }
    return relay;
}

void JudgeOneDuel(benchmark::State& state) {
    const std::vector<server::DuelJudge::Message> relay = LongDuel();
    for (auto _ : state) {
        benchmark::DoNotOptimize(server::DuelJudge::VictoryShown(relay, "A", "B", 1000, 990, 1000));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(JudgeOneDuel)->Unit(benchmark::kMicrosecond);

} // namespace
