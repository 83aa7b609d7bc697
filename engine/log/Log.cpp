// Log delivery: stderr echo plus listeners, guarded for threads and for listeners that log.
#include "engine/log/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Registration {
    int id;
    std::shared_ptr<Log::Listener> listener;
};

struct LogHub {
    std::mutex mutex;
    // Held for a whole delivery, so lines reach each listener in one order and RemoveListener returns
    // only once no other thread is still inside the removed listener.
    std::recursive_mutex delivery;
    std::vector<Registration> listeners;
    int nextId = 1;
    bool echo = true;
};

LogHub& Hub() {
    static LogHub hub;
    return hub;
}

// Set while this thread runs listeners: a line logged from inside one is echoed but not delivered again.
thread_local bool deliveringOnThisThread = false;

} // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "Info";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    }
    return "Info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogHub& hub = Hub();
    LogLine line{level, std::string(text)};
    if (deliveringOnThisThread) {
        std::fprintf(stderr, "%s: %s\n", LevelName(level), line.text.c_str());
        return;
    }
    std::lock_guard<std::recursive_mutex> delivering(hub.delivery);
    std::vector<Registration> listeners;
    bool echo;
    {
        std::lock_guard<std::mutex> lock(hub.mutex);
        echo = hub.echo;
        listeners = hub.listeners;
    }
    if (echo) {
        std::fprintf(stderr, "%s: %s\n", LevelName(level), line.text.c_str());
    }
    deliveringOnThisThread = true;
    for (const Registration& registration : listeners) {
        try {
            (*registration.listener)(line);
        } catch (...) {
            std::fprintf(stderr, "Error: log listener %d threw while receiving a line\n", registration.id);
        }
    }
    deliveringOnThisThread = false;
}

int Log::AddListener(Listener listener) {
    LogHub& hub = Hub();
    std::lock_guard<std::mutex> lock(hub.mutex);
    int id = hub.nextId++;
    hub.listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void Log::RemoveListener(int id) {
    LogHub& hub = Hub();
    std::lock_guard<std::recursive_mutex> delivering(hub.delivery);
    std::lock_guard<std::mutex> lock(hub.mutex);
    std::erase_if(hub.listeners, [id](const Registration& registration) { return registration.id == id; });
}

void Log::SetEcho(bool echo) {
    LogHub& hub = Hub();
    std::lock_guard<std::mutex> lock(hub.mutex);
    hub.echo = echo;
}

} // namespace engine
