// The whole start-up content load on the committed content, headless. Most tables fill once per process,
// so the figure is of one load, the one every start of the game pays.
#include "app/startup/GameContentLoad.h"
#include "app/startup/GameStartup.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

void BM_StartupContentLoad(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto folder = std::filesystem::temp_directory_path() / ("velk-bench-startup-" + std::to_string(getpid()));
    engine::DataFolder::Set(folder);
    engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
    engine::HeadlessBackend backend;
    engine::Application::Start(backend);
    GameStartup::InstallHooks();
    for (auto _ : state) {
        if (const auto failure = GameContentLoad::RunSteps()) {
            state.SkipWithError(failure->c_str());
        }
    }
    engine::Application::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

BENCHMARK(BM_StartupContentLoad)->Iterations(1)->Unit(benchmark::kMillisecond);
