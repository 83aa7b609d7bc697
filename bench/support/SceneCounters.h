// Counters that describe a drawn frame: quads asked for, quads handed to the renderer after culling,
// batches and texture switches between batches.
#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

namespace engine::bench {

inline void CountDraws(benchmark::State& state, const Renderer& renderer) {
    const Renderer::FrameStats& stats = renderer.Stats();
    state.counters["draws"] = stats.draws + stats.culled;
    state.counters["culled"] = stats.culled;
    state.counters["batches"] = stats.batches;
    state.counters["texture_switches"] = stats.textureSwitches;
}

} // namespace engine::bench
