// What the scheduler keeps about one running routine and its nested routines. Internal to engine/routine.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

struct TaskState {
    Routine root;
    std::coroutine_handle<> leaf; // innermost suspended routine, resumed when `wait` holds
    std::function<bool()> wait;   // empty: resume at the next step
    Ref<Component> owner;
    bool owned = false;
    unsigned ownerDeactivations = 0;
    Ref<Object> boundTo;
    bool bound = false;
    double deadline = 0.0; // real time; 0: none
    bool running = false;
    bool finished = false;
    bool cancelled = false;
    bool failed = false;
    bool stopRequested = false;
    std::uint64_t lastStep = 0; // the scheduler step that last resumed it

    bool Ended() const { return finished || cancelled; }
    Routine::Handle RootHandle() const { return root.handle_; }
    // Frees the routine's frames (locals are destroyed) and marks the task cancelled.
    void Cancel() {
        cancelled = true;
        wait = nullptr;
        leaf = nullptr;
        root = Routine{};
    }
};

} // namespace engine
