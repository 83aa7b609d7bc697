// One headless frame (loop step and software drawing) of 2,000 sprite renderers at 1334 x 750.
#include "bench/support/HeadlessDrawing.h"

#include <benchmark/benchmark.h>
#include <cstddef>

namespace {

void BM_HeadlessFrameOf2000Sprites(benchmark::State& state) {
    engine::bench::HeadlessDrawing drawing;
    engine::bench::TurnSome(drawing.SpreadSprites(2000));
    state.counters["sprites"] = static_cast<double>(drawing.MeasureFrames(state));
}
BENCHMARK(BM_HeadlessFrameOf2000Sprites)->Unit(benchmark::kMillisecond);

} // namespace
