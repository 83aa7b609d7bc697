// Building maps on the real map scene, headless, with the committed first world: a load of map 3 (its
// pictures decoded again, every event created, the autosave written) and a transfer from map 3 to map 4
// and back. The frame that frees the old map's objects runs outside the timing.
#include "bench/overworld/MapBenchScene.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/Application.h"
#include "overworld/VelkMap.h"
#include "services/cache/VelkCache.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string>

namespace {

MapBenchScene& Scene() {
    return MapBenchScene::Shared();
}

void BM_LoadMap3(benchmark::State& state) {
    VelkMap& map = Scene().map();
    for (auto _ : state) {
        map.TransferToMap(3, 10, 5, "DOWN");
        state.PauseTiming();
        engine::Application::Step();
        state.ResumeTiming();
    }
    state.counters["events"] = static_cast<double>(map.events.size());
}

void BM_TransferThreeToFourAndBack(benchmark::State& state) {
    VelkMap& map = Scene().map();
    for (auto _ : state) {
        map.TransferToMap(4, 10, 1, "UP");
        state.PauseTiming();
        engine::Application::Step();
        state.ResumeTiming();
        map.TransferToMap(3, 10, 10, "DOWN");
        state.PauseTiming();
        engine::Application::Step();
        state.ResumeTiming();
    }
}

} // namespace

// Every committed map loaded in turn: the time of one load of the map given by the argument.
void BM_LoadEachMap(benchmark::State& state) {
    VelkMap& map = Scene().map();
    const int id = static_cast<int>(state.range(0));
    for (auto _ : state) {
        map.TransferToMap(id, 1, 1, "DOWN");
        state.PauseTiming();
        engine::Application::Step();
        state.ResumeTiming();
    }
    state.counters["events"] = static_cast<double>(map.events.size());
}

BENCHMARK(BM_LoadMap3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadEachMap)
    ->ArgsProduct({{1,   2,   3,   4,   5,   13,  18,  22,  30,  46,  60,  68,  84,  90,  114, 138, 144, 170,
                    171, 176, 208, 226, 227, 228, 229, 230, 231, 232, 233, 234, 329, 355, 404, 900}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransferThreeToFourAndBack)->Unit(benchmark::kMillisecond)->MinTime(2.0);

namespace {

void BM_PartsSave(benchmark::State& state) {
    Scene();
    for (auto _ : state) {
        VelkSaveData::current->PerformDataSave();
    }
}

void BM_PartsMapPictures(benchmark::State& state) {
    Scene();
    for (auto _ : state) {
        VelkCache::ClearAll();
        const std::array<std::string, 2> layers = {"BOTTOM", "TOP"};
        benchmark::DoNotOptimize(VelkCache::GetMapSprites(3, layers));
    }
}

void BM_PartsCharacters(benchmark::State& state) {
    Scene();
    for (auto _ : state) {
        VelkCache::ClearAll();
        for (const char* body : {"NURSE", "STORAGE-CONSOLE", "TAMERS/1", "FILLERS/1/1", "SIGNPOST", "FILLERS/2/1"}) {
            benchmark::DoNotOptimize(VelkCache::GetCharacterSprites(body, "DOWN", "IDLE"));
        }
    }
}

} // namespace

BENCHMARK(BM_PartsSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartsMapPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartsCharacters)->Unit(benchmark::kMillisecond);
