#include "engine/core/Application.h"

#include "engine/core/Backend.h"
#include "engine/core/FrameSystemSteps.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

namespace {
// A frame longer than this (a stall, a debugger stop) counts as this long, so timers do not leap.
constexpr double kMaxFrameSeconds = 1.0 / 3.0;
} // namespace

void Application::Start(Backend& backend) {
    backend_ = &backend;
    quitRequested_ = false;
    Time::Reset();
    lastClock_ = backend.Clock();
}

void Application::Step() {
    if (!backend_) {
        Log::Error("[Engine] Step called before Application::Start");
        return;
    }
    World& world = World::Get();
    backend_->WaitForNextFrame(Time::targetFrameRate());
    const double now = backend_->Clock();
    Time::BeginFrame(std::clamp(now - lastClock_, 0.0, kMaxFrameSeconds), now);
    lastClock_ = now;
    backend_->PollInput();
    RunFrameSystems(FramePhase::Early);
    world.RunStarts();
    world.RunUpdates();
    world.RunInvokes();
    RunFrameSystems(FramePhase::Update);
    RunFrameSystems(FramePhase::Tweens);
    world.RunLateUpdates();
    RunFrameSystems(FramePhase::Late);
    world.EndOfFrame();
    backend_->Present();
    if (backend_->QuitRequested()) {
        quitRequested_ = true;
    }
}

int Application::Run(std::optional<int> frames) {
    int done = 0;
    while (backend_ && !quitRequested_ && (!frames || done < *frames)) {
        Step();
        ++done;
    }
    return done;
}

void Application::Shutdown() {
    World::Get().Clear();
    RunShutdownSteps();
    SceneManager::Reset();
    backend_ = nullptr;
    quitRequested_ = false;
}

void Application::AtEndOfFrame(std::function<void()> callback) {
    World::Get().AtEndOfFrame(std::move(callback));
}

} // namespace engine
