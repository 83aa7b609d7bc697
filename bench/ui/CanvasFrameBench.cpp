// One headless frame (loop step, pointer step, canvas layout and software drawing) of 2,000 sprite
// renderers under an overlay canvas of 300 elements: pictures, labels and buttons.
#include "bench/support/CanvasPanels.h"
#include "bench/support/HeadlessDrawing.h"
#include "bench/support/SceneCounters.h"

#include <benchmark/benchmark.h>

namespace {

void BM_HeadlessFrameOf2000SpritesAnd300CanvasElements(benchmark::State& state) {
    using namespace engine;
    bench::HeadlessDrawing drawing;
    constexpr int kSprites = 2000;
    drawing.SpreadSprites(kSprites);
    const int elements = bench::BuildCanvasPanels(drawing.pictures());
    drawing.MeasureFrames(state);
    bench::CountDraws(state, *Graphics::renderer());
    state.counters["sprites"] = kSprites;
    state.counters["canvas_elements"] = elements;
}
BENCHMARK(BM_HeadlessFrameOf2000SpritesAnd300CanvasElements)->Unit(benchmark::kMillisecond);

} // namespace
