#include "engine/routine/Task.h"

#include "engine/routine/TaskState.h"

namespace engine {

bool Task::IsDone() const {
    return !state_ || state_->Ended();
}

bool Task::IsCancelled() const {
    return state_ && state_->cancelled;
}

void Task::Stop() {
    if (!state_ || state_->Ended()) {
        return;
    }
    // A running routine cannot free its own frame; the scheduler does it once it suspends.
    if (state_->running) {
        state_->stopRequested = true;
    } else {
        state_->Cancel();
    }
}

} // namespace engine
