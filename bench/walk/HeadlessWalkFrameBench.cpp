// The first region's route (bench/memory/walk.txt: the title, the narration, the home, the town, the road
// and the cave) played headless at the phone's full size as the executable plays it, from an empty data
// folder: the time of each frame drawn by the software renderer, the narration's scaled pictures included,
// in wall time and in the main thread's processor time (which a busy machine stretches less).
#include "app/InputScript.h"
#include "app/startup/GameStartup.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/storage/BackgroundWrites.h"
#include "engine/storage/DataFolder.h"
#include "frontend/startup/VelkSplashScreen.h"
#include "tests/app/TempFolder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The route's scripted part ends at 140.5 s; a few seconds more walk the cave floor.
constexpr int kFrames = 60 * 150;

// The processor time this thread has used, in milliseconds.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The figures of the sorted times under `name`: median, 90th and 99th percentiles, largest.
void Percentiles(benchmark::State& state, const std::string& name, std::vector<double>& times) {
    std::sort(times.begin(), times.end());
    const auto at = [&times](double share) { return times[static_cast<std::size_t>(share * (times.size() - 1))]; };
    state.counters[name + "median_ms"] = at(0.5);
    state.counters[name + "p90_ms"] = at(0.9);
    state.counters[name + "p99_ms"] = at(0.99);
    state.counters[name + "max_ms"] = times.back();
}

void BM_HeadlessWalkFrames(benchmark::State& state) {
    std::vector<double> frames;
    std::vector<double> processor;
    for (auto _ : state) {
        const TempFolder folder;
        engine::Random::InitState(7);
        engine::DataFolder::Set(folder.path());
        engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
        GameStartup::Run();
        if (const auto problem = InputScript::Install(VELK_WALK_SCRIPT)) {
            state.SkipWithError(problem->c_str());
            return;
        }
        engine::HeadlessBackend backend(engine::HeadlessBackend::Options{1334, 750, true});
        engine::BackgroundWrites::SetWaitEveryFrame(true);
        engine::Application::Start(backend);
        engine::SceneManager::LoadScene(VelkSplashScreen::kScene);
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            const double startProcessor = ThreadMilliseconds();
            engine::Application::Step();
            processor.push_back(ThreadMilliseconds() - startProcessor);
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        engine::Application::Shutdown();
        engine::BackgroundWrites::Finish();
    }
    Percentiles(state, "", frames);
    Percentiles(state, "cpu_", processor);
}

} // namespace

BENCHMARK(BM_HeadlessWalkFrames)->Iterations(1)->Unit(benchmark::kSecond);
