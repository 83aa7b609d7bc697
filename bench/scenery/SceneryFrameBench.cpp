// One frame of the map scene on the warden map (200 sparks and 40 embers over lava, clouds) and on the
// snow map (90 flakes, clouds), headless with the committed world: the scenery's own per-frame work (the
// tween step that carries every particle), the whole frame with a renderer that draws nothing and drawn
// by the software renderer, and the same maps with their emitters removed for comparison. Counters: live
// particles, objects made per second of game time and heap allocations per frame once the waves are out
// (every object, component and tween is one or more allocations, so none means none was made).
#include "app/startup/GameStartup.h"
#include "core/save/VelkSaveData.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/tween/TweenManager.h"
#include "overworld/VelkMap.h"
#include "overworld/scenery/particles/ParticleEmitter.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <unistd.h>

// Every allocation through new is counted. The replacements pair malloc with free, which the compiler
// cannot see through the inlined calls.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<std::uint64_t> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

constexpr int kWardenMap = 329;
constexpr int kSnowMap = 170;

class MapScene {
public:
    MapScene() {
        engine::Log::SetEcho(false);
        folder_ = std::filesystem::temp_directory_path() / ("velk-bench-scenery-" + std::to_string(getpid()));
        engine::DataFolder::Set(folder_);
        engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
        engine::Application::Start(backend_);
        GameStartup::Run();
        auto save = std::make_shared<VelkSaveData>();
        save->mapID = kSnowMap;
        save->playerX = 5;
        save->playerY = 5;
        VelkSaveData::current = save;
        engine::SceneManager::LoadScene(VelkMap::kSceneName);
        Steps(3);
    }
    ~MapScene() {
        VelkSaveData::current = nullptr;
        engine::Graphics::SetRenderer(nullptr);
        engine::Application::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    VelkMap& map() { return *VelkMap::instance; }
    static void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Application::Step();
        }
    }
    // Arrives on `mapID` and waits until the waves are out; without emitters when `quiet`.
    void Arrive(int mapID, int x, int y, bool quiet) {
        map().TransferToMap(mapID, x, y, "DOWN");
        engine::Random::InitState(2507);
        Steps(150);
        if (quiet) {
            map().StopWardenParticles();
            for (auto* field : {&map().mapFlameEmitter, &map().mapSnowEmitter}) {
                if (*field) {
                    engine::GameObject::Destroy(field->get());
                    *field = engine::Ref<engine::GameObject>();
                }
            }
            Steps(2);
        }
    }
    int Particles() {
        int count = 0;
        for (const auto* field : {&map().mapWardenParticlesEmitter, &map().mapFlameEmitter, &map().mapSnowEmitter}) {
            if (*field) {
                for (auto* emitter : (*field)->GetComponentsInChildren<ParticleEmitter>()) {
                    count += emitter->count;
                }
            }
        }
        return count;
    }

private:
    engine::HeadlessBackend backend_;
    std::filesystem::path folder_;
};

MapScene& Scene() {
    static MapScene scene;
    return scene;
}

enum class Drawing { Nothing, Software };

// Frames of the map as it stands, each stepped and drawn; the counters describe the timed frames.
void MeasureFrames(benchmark::State& state, MapScene& scene, Drawing drawing) {
    engine::NullRenderer nothing(1334, 750);
    engine::SoftwareRenderer software(1334, 750);
    engine::Graphics::SetRenderer(drawing == Drawing::Nothing ? static_cast<engine::Renderer*>(&nothing) : &software);
    const std::uint64_t firstObject = engine::Object().InstanceId();
    const std::uint64_t firstAllocation = allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::Application::Step();
        engine::Graphics::RenderFrame();
        ++frames;
    }
    const double madeObjects = static_cast<double>(engine::Object().InstanceId() - firstObject - 1);
    const double gameSeconds = static_cast<double>(frames) / 60;
    state.counters["particles"] = scene.Particles();
    state.counters["objects_per_s"] = gameSeconds > 0 ? madeObjects / gameSeconds : 0;
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations.load() - firstAllocation) / static_cast<double>(frames) : 0;
    state.counters["tweens"] = engine::TweenManager::Main().PlayingCount();
    engine::Graphics::SetRenderer(nullptr);
}

// The particles' own work in a frame: the tween step that moves, fades, flips and replaces them.
void MeasureOwnWork(benchmark::State& state, MapScene& scene) {
    const std::uint64_t firstAllocation = allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::TweenManager::Main().Update(1.0f / 60, 1.0f / 60);
        ++frames;
    }
    state.counters["particles"] = scene.Particles();
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations.load() - firstAllocation) / static_cast<double>(frames) : 0;
}

void BM_WardenMapOwnWork(benchmark::State& state) {
    Scene().Arrive(kWardenMap, 10, 5, false);
    MeasureOwnWork(state, Scene());
}
BENCHMARK(BM_WardenMapOwnWork)->Unit(benchmark::kMicrosecond);

void BM_WardenMapNullRenderer(benchmark::State& state) {
    Scene().Arrive(kWardenMap, 10, 5, state.range(0) == 1);
    MeasureFrames(state, Scene(), Drawing::Nothing);
}
BENCHMARK(BM_WardenMapNullRenderer)->ArgName("quiet")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WardenMapSoftwareRenderer(benchmark::State& state) {
    Scene().Arrive(kWardenMap, 10, 5, state.range(0) == 1);
    MeasureFrames(state, Scene(), Drawing::Software);
}
BENCHMARK(BM_WardenMapSoftwareRenderer)->ArgName("quiet")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SnowMapOwnWork(benchmark::State& state) {
    Scene().Arrive(kSnowMap, 5, 5, false);
    MeasureOwnWork(state, Scene());
}
BENCHMARK(BM_SnowMapOwnWork)->Unit(benchmark::kMicrosecond);

void BM_SnowMapNullRenderer(benchmark::State& state) {
    Scene().Arrive(kSnowMap, 5, 5, state.range(0) == 1);
    MeasureFrames(state, Scene(), Drawing::Nothing);
}
BENCHMARK(BM_SnowMapNullRenderer)->ArgName("quiet")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SnowMapSoftwareRenderer(benchmark::State& state) {
    Scene().Arrive(kSnowMap, 5, 5, state.range(0) == 1);
    MeasureFrames(state, Scene(), Drawing::Software);
}
BENCHMARK(BM_SnowMapSoftwareRenderer)->ArgName("quiet")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
