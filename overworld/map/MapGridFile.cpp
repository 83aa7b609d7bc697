/*
 * Parses a grid file's text and flattens its DATA array into integers, leaving width, height and
 * row order to the caller.
 */
#include "overworld/map/MapGridFile.h"

#include "engine/codec/Json.h"
#include "overworld/map/MapLog.h"

std::optional<std::vector<int>> MapGridFile::Entries(const std::shared_ptr<const std::string>& file, const char* name) {
    // A missing file returns without a log line, so an optional grid stays quiet.
    if (!file) {
        return std::nullopt;
    }
    engine::Json::ParseResult parsed = engine::Json::Parse(*file);
    if (!parsed.ok || !parsed.value["DATA"].IsArray()) {
        MapWarning(std::string(name) + " is not a grid file (" + (parsed.ok ? "no DATA array" : parsed.error) +
                   "); the grid stays empty");
        return std::nullopt;
    }
    std::vector<int> entries;
    entries.reserve(static_cast<std::size_t>(parsed.value["DATA"].Count()));
    for (const engine::Json& item : parsed.value["DATA"].Items()) {
        entries.push_back(item.AsInt());
    }
    return entries;
}
