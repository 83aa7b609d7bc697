// One frame of the field and battle scenes: drawn by the software renderer at 1334 x 750, and with a
// renderer that draws nothing (the engine's own work: loop step, cameras, canvases).
#include "bench/support/SceneCounters.h"
#include "engine/render/NullRenderer.h"
#include "tests/support/RenderScenes.h"
#include "tests/support/SoftwareScreen.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

template <class Build> void SoftwareFrame(benchmark::State& state, Build build) {
    test::SoftwareScreen screen(1334, 750);
    screen.AddPixelCamera();
    const test::SceneCounts counts = build();
    // One frame is drawn before the timing, so work done only on the first frame after the build
    // stays out of the figures.
    screen.Frame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.Frame().Records().size());
    }
    bench::CountDraws(state, *Graphics::renderer());
    state.counters["sprites"] = counts.sprites;
    state.counters["canvas_elements"] = counts.canvasElements;
}

// Same steps as SoftwareFrame, but the null renderer is put in before the scene is built, so no
// frame here is drawn by the software renderer.
template <class Build> void NullFrame(benchmark::State& state, Build build) {
    test::SoftwareScreen screen(1334, 750);
    NullRenderer nothing(1334, 750);
    Graphics::SetRenderer(&nothing);
    screen.AddPixelCamera();
    build();
    screen.Frame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.Frame().Records().size());
    }
    // Has to come before the renderer is switched back, as it reads the one that is current.
    bench::CountDraws(state, *Graphics::renderer());
    // The null renderer is destroyed before the screen, being declared after it, so Graphics must
    // stop pointing to it here.
    Graphics::SetRenderer(&screen.renderer());
}

void BM_FieldSceneSoftware(benchmark::State& state) {
    SoftwareFrame(state, test::BuildFieldScene);
}
BENCHMARK(BM_FieldSceneSoftware)->Unit(benchmark::kMillisecond);

void BM_BattleSceneSoftware(benchmark::State& state) {
    SoftwareFrame(state, test::BuildBattleScene);
}
BENCHMARK(BM_BattleSceneSoftware)->Unit(benchmark::kMillisecond);

// Builds the same scene as BM_FieldSceneSoftware, so the gap between the two times is roughly the
// cost of software drawing.
void BM_FieldSceneEngineOnly(benchmark::State& state) {
    NullFrame(state, test::BuildFieldScene);
}
BENCHMARK(BM_FieldSceneEngineOnly)->Unit(benchmark::kMicrosecond);

void BM_BattleSceneEngineOnly(benchmark::State& state) {
    NullFrame(state, test::BuildBattleScene);
}
BENCHMARK(BM_BattleSceneEngineOnly)->Unit(benchmark::kMicrosecond);

} // namespace
