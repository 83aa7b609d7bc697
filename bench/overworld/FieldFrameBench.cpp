// One field frame on a map with 252 grass tiles, ten walking events and the pet following a walking
// player: the field loop's own work (the controller's frame step alone), and the whole engine frame drawn
// by the null renderer and by the software renderer, there and on the same field with a hundred walkers; and the null-renderer frame again after round trips
// to the town that each leave the grass's leaves still fading, to show that transfers leave nothing behind.
#include "bench/overworld/MapBenchScene.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"

#include <benchmark/benchmark.h>

namespace {

VelkMap& FieldMap(int id = MapBenchScene::kFieldMap) {
    VelkMap& map = MapBenchScene::Shared().map();
    if (map.mapID != id) {
        map.TransferToMap(id, 10, 0, "UP");
        for (int i = 0; i < 90; ++i) {
            engine::Application::Step();
        }
    }
    return map;
}

// Keeps the player walking up and down column 20, so the pet and the grass have work every frame.
void KeepWalking(VelkMap& map) {
    if (map.pixelsToMovePlayer <= 0) {
        VelkEvent* player = map.eventForID(0);
        map.joystickMoved(player && player->y >= 11 ? 2 : 8);
    }
}

void BM_FieldLoopOwnWork(benchmark::State& state) {
    VelkMap& map = FieldMap();
    MapBenchScene::UseRenderer(nullptr);
    // The frame's other work (tweens, the events' own animation) runs outside the timing.
    map.SetEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Application::Step();
        KeepWalking(map);
        state.ResumeTiming();
        map.Update();
    }
    map.SetEnabled(true);
    state.counters["grass"] = static_cast<double>(map.grasses.size());
    state.counters["events"] = static_cast<double>(map.events.size());
}

void FullFrames(benchmark::State& state, engine::Renderer* renderer, int id = MapBenchScene::kFieldMap) {
    VelkMap& map = FieldMap(id);
    MapBenchScene::UseRenderer(renderer);
    for (auto _ : state) {
        KeepWalking(map);
        engine::Application::Step();
        engine::Graphics::RenderFrame();
    }
    MapBenchScene::UseRenderer(nullptr);
    state.counters["events"] = static_cast<double>(map.events.size());
}

// The argument: walkers on the field (10, or 100 on the crowded field).
int FieldWith(const benchmark::State& state) {
    return state.range(0) == 100 ? MapBenchScene::kCrowdedFieldMap : MapBenchScene::kFieldMap;
}

void BM_FieldFrameNullRenderer(benchmark::State& state) {
    engine::NullRenderer renderer(1334, 750);
    FullFrames(state, &renderer, FieldWith(state));
}

void BM_FieldFrameSoftwareRenderer(benchmark::State& state) {
    engine::SoftwareRenderer renderer(1334, 750);
    FullFrames(state, &renderer, FieldWith(state));
}

// state.range(0) round trips first: half a second of walking through the grass, the town, and back.
void BM_FieldFrameNullRendererAfterRoundTrips(benchmark::State& state) {
    VelkMap& map = FieldMap();
    MapBenchScene::UseRenderer(nullptr);
    for (int trip = 0; trip < state.range(0); ++trip) {
        for (int i = 0; i < 30; ++i) {
            KeepWalking(map);
            engine::Application::Step();
        }
        map.TransferToMap(3, 10, 5, "DOWN");
        for (int i = 0; i < 30; ++i) {
            engine::Application::Step();
        }
        map.TransferToMap(MapBenchScene::kFieldMap, 10, 0, "UP");
        for (int i = 0; i < 90; ++i) {
            engine::Application::Step();
        }
    }
    engine::NullRenderer renderer(1334, 750);
    FullFrames(state, &renderer);
    state.counters["objects"] = static_cast<double>(engine::World::Get().objects().size());
}

} // namespace

BENCHMARK(BM_FieldFrameNullRendererAfterRoundTrips)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
// A fixed count: timing is paused around the rest of each frame, so a time-bound run would take minutes.
BENCHMARK(BM_FieldLoopOwnWork)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_FieldFrameNullRenderer)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_FieldFrameSoftwareRenderer)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);
