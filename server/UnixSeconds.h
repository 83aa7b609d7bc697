// The system clock in whole seconds since the Unix epoch, as the server's tables store times.
#pragma once

#include <chrono>
#include <cstdint>

namespace server {

inline std::int64_t UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace server
