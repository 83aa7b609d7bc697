/*
 * Counts the bytes in use against a fixed capacity. Reserve waits for room and returns a
 * Reservation, whose destructor hands the bytes back through Release and wakes the waiters. The
 * budget must outlive its reservations.
 */
#include "server/ByteBudget.h"

#include <utility>

namespace server {

// The source loses its budget pointer, so the bytes are released once only.
ByteBudget::Reservation::Reservation(Reservation&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(other.bytes_) {}

ByteBudget::Reservation::~Reservation() {
    if (budget_ != nullptr) {
        budget_->Release(bytes_);
    }
}

std::optional<ByteBudget::Reservation> ByteBudget::Reserve(std::size_t bytes, std::chrono::milliseconds patience) {
    std::unique_lock<std::mutex> lock(mutex_);
    // More than the whole capacity could never become free, so it is refused without waiting.
    if (bytes > capacity_ || !released_.wait_for(lock, patience, [&] { return capacity_ - used_ >= bytes; })) {
        return std::nullopt;
    }
    used_ += bytes;
    return Reservation(*this, bytes);
}

void ByteBudget::Release(std::size_t bytes) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        used_ -= bytes;
    }
    // Wakes all waiters, since they may need different amounts and one alone might still not fit.
    released_.notify_all();
}

} // namespace server
