#include "engine/core/Application.h"

#include "engine/core/Backend.h"
#include "engine/core/FrameSystemSteps.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
// A frame longer than this (a stall, a debugger stop) counts as this long, so timers do not leap.
constexpr double kMaxFrameSeconds = 1.0 / 3.0;

// A map change frees pictures of several megabytes and decodes new ones at once. By default the C
// library hands such blocks back to the system, which must clear every page again on the next map;
// keeping them in the process makes the next decode write to memory it already has.
void KeepFreedPictureMemory() {
#if defined(__GLIBC__)
    constexpr int kLargestHeapBlock = 64 << 20;
    constexpr int kKeptFreeTop = 256 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeTop);
#endif
}
} // namespace

void Application::Start(Backend& backend) {
    KeepFreedPictureMemory();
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
