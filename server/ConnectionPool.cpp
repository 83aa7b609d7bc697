/*
 * Gives each connection's job a thread of its own, starting a thread only when the jobs queued or
 * running already match the threads there are. enqueue counts a job before a worker takes it and
 * Work uncounts it once it has run, both under the mutex, so that count decides between waking an
 * idle thread, starting one and refusing.
 */
#include "server/ConnectionPool.h"

#include "engine/log/Log.h"

#include <system_error>

namespace server {

namespace {
// Thread-local, so a refusal on the accepting thread does not show in jobs the workers run
// meanwhile.
thread_local bool refusing = false;
}

ConnectionPool::~ConnectionPool() {
    shutdown();
}

bool ConnectionPool::IsRefusing() {
    return refusing;
}

void ConnectionPool::enqueue(std::function<void()> job) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopping_ || outstanding_ >= maxThreads_) {
        lock.unlock();
        Refuse(job);
        return;
    }
    // With 3 threads and 2 outstanding jobs one thread is free; with 3 and 3 a fourth is started.
    if (threads_.size() <= outstanding_) {
        try {
            threads_.emplace_back([this] { Work(); });
        } catch (const std::system_error& error) {
            engine::Log::Warning(std::string("[Server] No thread for a connection: ") + error.what());
            if (threads_.size() <= outstanding_) {
                lock.unlock();
                Refuse(job);
                return;
            }
        }
    }
    ++outstanding_;
    jobs_.push_back(std::move(job));
    lock.unlock();
    wake_.notify_one();
}

void ConnectionPool::Refuse(const std::function<void()>& job) {
    refusing = true;
    job();
    refusing = false;
}

void ConnectionPool::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Jobs still queued at shutdown are run first: a worker leaves only once the queue is
        // empty.
        if (jobs_.empty()) {
            return;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
        --outstanding_;
    }
}

void ConnectionPool::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            return;
        }
        stopping_ = true;
    }
    // stopping_ is set by now, so enqueue no longer grows threads_ while it is joined below. The
    // callback runs without the mutex, which the workers need to finish their jobs.
    if (beforeShutdown_) {
        beforeShutdown_();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

} // namespace server
