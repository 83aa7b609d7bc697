// Collects every log line written while it lives; tests use it to assert on what was logged.
#pragma once

#include "engine/log/Log.h"

#include <mutex>
#include <string_view>
#include <vector>

namespace engine {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when some captured line's text contains `part`.
    bool Contains(std::string_view part) const;
    // Number of captured lines of `level`.
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int listenerId_;
};

} // namespace engine
