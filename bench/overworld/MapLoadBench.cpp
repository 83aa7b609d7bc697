// Building maps on the real map scene, headless, with the committed first world: a load of map 3 (its
// pictures decoded again, every event created, the autosave queued for the background writer), a transfer
// from map 3 to map 4 and back, every map's repeated load and the first entry into the maps with large
// pictures. The frame that frees the old map's objects runs outside the timing.
#include "bench/overworld/MapBenchScene.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/Application.h"
#include "engine/storage/BackgroundWrites.h"
#include "overworld/VelkMap.h"
#include "services/cache/VelkCache.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <thread>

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

// The first entry into a map with a large picture of its own (176 and 226 their under-pictures, 228 the
// final battle's backdrop), as the game makes it: from a map that does not lead there (3) the player enters
// the map before it (22, or 233), stays there for the argument's milliseconds of real frames at 60 a second,
// and then transfers. The timing is the transfer's load alone, waiting included for a picture whose decode on
// the worker threads has not finished; 0 ms is the worst case, a transfer right after entering.
void BM_FirstEntry(benchmark::State& state) {
    VelkMap& map = Scene().map();
    const int id = static_cast<int>(state.range(0));
    const auto stay = std::chrono::milliseconds(state.range(1));
    const int before = id == 228 ? 233 : 22;
    for (auto _ : state) {
        state.PauseTiming();
        for (const int step : {3, before}) {
            map.TransferToMap(step, 1, 1, "DOWN");
            engine::Application::Step();
        }
        const auto entered = std::chrono::steady_clock::now();
        for (auto frame = entered; frame - entered < stay; frame += std::chrono::microseconds(16667)) {
            std::this_thread::sleep_until(frame);
            engine::Application::Step();
        }
        std::this_thread::sleep_until(entered + stay);
        state.ResumeTiming();
        map.TransferToMap(id, 1, 1, "DOWN");
        state.PauseTiming();
        engine::Application::Step();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LoadMap3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FirstEntry)
    ->ArgsProduct({{176, 226, 228}, {0, 300}})
    ->ArgNames({"map", "stayMs"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_LoadEachMap)
    ->ArgsProduct({{1,   2,   3,   4,   5,   13,  18,  22,  30,  46,  60,  68,  84,  90,  114, 138, 144,
                    170, 171, 176, 208, 226, 227, 228, 229, 230, 231, 232, 233, 234, 329, 355, 404, 900}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransferThreeToFourAndBack)->Unit(benchmark::kMillisecond)->MinTime(2.0);

namespace {

// The save of the live game as the map's autosave used to make it, waiting for the write: its whole stall.
void BM_PartsSave(benchmark::State& state) {
    Scene();
    for (auto _ : state) {
        VelkSaveData::current->PerformDataSave();
    }
}

// The autosave's part of its frame now: the text made and the write queued. The background write is waited
// for outside the timing, so every save starts with an idle writer.
void BM_PartsSaveQueued(benchmark::State& state) {
    Scene();
    for (auto _ : state) {
        VelkSaveData::current->StartDataSave({});
        state.PauseTiming();
        engine::BackgroundWrites::Finish();
        state.ResumeTiming();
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
// A fixed count: timing is paused around each background write, so a time-bound run would take minutes.
BENCHMARK(BM_PartsSaveQueued)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_PartsMapPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartsCharacters)->Unit(benchmark::kMillisecond);
