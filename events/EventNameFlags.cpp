/*
 * Reads an event's name as a set of inline flags. Parse runs each test over the whole name, so
 * flags may stand in any order among other text. Numeric flags go through IntAfter or RealAfter,
 * which collect characters with NumberAfter and hand them to the number parser. A missing or
 * refused number leaves its optional empty, which keeps it apart from a written 0.
 */
#include "events/EventNameFlags.h"

#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"

#include <cctype>

namespace {

bool Contains(std::string_view name, std::string_view flag) {
    return name.find(flag) != std::string_view::npos;
}

std::optional<int> IntAfter(std::string_view name, std::string_view flag) {
    if (!Contains(name, flag)) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    if (!engine::NumberText::ParseInt(EventNameFlags::NumberAfter(name, flag, false), value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> RealAfter(std::string_view name, std::string_view flag, bool allowPoint) {
    if (!Contains(name, flag)) {
        return std::nullopt;
    }
    const std::string text = EventNameFlags::NumberAfter(name, flag, allowPoint);
    float value = 0;
    if (text.empty() || !engine::NumberText::ParseFloat(text, value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string EventNameFlags::NumberAfter(std::string_view name, std::string_view flag, bool allowPoint) {
    const std::size_t at = name.find(flag);
    if (at == std::string_view::npos) {
        return {};
    }
    std::string out;
    for (std::size_t i = at + flag.size(); i < name.size(); ++i) {
        const char c = name[i];
        // For "x:-12 y:4" and the flag "x:" this collects "-12" and stops at the space. A minus is
        // taken at any position, so judging the collected text is left to the number parser.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || (allowPoint && c == '.')) {
            out.push_back(c);
        } else {
            break;
        }
    }
    return out;
}

std::optional<std::array<int, 2>> EventNameFlags::ParseTamer(std::string_view name) {
    const std::size_t first = name.find('@');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t second = name.find('@', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    // The text from the first "@" up to and including the next; it must hold more than the two signs.
    const std::string_view inside = name.substr(first + 1, second - first - 1);
    if (inside.empty()) {
        return std::nullopt;
    }
    // Exactly one comma is required. "@3,120@" leaves "3,120" inside, which gives range 3 and
    // switch 120.
    const std::size_t comma = inside.find(',');
    if (comma == std::string_view::npos || inside.find(',', comma + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    std::int32_t range = 0;
    std::int32_t switchID = 0;
    if (!engine::NumberText::ParseInt(inside.substr(0, comma), range) ||
        !engine::NumberText::ParseInt(inside.substr(comma + 1), switchID)) {
        return std::nullopt;
    }
    return std::array<int, 2>{range, switchID};
}

EventNameFlags EventNameFlags::Parse(std::string_view name) {
    EventNameFlags flags;
    flags.cyclicIdle = Contains(name, "*cyclic-idle");
    // Up counts as positive y and right as positive x; opposite flags in one name cancel out.
    if (Contains(name, "*down")) {
        flags.shiftY -= 1;
    }
    if (Contains(name, "*up")) {
        flags.shiftY += 1;
    }
    if (Contains(name, "*left")) {
        flags.shiftX -= 1;
    }
    if (Contains(name, "*right")) {
        flags.shiftX += 1;
    }
    flags.glow = Contains(name, "*glow");
    if (Contains(name, "&")) {
        std::size_t start = 0;
        bool firstPart = true;
        // The <= admits a name ending in "&": start then equals the size, the last part is empty
        // and the loop ends.
        while (start <= name.size()) {
            const std::size_t end = name.find('&', start);
            const std::string_view part =
                name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            std::int32_t id = 0;
            // The first part stands before any "&" and is never a path. "A&7&9" splits into "A",
            // "7" and "9" and yields 7 and 9.
            if (!firstPart && engine::NumberText::ParseInt(engine::Utf8::Trim(part), id)) {
                flags.walkerPaths.push_back(id);
            }
            firstPart = false;
            if (end == std::string_view::npos) {
                break;
            }
            start = end + 1;
        }
    }
    flags.shadowAlpha = Contains(name, "wshadow");
    // "xs:" and "xf:" do not contain "x:", so the scale and forced-position flags are not mistaken
    // for a displacement.
    flags.xDisplacement = IntAfter(name, "x:");
    flags.yDisplacement = IntAfter(name, "y:");
    flags.zOrder = IntAfter(name, "z:");
    flags.xScale = RealAfter(name, "xs:", true);
    flags.yScale = RealAfter(name, "ys:", true);
    // Without the point, "xf:12.5" is read as 12, because collecting stops at the ".".
    flags.forcedX = RealAfter(name, "xf:", false);
    flags.forcedY = RealAfter(name, "yf:", false);
    flags.tamerData = ParseTamer(name);
    flags.healer = Contains(name, "*healer");
    return flags;
}
