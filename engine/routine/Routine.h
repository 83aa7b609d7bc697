// A routine: a C++20 coroutine resumed by the frame loop, started with Routines::Start or Routines::Run.
#pragma once

#include "engine/core/Time.h"
#include "engine/routine/Waits.h"

#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

struct TaskState;

template <class T>
concept Completable = requires(const T& x) {
    { x.IsDone() } -> std::convertible_to<bool>;
};

// engine::Routine LoadData() {
//     co_await engine::NextFrame{};
//     co_await engine::UnscaledSeconds{0.5f};
//     co_await request;            // anything with bool IsDone() const, or a shared_ptr to it
//     co_await OtherRoutine();     // runs inside this one, which goes on when it ends
// }
// A Routine does nothing until it is started or awaited; destroying it unstarted frees it.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        TaskState* task = nullptr;            // the running task this frame belongs to
        std::coroutine_handle<> continuation; // the routine that awaits this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Resumer {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle self) noexcept { return self.promise().Finish(); }
                void await_resume() noexcept {}
            };
            return Resumer{};
        }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(UnscaledSeconds wait);
        // The awaited object lives in the awaiting frame (a local, or a temporary of the co_await
        // expression), so it outlives the wait.
        template <class T>
        requires Completable<std::remove_cvref_t<T>>
        auto await_transform(T&& thing) {
            return WaitFor([p = &thing] { return p->IsDone(); });
        }
        template <Completable T> auto await_transform(const std::shared_ptr<T>& thing) {
            return WaitFor([thing] { return !thing || thing->IsDone(); });
        }
        // Runs `child` inside this routine, which goes on when the child ends.
        auto await_transform(Routine&& child);

    private:
        struct ConditionAwaiter {
            promise_type* promise;
            std::function<bool()> done;
            bool await_ready() const { return done(); }
            void await_suspend(std::coroutine_handle<>) { promise->Suspend(std::move(done)); }
            void await_resume() const noexcept {}
        };
        ConditionAwaiter WaitFor(std::function<bool()> done) { return {this, std::move(done)}; }
        // Records this frame as the one to resume once `done` holds.
        void Suspend(std::function<bool()> done);
        // The routine ended: hand control back to the awaiting routine, or mark the task finished.
        std::coroutine_handle<> Finish() noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend struct TaskState;
    struct ChildAwaiter;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.handle_; }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline auto Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{std::move(child)};
}

} // namespace engine
