#include "overworld/map/MapLog.h"

#include "engine/log/Log.h"

#include <set>
#include <string>

void MapLog(std::string_view text) {
    engine::Log::Info("[VelkMap] " + std::string(text));
}

void MapWarning(std::string_view text) {
    engine::Log::Warning("[VelkMap] " + std::string(text));
}

void LogNotBuiltYet(std::string_view operation) {
    static std::set<std::string, std::less<>> logged;
    if (logged.insert(std::string(operation)).second) {
        MapLog(std::string(operation) + " does nothing yet");
    }
}
