/*
 * Parses six-digit hex colour codes, one digit at a time, into an opaque Color.
 */
#include "engine/render/Color.h"

namespace engine {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

} // namespace

std::optional<Color> Color::FromHex(std::string_view rrggbb) {
    // The exact length makes every index below valid, and a leading "#" is refused.
    if (rrggbb.size() != 6) {
        return std::nullopt;
    }
    std::uint8_t channels[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const auto high = HexDigit(rrggbb[2 * i]);
        const auto low = HexDigit(rrggbb[2 * i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        // Two digits make one byte: "FF8000" gives 255, 8 * 16 + 0 = 128, and 0.
        channels[i] = static_cast<std::uint8_t>(*high * 16 + *low);
    }
    return FromBytes(channels[0], channels[1], channels[2]);
}

} // namespace engine
