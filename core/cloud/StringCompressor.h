// The cloud payload of a save text: Base64 of the text's UTF-8 byte count (4 bytes, 32-bit signed,
// little-endian) followed by the gzip stream of those bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class StringCompressor {
public:
    StringCompressor() = delete;

    // A payload whose count is above this is refused unread: no save comes near it, and it bounds what a
    // downloaded payload can make us allocate.
    static constexpr std::size_t kMaxTextBytes = 8 * 1024 * 1024;

    static std::string CompressString(std::string_view text);
    // The text of a payload, its invalid UTF-8 read as U+FFFD; none (logged) when the payload is not
    // Base64, has no count, counts below 0 or above kMaxTextBytes, or its gzip stream is damaged or does
    // not inflate to exactly the counted bytes.
    static std::optional<std::string> DecompressString(std::string_view compressedText);
};
