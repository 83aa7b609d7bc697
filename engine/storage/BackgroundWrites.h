// File writes on a thread of their own, so that a frame never waits for the disk. Writes run one at a time in
// the order they were queued; each answer comes back to the main thread at the start of a frame after its
// write has finished. Every DataFiles call and DataFolder::Set first waits for the queued writes, so whatever
// reads the data folder sees the newest write, and Application::Shutdown waits for them, so quitting loses none.
#pragma once

#include <functional>
#include <string>

namespace engine {

class BackgroundWrites {
public:
    BackgroundWrites() = delete;

    // Queues `write` behind every write queued before it; `done` (may be empty) later gets its answer on the
    // main thread. When the last write still waiting in the queue has the same `key`, the new write takes its
    // place instead: the older one is never run, and both `done`s get the newer write's answer.
    static void Queue(const std::string& key, std::function<bool()> write, std::function<void(bool)> done);
    // Returns when every queued write has run; at once when a write itself calls it.
    static void Wait();
    // Waits, then hands every finished write's answer to its `done`s, in queue order.
    static void Finish();
    // Whether each frame first waits for the queued writes, so that a stepped run (tests) gets every answer in
    // the frame after its write was queued, however fast the disk is. Off: a frame hands out only the answers
    // of the writes that have finished.
    static void SetWaitEveryFrame(bool wait);
};

} // namespace engine
