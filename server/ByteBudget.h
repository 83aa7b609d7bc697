// A cap on the request bodies the server holds at once: each body reserves its length before it is
// read and gives it back when its request is done.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>

namespace server {

class ByteBudget {
public:
    class Reservation {
    public:
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&&) = delete;
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;
        ~Reservation();

    private:
        friend class ByteBudget;
        Reservation(ByteBudget& budget, std::size_t bytes) : budget_(&budget), bytes_(bytes) {}

        ByteBudget* budget_;
        std::size_t bytes_;
    };

    explicit ByteBudget(std::size_t capacity) : capacity_(capacity) {}

    // Waits up to `patience` for `bytes` to be free; none when they do not become free in time.
    std::optional<Reservation> Reserve(std::size_t bytes, std::chrono::milliseconds patience);

private:
    void Release(std::size_t bytes);

    const std::size_t capacity_;
    std::size_t used_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
};

} // namespace server
