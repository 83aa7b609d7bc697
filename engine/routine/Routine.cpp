/*
 * Carries out the waits, nesting and ending of routines. A wait stores its condition and the
 * waiting frame in the shared TaskState, and the scheduler resumes that frame once the condition
 * holds. Awaiting a child enters it directly, and Finish later returns control to the parent. The
 * task pointer must be set before a frame runs, since Suspend and Finish dereference it.
 */
#include "engine/routine/Routine.h"

#include "engine/log/Log.h"
#include "engine/routine/TaskState.h"

#include <exception>
#include <string>

namespace engine {

namespace {
std::function<bool()> Until(float seconds) {
    // Fixed when the wait begins: 0.5 seconds asked for at 10.0 is due at 10.5.
    const double due = Time::unscaledTimeExact() + seconds;
    return [due] { return Time::unscaledTimeExact() + Time::kDueTolerance >= due; };
}
} // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("[Engine] A routine threw and was stopped: ") + error.what());
    } catch (...) {
        Log::Error("[Engine] A routine threw a non-standard exception and was stopped");
    }
    if (task) {
        // Only flagged, as the frame is still in use; the scheduler cancels the task once resume()
        // returns.
        task->failed = true;
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    Suspend(nullptr);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(UnscaledSeconds wait) {
    Suspend(Until(wait.seconds));
    return {};
}

void Routine::promise_type::Suspend(std::function<bool()> done) {
    task->wait = std::move(done);
    // The innermost waiting frame, so a nested wait resumes the child and not the root.
    task->leaf = Handle::from_promise(*this);
}

std::coroutine_handle<> Routine::promise_type::Finish() noexcept {
    // A routine that threw takes its whole task down: the awaiting routines do not go on.
    if (task->failed) {
        return std::noop_coroutine();
    }
    if (continuation) {
        return continuation;
    }
    task->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
    promise_type& promise = child.handle_.promise();
    promise.task = parent.promise().task;
    promise.continuation = parent;
    return child.handle_;
}

} // namespace engine
