// A few worker threads for work that splits into independent items, such as decoding the many small
// pictures of a character set: the items run on the workers and on the calling thread at once.
// Items must not touch the scene, the caches or anything else that belongs to the main thread; what
// they make is handed back through their own slots and used after ForEach returns. Single pieces of work
// can also run beside the caller without being waited for (Start).
#pragma once

#include <cstddef>
#include <functional>
#include <future>

namespace engine {

class WorkerPool {
public:
    WorkerPool() = delete;

    // Runs work(i) once for every i below `count` and returns when all have run. The first exception an
    // item throws is thrown here once every item has finished. Called from inside an item, it runs the
    // items on that thread alone.
    static void ForEach(std::size_t count, const std::function<void(std::size_t)>& work);

    // Runs `work` on a worker thread once one is free of ForEach batches, and returns at once; the future is
    // ready when it has run (and holds what it threw). A ForEach inside it shares its items with the workers
    // that have nothing else to do; a batch some other thread waits for goes first, so started work holds
    // such a batch up by one item at most. Without worker threads it runs here before returning. Work still
    // waiting when the process ends is dropped.
    static std::future<void> Start(std::function<void()> work);

    // The worker threads beside the calling thread (the machine's cores less one, at most 7).
    static int Workers();
};

} // namespace engine
