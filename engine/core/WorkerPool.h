// A few worker threads for work that splits into independent items, such as decoding the many small
// pictures of a character set: the items run on the workers and on the calling thread at once.
// Items must not touch the scene, the caches or anything else that belongs to the main thread; what
// they make is handed back through their own slots and used after ForEach returns.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class WorkerPool {
public:
    WorkerPool() = delete;

    // Runs work(i) once for every i below `count` and returns when all have run. The first exception an
    // item throws is thrown here once every item has finished. Called from inside an item, it runs the
    // items on that thread alone.
    static void ForEach(std::size_t count, const std::function<void(std::size_t)>& work);

    // The worker threads beside the calling thread (the machine's cores less one, at most 7).
    static int Workers();
};

} // namespace engine
