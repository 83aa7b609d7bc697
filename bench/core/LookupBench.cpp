// Delayed calls and name lookups over a populated world: 4,000 calls falling due in one frame, and
// finding objects by name and by path among 5,000.
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

class Ticker : public engine::Behaviour<Ticker> {
public:
    // Invoke finds the method by this string, so the name here and the one passed in the benchmark
    // must match.
    Ticker() { RegisterInvokable("Tick", &Ticker::Tick); }
    void Tick() { ++ticks; }
    int ticks = 0;
};

void BM_FourThousandDueInvokesInOneFrame(benchmark::State& state) {
    engine::HeadlessBackend backend;
    engine::Application::Start(backend);
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 400; ++i) {
        tickers.push_back(engine::GameObject::Create("Ticker")->AddComponent<Ticker>());
    }
    // Runs one frame untimed, so first-frame work for the 400 new components stays out of the
    // results.
    engine::Application::Step();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 4000; ++i) {
            // The index wraps at 400, so each component gets ten zero-delay calls per iteration.
            // They are queued while the timer is paused, leaving only the frame that runs them in
            // the measurement.
            tickers[static_cast<std::size_t>(i % 400)]->Invoke("Tick", 0.0f);
        }
        state.ResumeTiming();
        engine::Application::Step();
    }
    engine::Application::Shutdown();
}
BENCHMARK(BM_FourThousandDueInvokesInOneFrame)->Unit(benchmark::kMillisecond);

void BM_FindByNameAndPathAmongFiveThousand(benchmark::State& state) {
    engine::HeadlessBackend backend;
    engine::Application::Start(backend);
    for (int i = 0; i < 5000; ++i) {
        engine::GameObject* root = engine::GameObject::Create("Object" + std::to_string(i));
        // Every child shares one name, so the path lookup needs the parent's name to tell
        // Object4000's label from the others.
        engine::GameObject::Create("Label", &root->transform());
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::GameObject::Find("Object4999"));
        benchmark::DoNotOptimize(engine::GameObject::Find("Object4000/Label"));
    }
    engine::Application::Shutdown();
}
BENCHMARK(BM_FindByNameAndPathAmongFiveThousand)->Unit(benchmark::kMicrosecond);

} // namespace
