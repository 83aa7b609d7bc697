/*
 * Runs queued file writes on one thread, started by the first write, and carries their answers
 * back to whoever drains them. A job moves from the queue through the writer thread into a
 * finished list, with one mutex guarding both. The frame step or Finish empties that list and runs
 * the callbacks on its own thread, while the shutdown step empties it without running them. The
 * first queued write also registers those two steps.
 */
#include "engine/storage/BackgroundWrites.h"

#include "engine/core/FrameSystems.h"
#include "engine/log/Log.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Set on the writer thread, whose own file calls must not wait for the queue they are part of.
thread_local bool onWriter = false;

struct Answer {
    std::vector<std::function<void(bool)>> dones;
    bool ok = false;
};

class Writer {
public:
    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // The thread runs what is still queued before it ends.
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    void Queue(const std::string& key, std::function<bool()> write, std::function<void(bool)> done) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Serve(); });
        }
        // Only the last waiting job is compared, which keeps the order between keys: with A, B
        // waiting, a new A goes behind B instead of replacing the first A. A job that is already
        // running has left the queue, so it is not replaced either.
        if (!queue_.empty() && queue_.back().key == key) {
            queue_.back().write = std::move(write);
        } else {
            queue_.push_back({key, std::move(write), {}});
        }
        if (done) {
            queue_.back().dones.push_back(std::move(done));
        }
        wake_.notify_all();
    }

    void Wait() {
        // The write that calls this still counts as running, so waiting here would never end.
        if (onWriter) {
            return;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        // An empty queue is not enough: the job being written has already been popped, and only
        // running_ shows it.
        idle_.wait(lock, [this] { return queue_.empty() && !running_; });
    }

    std::vector<Answer> TakeFinished() {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(finished_, {});
    }

    bool waitEveryFrame = false;

private:
    struct Job {
        std::string key;
        std::function<bool()> write;
        std::vector<std::function<void(bool)>> dones;
    };

    void Serve() {
        onWriter = true;
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // With nothing queued, the wait ends only for stopping_, so jobs still waiting at that
            // point are run first.
            if (queue_.empty()) {
                return;
            }
            Job job = std::move(queue_.front());
            queue_.pop_front();
            running_ = true;
            // The lock is released for the disk work, so Queue and TakeFinished do not block
            // behind a slow write.
            lock.unlock();
            bool ok = false;
            try {
                // If the write throws a standard exception, ok stays false and the callbacks are
                // told of a failure.
                ok = job.write();
            } catch (const std::exception& error) {
                Log::Error(std::string("[Storage] A background write failed: ") + error.what());
            }
            lock.lock();
            running_ = false;
            // Stored under the same lock that clears running_, so a thread returning from Wait
            // finds this answer in TakeFinished.
            finished_.push_back({std::move(job.dones), ok});
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<Answer> finished_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

Writer& Shared() {
    static Writer writer;
    return writer;
}

// Works on a list already taken out of the writer, with the mutex free, so a callback may queue
// another write.
void HandOut(std::vector<Answer> answers) {
    for (Answer& answer : answers) {
        for (const auto& done : answer.dones) {
            done(answer.ok);
        }
    }
}

void RegisterSteps() {
    static const bool registered = [] {
        RegisterFrameSystem(FramePhase::Early, 0, [] {
            if (Shared().waitEveryFrame) {
                Shared().Wait();
            }
            HandOut(Shared().TakeFinished());
        });
        // Quitting waits for the writes; their answers are dropped, as the world they would reach is gone.
        RegisterShutdownStep([] {
            Shared().Wait();
            Shared().TakeFinished();
        });
        return true;
    }();
    (void)registered;
}

} // namespace

void BackgroundWrites::Queue(const std::string& key, std::function<bool()> write, std::function<void(bool)> done) {
    RegisterSteps();
    Shared().Queue(key, std::move(write), std::move(done));
}

void BackgroundWrites::Wait() {
    Shared().Wait();
}

void BackgroundWrites::Finish() {
    Shared().Wait();
    HandOut(Shared().TakeFinished());
}

void BackgroundWrites::SetWaitEveryFrame(bool wait) {
    Shared().waitEveryFrame = wait;
}

} // namespace engine
