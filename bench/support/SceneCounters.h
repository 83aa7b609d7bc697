// Counters that describe a drawn frame: how many quads were drawn and how often the texture changed
// between one draw and the next in drawing order.
#pragma once

#include "engine/render/DrawList.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>

namespace engine::bench {

inline void CountDraws(benchmark::State& state, const DrawList& frame) {
    std::size_t switches = 0;
    const std::string* last = nullptr;
    for (const DrawRecord& record : frame.Records()) {
        if (last && *last != record.texture) {
            ++switches;
        }
        last = &record.texture;
    }
    state.counters["draws"] = static_cast<double>(frame.Records().size());
    state.counters["batches"] = static_cast<double>(frame.Records().size());
    state.counters["texture_switches"] = static_cast<double>(switches);
}

} // namespace engine::bench
