// Items split over the worker threads: each runs once per batch, batches never mix, errors come back, and
// started work shares its batches without holding up those a caller waits for.
#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine::test {
namespace {

TEST(WorkerPoolTest, EveryItemOfEveryBatchRunsExactlyOnce) {
    // Many short batches of uneven items: a worker that wakes late must not run an item of the next batch
    // with the work of the last one.
    for (std::size_t batch = 0; batch < 300; ++batch) {
        const std::size_t count = 1 + batch % 97;
        std::vector<std::atomic<int>> runs(count);
        WorkerPool::ForEach(count, [&](std::size_t i) {
            if (i % 13 == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            runs[i].fetch_add(1);
        });
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(runs[i].load(), 1) << "batch " << batch << " item " << i;
        }
    }
}

TEST(WorkerPoolTest, ItemsRunBesideTheCallerWhenTheMachineHasCores) {
    // With workers, every item waits until a second one has run beside it: however slowly the machine
    // wakes the workers, that happens. With none, the items run one after another on the caller.
    const bool workers = WorkerPool::Workers() > 0;
    std::mutex mutex;
    std::condition_variable entered;
    int inside = 0;
    int most = 0;
    WorkerPool::ForEach(64, [&](std::size_t) {
        std::unique_lock<std::mutex> lock(mutex);
        most = std::max(most, ++inside);
        entered.notify_all();
        if (workers) {
            entered.wait_for(lock, std::chrono::seconds(30), [&] { return most >= 2; });
        }
        --inside;
    });
    if (workers) {
        EXPECT_GE(most, 2);
    } else {
        EXPECT_EQ(most, 1);
    }
}

TEST(WorkerPoolTest, TheFirstErrorComesBackAfterEveryItemHasRun) {
    std::atomic<int> runs{0};
    EXPECT_THROW(WorkerPool::ForEach(40,
                                     [&](std::size_t i) {
                                         runs.fetch_add(1);
                                         if (i == 3 || i == 30) {
                                             throw std::runtime_error("bad item");
                                         }
                                     }),
                 std::runtime_error);
    EXPECT_EQ(runs.load(), 40);
    // The same inside an item, where the items run on one thread.
    std::atomic<int> innerRuns{0};
    WorkerPool::ForEach(2, [&](std::size_t) {
        EXPECT_THROW(WorkerPool::ForEach(5,
                                         [&](std::size_t i) {
                                             innerRuns.fetch_add(1);
                                             if (i == 0) {
                                                 throw std::runtime_error("bad inner item");
                                             }
                                         }),
                     std::runtime_error);
    });
    EXPECT_EQ(innerRuns.load(), 10);
    // The pool is usable afterwards.
    std::atomic<int> after{0};
    WorkerPool::ForEach(10, [&](std::size_t) { after.fetch_add(1); });
    EXPECT_EQ(after.load(), 10);
}

TEST(WorkerPoolTest, NestedAndConcurrentCallsFinish) {
    std::atomic<int> inner{0};
    WorkerPool::ForEach(8, [&](std::size_t) { WorkerPool::ForEach(5, [&](std::size_t) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 40);

    std::atomic<int> total{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 3; ++t) {
        callers.emplace_back([&] {
            for (int b = 0; b < 50; ++b) {
                WorkerPool::ForEach(20, [&](std::size_t) { total.fetch_add(1); });
            }
        });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
    EXPECT_EQ(total.load(), 3 * 50 * 20);
}

// Work started and not waited for: its own batch spreads over the idle workers, a batch the caller waits for
// still finishes while every worker is held in that batch's items, and what started work throws comes back
// through its future.
TEST(WorkerPoolTest, StartedWorkSharesItsBatchAndNeverHoldsUpAWaitedOne) {
    const int workers = WorkerPool::Workers();
    std::mutex mutex;
    std::condition_variable changed;
    int inside = 0;
    // Without workers the started work runs inside Start, so nothing may hold its items.
    bool released = workers == 0;
    std::vector<std::atomic<int>> runs(64);
    std::future<void> started = WorkerPool::Start([&] {
        WorkerPool::ForEach(runs.size(), [&](std::size_t i) {
            std::unique_lock<std::mutex> lock(mutex);
            ++inside;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
            --inside;
            runs[i].fetch_add(1);
        });
    });
    if (workers > 0) {
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return inside == workers; }))
            << inside << " of " << workers << " workers took items of the started batch";
    }
    std::atomic<int> waited{0};
    WorkerPool::ForEach(50, [&](std::size_t) { waited.fetch_add(1); });
    EXPECT_EQ(waited.load(), 50) << "a waited batch does not wait for started work";
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
    }
    changed.notify_all();
    started.get();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].load(), 1) << "item " << i;
    }

    std::future<void> failing = WorkerPool::Start([] { throw std::runtime_error("decode failed"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
}

} // namespace
} // namespace engine::test
