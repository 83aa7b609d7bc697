/*
 * Puts the map prefix before a line and passes it to the engine log.
 */
#include "overworld/map/MapLog.h"

#include "engine/log/Log.h"

#include <string>

void MapLog(std::string_view text) {
    engine::Log::Info("[VelkMap] " + std::string(text));
}

void MapWarning(std::string_view text) {
    engine::Log::Warning("[VelkMap] " + std::string(text));
}
