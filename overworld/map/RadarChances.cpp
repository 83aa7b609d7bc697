/*
 * Reads the chances piece by piece between commas; one bad piece discards those already read, so
 * the result never mixes parsed and default values.
 */
#include "overworld/map/RadarChances.h"

#include "engine/codec/Utf8.h"
#include "overworld/map/MapLog.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

bool ParseWhole(std::string_view text, int& value) {
    const std::string piece = engine::Utf8::Trim(text);
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what turns down
    // "5x".
    return !piece.empty() && error == std::errc() && end == piece.data() + piece.size();
}

} // namespace

RadarChances RadarChances::Parse(std::string_view text) {
    RadarChances parsed;
    std::string_view rest = text;
    for (std::size_t i = 0; i < parsed.values.size(); ++i) {
        const std::size_t comma = rest.find(',');
        int value = 0;
        // Only the fifth number may lack a comma after it; text behind a fifth comma is ignored.
        if (!ParseWhole(rest.substr(0, comma), value) ||
            (comma == std::string_view::npos && i + 1 < parsed.values.size())) {
            MapWarning("system-ex-radar \"" + std::string(text) + "\" does not start with five whole numbers; using " +
                       kDefault);
            return RadarChances{};
        }
        parsed.values[i] = std::clamp(value, kNever, 100);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return parsed;
}
