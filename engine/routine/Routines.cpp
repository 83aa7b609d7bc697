#include "engine/routine/Routines.h"

#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/routine/TaskState.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

namespace {
std::vector<std::shared_ptr<TaskState>>& Tasks() {
    static std::vector<std::shared_ptr<TaskState>> tasks;
    return tasks;
}

bool ShouldCancel(const TaskState& task) {
    if (task.stopRequested) {
        return true;
    }
    if (task.owned) {
        const Component* owner = task.owner.get();
        if (!owner || owner->IsBeingDestroyed() || !owner->gameObject().activeInHierarchy() ||
            owner->gameObject().IsBeingDestroyed() || owner->gameObject().deactivations() != task.ownerDeactivations) {
            return true;
        }
    }
    if (task.bound && !task.boundTo) {
        return true;
    }
    return task.deadline > 0.0 && Time::realtimeExact() + Time::kDueTolerance >= task.deadline;
}

void Resume(TaskState& task) {
    task.running = true;
    task.leaf.resume();
    task.running = false;
    if (task.failed || task.stopRequested) {
        task.Cancel();
    } else if (task.finished) {
        task.wait = nullptr;
        task.leaf = nullptr;
        task.root = Routine{};
    }
}

// Once per frame, in the Update phase before every other system there. Each routine is resumed at
// most once per step; passes repeat while some routine went on, so one that awaits something another
// routine finished (or a task that ended) goes on in that same frame, whatever their order.
void Step() {
    static std::uint64_t stepNumber = 0;
    ++stepNumber;
    auto& tasks = Tasks();
    // Tasks started during the step have already run to their first wait; they wait for the next one.
    const std::size_t count = tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!tasks[i]->Ended() && ShouldCancel(*tasks[i])) {
            tasks[i]->Cancel();
        }
    }
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t i = 0; i < count; ++i) {
            const std::shared_ptr<TaskState> task = tasks[i];
            if (task->Ended() || task->lastStep == stepNumber) {
                continue;
            }
            bool ready = true;
            if (task->wait &&
                !CallGuardedLazy([&] { ready = task->wait(); }, [] { return "a routine's wait condition"; })) {
                task->Cancel();
                progress = true;
                continue;
            }
            // An earlier routine of this step may have hidden or destroyed this one's owner.
            if (ready && ShouldCancel(*task)) {
                task->Cancel();
                progress = true;
                continue;
            }
            if (ready) {
                task->lastStep = stepNumber;
                task->wait = nullptr;
                Resume(*task);
                progress = true;
            }
        }
    }
    std::erase_if(tasks, [](const std::shared_ptr<TaskState>& task) { return task->Ended(); });
}

void Shutdown() {
    // Moved out first: freeing a frame may run destructors that start or stop routines.
    auto tasks = std::move(Tasks());
    Tasks().clear();
    for (const auto& task : tasks) {
        if (!task->Ended()) {
            task->Cancel();
        }
    }
}

void RegisterOnce() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterFrameSystem(FramePhase::Update, std::numeric_limits<int>::min(), Step);
        RegisterShutdownStep(Shutdown);
    }
}

std::shared_ptr<TaskState> Launch(Routine routine, std::shared_ptr<TaskState> task) {
    RegisterOnce();
    task->root = std::move(routine);
    Routine::Handle handle = task->RootHandle();
    if (!handle) {
        task->finished = true;
        return task;
    }
    handle.promise().task = task.get();
    task->leaf = handle;
    Tasks().push_back(task);
    Resume(*task);
    return task;
}
} // namespace

Task Routines::Start(Component& owner, Routine routine) {
    auto task = std::make_shared<TaskState>();
    if (!owner.IsAttached()) {
        Log::Warning("[Engine] A routine was not started: its owner is not attached to an object yet");
        task->cancelled = true;
        return Task(task);
    }
    if (!owner.IsAlive() || owner.IsBeingDestroyed() || !owner.gameObject().activeInHierarchy()) {
        Log::Warning("[Engine] A routine was not started: its owner on '" + owner.gameObject().name() +
                     "' is inactive or being destroyed");
        task->cancelled = true;
        return Task(task);
    }
    task->owned = true;
    task->owner = Ref<Component>(&owner);
    task->ownerDeactivations = owner.gameObject().deactivations();
    return Task(Launch(std::move(routine), std::move(task)));
}

Task Routines::Run(Routine routine, float realTimeLimit, Ref<Object> boundTo) {
    auto task = std::make_shared<TaskState>();
    task->bound = boundTo.key() != nullptr;
    task->boundTo = std::move(boundTo);
    if (realTimeLimit > 0.0f) {
        task->deadline = Time::realtimeExact() + realTimeLimit;
    }
    if (task->bound && !task->boundTo) {
        task->cancelled = true;
        return Task(task);
    }
    return Task(Launch(std::move(routine), std::move(task)));
}

void Routines::StopAll(const Component& owner) {
    // Copied: stopping frees frames, whose destructors may start routines.
    const auto tasks = Tasks();
    for (const auto& task : tasks) {
        if (task->owned && task->owner.key() == &owner) {
            Task(task).Stop();
        }
    }
}

int Routines::RunningCount() {
    const auto& tasks = Tasks();
    return static_cast<int>(std::count_if(tasks.begin(), tasks.end(), [](const auto& task) { return !task->Ended(); }));
}

} // namespace engine
