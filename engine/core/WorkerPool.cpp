#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr unsigned kMostWorkers = 7;

// Set on a thread while it runs items, so that a nested ForEach does not wait for workers it occupies.
thread_local bool insideItem = false;

class Pool {
public:
    Pool() {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned workers = std::min(cores > 1 ? cores - 1 : 0u, kMostWorkers);
        for (unsigned i = 0; i < workers; ++i) {
            threads_.emplace_back([this] { Serve(); });
        }
    }

    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    int Workers() const { return static_cast<int>(threads_.size()); }

    void Start(std::packaged_task<void()> task) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            background_.push_back(std::move(task));
        }
        wake_.notify_one();
    }

    void Run(std::size_t count, const std::function<void(std::size_t)>& work) {
        // One batch at a time: a second thread calling in waits for the first batch to end.
        std::lock_guard<std::mutex> oneBatch(batchMutex_);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            work_ = &work;
            count_ = count;
            next_.store(0);
            unfinished_ = count;
            error_ = nullptr;
            ++batch_;
        }
        wake_.notify_all();
        const std::size_t finished = RunItems(work, count);
        std::unique_lock<std::mutex> lock(mutex_);
        unfinished_ -= finished;
        // Workers still holding this batch must let go of it before the next batch resets the counter.
        done_.wait(lock, [this] { return unfinished_ == 0 && active_ == 0; });
        work_ = nullptr;
        if (error_) {
            std::rethrow_exception(std::exchange(error_, nullptr));
        }
    }

private:
    void Serve() {
        std::uint64_t seen = 0;
        while (true) {
            const std::function<void(std::size_t)>* work = nullptr;
            std::size_t count = 0;
            std::packaged_task<void()> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                const auto batchWaiting = [&] { return batch_ != seen && work_ != nullptr; };
                wake_.wait(lock, [&] { return stopping_ || batchWaiting() || !background_.empty(); });
                if (stopping_) {
                    return;
                }
                // A batch someone waits for goes before work nobody waits for yet.
                if (batchWaiting()) {
                    seen = batch_;
                    work = work_;
                    count = count_;
                    ++active_;
                } else {
                    task = std::move(background_.front());
                    background_.pop_front();
                }
            }
            if (!work) {
                insideItem = true;
                task();
                insideItem = false;
                continue;
            }
            const std::size_t finished = RunItems(*work, count);
            std::lock_guard<std::mutex> lock(mutex_);
            unfinished_ -= finished;
            --active_;
            if (unfinished_ == 0 && active_ == 0) {
                done_.notify_all();
            }
        }
    }

    // Takes items until none is left and says how many this thread ran.
    std::size_t RunItems(const std::function<void(std::size_t)>& work, std::size_t count) {
        insideItem = true;
        std::size_t finished = 0;
        for (std::size_t i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) {
            try {
                work(i);
            } catch (...) {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!error_) {
                    error_ = std::current_exception();
                }
            }
            ++finished;
        }
        insideItem = false;
        return finished;
    }

    std::deque<std::packaged_task<void()>> background_;
    std::vector<std::thread> threads_;
    std::mutex batchMutex_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* work_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    std::size_t unfinished_ = 0;
    // Workers between taking a batch and handing back their count.
    int active_ = 0;
    std::uint64_t batch_ = 0;
    std::exception_ptr error_;
    bool stopping_ = false;
};

Pool& Shared() {
    static Pool pool;
    return pool;
}

} // namespace

void WorkerPool::ForEach(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0) {
        return;
    }
    if (insideItem || count == 1 || Shared().Workers() == 0) {
        std::exception_ptr error;
        for (std::size_t i = 0; i < count; ++i) {
            try {
                work(i);
            } catch (...) {
                if (!error) {
                    error = std::current_exception();
                }
            }
        }
        if (error) {
            std::rethrow_exception(error);
        }
        return;
    }
    Shared().Run(count, work);
}

std::future<void> WorkerPool::Start(std::function<void()> work) {
    std::packaged_task<void()> task(std::move(work));
    std::future<void> done = task.get_future();
    if (Shared().Workers() == 0) {
        task();
    } else {
        Shared().Start(std::move(task));
    }
    return done;
}

int WorkerPool::Workers() {
    return Shared().Workers();
}

} // namespace engine
