/*
 * Keeps a listener registered with Log for the object's lifetime and copies each delivered line.
 * Lines arrive on whichever thread logs, so one mutex guards the listener and the queries alike.
 */
#include "engine/log/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() {
    listenerId_ = Log::AddListener([this](const LogLine& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() {
    // RemoveListener waits out a delivery on another thread, so the callback cannot touch members
    // already destroyed.
    Log::RemoveListener(listenerId_);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view part) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [part](const LogLine& line) { return line.text.find(part) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [level](const LogLine& line) { return line.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

} // namespace engine
