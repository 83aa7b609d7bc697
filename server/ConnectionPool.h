// The request threads of the HTTP server: one thread for each open connection, started as needed up to
// the connection cap. A connection past the cap is not queued behind the others: its job runs at once
// on the accepting thread with IsRefusing() true, and refuses the connection.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

class ConnectionPool : public httplib::TaskQueue {
public:
    // `beforeShutdown` runs when the server stops, before the threads are joined (it ends the
    // connections they serve).
    ConnectionPool(std::size_t maxThreads, std::function<void()> beforeShutdown)
        : maxThreads_(maxThreads), beforeShutdown_(std::move(beforeShutdown)) {}
    ~ConnectionPool() override;

    void enqueue(std::function<void()> job) override;
    void shutdown() override;

    // True while a job runs that must refuse its connection instead of serving it.
    static bool IsRefusing();

private:
    void Work();
    void Refuse(const std::function<void()>& job);

    const std::size_t maxThreads_;
    std::function<void()> beforeShutdown_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t outstanding_ = 0; // jobs queued or running
    bool stopping_ = false;
};

} // namespace server
