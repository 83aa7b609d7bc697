// Plain log lines with a level, delivered to stderr and to every registered listener.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// One process-wide log. A component prefix ("[PCSaveStorage] - ") is simply part of the text.
// Safe to call from any thread; listeners run on the thread that logs.
class Log {
public:
    using Listener = std::function<void(const LogLine&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveListener. A listener that throws is caught and the others still get the line; a line
    // logged from inside a listener goes to stderr only, so a listener can never recurse.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Whether lines are also written to stderr (on by default).
    static void SetEcho(bool echo);

    // "Info", "Warning" or "Error".
    static const char* LevelName(LogLevel level);
};

} // namespace engine
