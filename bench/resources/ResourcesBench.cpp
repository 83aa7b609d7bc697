// The resource index over the game's two roots: the build every start-up pays, the heap the index keeps
// for the whole run, and the lookups map loads make by the thousand.
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

void SetGameRoots() {
    engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
}

// Bytes in use on the heap, small blocks and mapped large ones alike.
double HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void BM_SetRootsOverGameContent(benchmark::State& state) {
    engine::Log::SetEcho(false);
    for (auto _ : state) {
        SetGameRoots();
    }
    engine::Resources::SetRoots({});
    const double empty = HeapInUse();
    SetGameRoots();
    state.counters["index_bytes"] = HeapInUse() - empty;
    state.counters["resources"] = static_cast<double>(engine::Resources::ListAll("").size());
}
BENCHMARK(BM_SetRootsOverGameContent)->Unit(benchmark::kMillisecond);

// Every 16th resource as listed, every 32nd again in upper case, and as many that are missing.
std::vector<std::string> LookupPaths() {
    std::vector<std::string> all = engine::Resources::ListAll("");
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < all.size(); i += 16) {
        paths.push_back(all[i]);
        if (i % 32 == 0) {
            std::string upper = all[i];
            for (char& c : upper) {
                c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            }
            paths.push_back(upper);
        }
        paths.push_back(all[i] + "-missing");
    }
    return paths;
}

void BM_ExistsLookups(benchmark::State& state) {
    SetGameRoots();
    const std::vector<std::string> paths = LookupPaths();
    for (auto _ : state) {
        for (const std::string& path : paths) {
            benchmark::DoNotOptimize(engine::Resources::Exists(path));
            benchmark::DoNotOptimize(engine::Resources::Exists(path, {".png", ".json"}));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(paths.size() * 2));
}
BENCHMARK(BM_ExistsLookups)->Unit(benchmark::kMicrosecond);

// Bytes already cached: the lookup and the cache's own find, no file read.
void BM_CachedBytesLookups(benchmark::State& state) {
    SetGameRoots();
    std::vector<std::string> paths = engine::Resources::ListAll("maps");
    paths.resize(std::min<std::size_t>(paths.size(), 400));
    for (const std::string& path : paths) {
        benchmark::DoNotOptimize(engine::Resources::Bytes(path));
    }
    for (auto _ : state) {
        for (const std::string& path : paths) {
            benchmark::DoNotOptimize(engine::Resources::Bytes(path));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(paths.size()));
}
BENCHMARK(BM_CachedBytesLookups)->Unit(benchmark::kMicrosecond);

} // namespace
