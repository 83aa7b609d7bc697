#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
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
// Set on a worker while it runs started work, whose ForEach hands its items to otherwise idle workers.
thread_local bool insideStarted = false;

// The items of one ForEach call. The caller owns it and waits until no thread holds it any more.
struct Batch {
    const std::function<void(std::size_t)>* work = nullptr;
    std::size_t count = 0;
    std::atomic<std::size_t> next{0};
    std::size_t unfinished = 0;
    // Threads between taking the batch and handing back their count.
    int active = 0;
    std::exception_ptr error;

    bool HasItems() const { return next.load() < count; }
};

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
        Batch batch;
        batch.work = &work;
        batch.count = count;
        batch.unfinished = count;
        if (insideStarted) {
            // Started work nobody waits for yet: its items go to idle workers, after every waited batch.
            RunBatch(batch, spread_);
            return;
        }
        // One waited batch at a time: a second thread calling in waits for the first batch to end.
        std::lock_guard<std::mutex> oneBatch(batchMutex_);
        RunBatch(batch, waited_);
    }

private:
    // Offers the batch to the workers in `offered`, runs items beside them and returns once all have run and
    // no worker holds the batch.
    void RunBatch(Batch& batch, std::vector<Batch*>& offered) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            offered.push_back(&batch);
        }
        wake_.notify_all();
        const std::size_t finished = RunItems(batch);
        std::unique_lock<std::mutex> lock(mutex_);
        batch.unfinished -= finished;
        done_.wait(lock, [&batch] { return batch.unfinished == 0 && batch.active == 0; });
        std::erase(offered, &batch);
        if (batch.error) {
            std::rethrow_exception(batch.error);
        }
    }

    // The batch a worker should help with next: a waited one before the items of started work.
    Batch* OfferedBatch() const {
        for (const std::vector<Batch*>* offered : {&waited_, &spread_}) {
            const auto batch =
                std::find_if(offered->begin(), offered->end(), [](const Batch* b) { return b->HasItems(); });
            if (batch != offered->end()) {
                return *batch;
            }
        }
        return nullptr;
    }

    void Serve() {
        while (true) {
            Batch* batch = nullptr;
            std::packaged_task<void()> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || OfferedBatch() || !background_.empty(); });
                if (stopping_) {
                    return;
                }
                // Items someone waits for go before work nobody waits for yet. Other threads take items
                // without the lock, so the batch that woke this one may have none left by now.
                batch = OfferedBatch();
                if (batch) {
                    ++batch->active;
                } else if (background_.empty()) {
                    continue;
                } else {
                    task = std::move(background_.front());
                    background_.pop_front();
                }
            }
            if (!batch) {
                insideStarted = true;
                task();
                insideStarted = false;
                continue;
            }
            const std::size_t finished = RunItems(*batch);
            std::lock_guard<std::mutex> lock(mutex_);
            batch->unfinished -= finished;
            --batch->active;
            if (batch->unfinished == 0 && batch->active == 0) {
                done_.notify_all();
            }
        }
    }

    // Takes items until none is left and says how many this thread ran.
    std::size_t RunItems(Batch& batch) {
        insideItem = true;
        std::size_t finished = 0;
        for (std::size_t i = batch.next.fetch_add(1); i < batch.count; i = batch.next.fetch_add(1)) {
            try {
                (*batch.work)(i);
            } catch (...) {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!batch.error) {
                    batch.error = std::current_exception();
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
    // The batch a caller waits for (one at a time), and those of started work in the order they were offered.
    std::vector<Batch*> waited_;
    std::vector<Batch*> spread_;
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
