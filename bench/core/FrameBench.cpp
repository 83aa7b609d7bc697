// One headless frame over a populated world: the cost the loop itself adds to every frame.
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routines.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Behaviour<Spinner> {
public:
    void Update() override {
        engine::Transform& t = transform();
        t.SetLocalRotationZ(t.localRotationZ() + 1.0f);
    }
};

engine::Routine Idle() {
    while (true) {
        co_await engine::NextFrame{};
    }
}

// 5,000 objects in trees of 10 (a root with 9 children), each with one updating component, and
// 1,000 routines waiting a frame.
void BM_FrameWith5000Objects(benchmark::State& state) {
    engine::HeadlessBackend backend;
    engine::Application::Start(backend);
    for (int tree = 0; tree < 500; ++tree) {
        engine::GameObject* root = engine::GameObject::Create("Root");
        root->AddComponent<Spinner>();
        for (int child = 0; child < 9; ++child) {
            Spinner* spinner = engine::GameObject::Create("Child", &root->transform())->AddComponent<Spinner>();
            if (child < 2) {
                engine::Routines::Start(*spinner, Idle());
            }
        }
    }
    engine::Application::Step();
    for (auto _ : state) {
        engine::Application::Step();
    }
    engine::Application::Shutdown();
}
BENCHMARK(BM_FrameWith5000Objects)->Unit(benchmark::kMicrosecond);

} // namespace
