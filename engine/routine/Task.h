// Handle to a running routine: done, cancelled, stop. Awaitable itself (it has IsDone()).
#pragma once

#include "engine/core/Object.h"

#include <memory>

namespace engine {

struct TaskState;

class Task {
public:
    Task() = default;

    // Finished, stopped or cancelled; an empty handle counts as done.
    bool IsDone() const;
    // Ended without finishing: stopped, its owner or bound object went away, its time limit ran out,
    // or it threw.
    bool IsCancelled() const;
    // Stops the routine; it is not resumed again. A routine that stops itself runs on to its next wait.
    void Stop();

private:
    friend class Routines;
    explicit Task(std::shared_ptr<TaskState> state) : state_(std::move(state)) {}
    std::shared_ptr<TaskState> state_;
};

} // namespace engine
