// One headless frame of the real loop with 5,000 objects and 10,000 live tweens on them.
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int kObjects = 5000;

// Two tweens per object that never end: every other object bobs with two standalone moves, the others
// pulse in a looping sequence of a scale joined by a turn, so half the tweens play inside sequences.
void StartTweens() {
    engine::Tweens::SetCapacity(2 * kObjects, kObjects / 2); // as start-up does from its settings
    for (int i = 0; i < kObjects; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Object" + std::to_string(i));
        engine::Transform& transform = object->transform();
        if (i % 2 == 0) {
            engine::TransformTweens::LocalMoveX(transform, 20.0f, 0.7f, true)
                ->SetRelative()
                ->SetLoops(engine::Tween::kEndless);
            engine::TransformTweens::LocalMoveY(transform, 8.0f, 0.45f)
                ->SetRelative()
                ->SetLoops(engine::Tween::kEndless);
        } else {
            engine::Tweens::NewSequence()
                ->Append(engine::TransformTweens::Scale(transform, 1.1f, 0.22f))
                ->Join(engine::TransformTweens::LocalRotateZ(transform, 360.0f, 0.44f, engine::RotateMode::Relative))
                ->SetLoops(engine::Tween::kEndless)
                ->SetId("battle_disposable_loop");
        }
    }
}

void HeadlessFrameWithTenThousandTweens(benchmark::State& state) {
    engine::HeadlessBackend backend;
    engine::Application::Start(backend);
    StartTweens();
    engine::Application::Step(); // first run: start values taken, nested tweens handed to their sequences
    for (auto _ : state) {
        engine::Application::Step();
    }
    state.counters["playing"] = static_cast<double>(engine::TweenManager::Main().PlayingCount());
    engine::Application::Shutdown();
}
BENCHMARK(HeadlessFrameWithTenThousandTweens)->Unit(benchmark::kMillisecond);

// The tween step alone over the same load, to tell its share of the frame.
void TweenStepWithTenThousandTweens(benchmark::State& state) {
    engine::HeadlessBackend backend;
    engine::Application::Start(backend);
    StartTweens();
    engine::Application::Step();
    for (auto _ : state) {
        engine::TweenManager::Main().Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    engine::Application::Shutdown();
}
BENCHMARK(TweenStepWithTenThousandTweens)->Unit(benchmark::kMillisecond);

} // namespace
