// One headless frame (loop step and software drawing) of 2,000 sprite renderers at 1334 x 750.
#include "bench/support/HeadlessDrawing.h"

#include <benchmark/benchmark.h>
#include <cstddef>

namespace {

void BM_HeadlessFrameOf2000Sprites(benchmark::State& state) {
    engine::bench::HeadlessDrawing drawing;
    const auto sprites = drawing.SpreadSprites(2000);
    // Some turned, some mirrored.
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        sprites[i]->transform().SetLocalRotationZ(static_cast<float>((i % 8) * 15));
        sprites[i]->SetFlipX(i % 5 == 0);
    }
    state.counters["sprites"] = static_cast<double>(drawing.MeasureFrames(state));
}
BENCHMARK(BM_HeadlessFrameOf2000Sprites)->Unit(benchmark::kMillisecond);

} // namespace
