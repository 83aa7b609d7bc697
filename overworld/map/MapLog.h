// Log lines of the map controller, with its prefix.
#pragma once

#include <string_view>

// "[VelkMap] <text>" as an information line.
void MapLog(std::string_view text);
// "[VelkMap] <text>" as a warning.
void MapWarning(std::string_view text);
