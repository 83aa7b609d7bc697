#include "engine/core/FrameSystems.h"

#include "engine/core/FrameSystemSteps.h"
#include "engine/core/Guarded.h"

#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace engine {

namespace {
// Keyed by (phase, order); equal keys keep registration order. A multimap does not invalidate the
// running iterator when a module registers its step lazily in the middle of a frame.
std::multimap<std::pair<int, int>, std::function<void()>>& Systems() {
    static std::multimap<std::pair<int, int>, std::function<void()>> systems;
    return systems;
}

std::vector<std::function<void()>>& ShutdownSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}
} // namespace

void RegisterFrameSystem(FramePhase phase, int order, std::function<void()> step) {
    Systems().emplace(std::pair{static_cast<int>(phase), order}, std::move(step));
}

void RegisterShutdownStep(std::function<void()> step) {
    ShutdownSteps().push_back(std::move(step));
}

void RunFrameSystems(FramePhase phase) {
    auto& systems = Systems();
    const int key = static_cast<int>(phase);
    for (auto it = systems.lower_bound({key, std::numeric_limits<int>::min()});
         it != systems.end() && it->first.first == key; ++it) {
        CallGuarded("frame system", it->second);
    }
}

void RunShutdownSteps() {
    auto& steps = ShutdownSteps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        CallGuarded("shutdown step", steps[i]);
    }
}

} // namespace engine
