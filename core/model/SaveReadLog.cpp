/*
 * Filters repeated log lines through one set that errors and warnings share.
 */
#include "core/model/SaveReadLog.h"

#include "engine/log/Log.h"

#include <functional>
#include <unordered_set>

bool SaveReadLog::FirstTime(const std::string& line, std::string_view about) {
    static std::unordered_set<std::string> written;
    // Insertion succeeds only for a new key. The hash stands in for `about`, so a long text does
    // not swell the set.
    return written.insert(line + '\n' + std::to_string(std::hash<std::string_view>{}(about))).second;
}

void SaveReadLog::Error(const std::string& line, std::string_view about) {
    if (FirstTime(line, about)) {
        engine::Log::Error(line);
    }
}

void SaveReadLog::Warning(const std::string& line, std::string_view about) {
    if (FirstTime(line, about)) {
        engine::Log::Warning(line);
    }
}
