// The inline flags an event's NAME carries ("*glow", "x:-12", "@3,120@", "A&7" ...), read once when the
// event is created. Substring tests are case-sensitive, each flag applied once.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct EventNameFlags {
    bool cyclicIdle = false;
    // Tile shifts from "*down", "*up", "*left", "*right".
    int shiftX = 0;
    int shiftY = 0;
    bool glow = false;
    // The integer parts after "&" that name walk paths, in order (the last with a path wins).
    std::vector<int> walkerPaths;
    bool shadowAlpha = false;
    std::optional<int> xDisplacement;
    std::optional<int> yDisplacement;
    std::optional<int> zOrder;
    std::optional<float> xScale;
    std::optional<float> yScale;
    std::optional<float> forcedX;
    std::optional<float> forcedY;
    std::optional<std::array<int, 2>> tamerData;
    bool healer = false;

    static EventNameFlags Parse(std::string_view name);

    // The characters right after the first `flag` while each is a digit or "-" (or "." with
    // `allowPoint`); empty when the flag is absent.
    static std::string NumberAfter(std::string_view name, std::string_view flag, bool allowPoint);
    // "@range,switch@": both integers, or none.
    static std::optional<std::array<int, 2>> ParseTamer(std::string_view name);
};
