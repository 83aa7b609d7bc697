// The hub's text encoders: nested Base64 of UTF-8 text, random capital letters and UTF-16 bytes.
#include "engine/codec/Base64.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "legacy/state/Core.h"

#include <cstdint>
#include <random>

namespace {

std::string EncodeTimes(std::string text, int times) {
    for (int i = 0; i < times; ++i) {
        text = engine::Base64::Encode(text);
    }
    return text;
}

std::optional<std::string> DecodeTimes(std::string text, int times) {
    for (int i = 0; i < times; ++i) {
        std::string decoded;
        if (!engine::Base64::Decode(text, decoded)) {
            engine::Log::Error("[Core] text is not Base64");
            return std::nullopt;
        }
        text = std::move(decoded);
    }
    // The bytes are read as UTF-8 text: invalid sequences become U+FFFD.
    return engine::Utf8::Sanitize(text);
}

} // namespace

std::string Core::Base64Encode(const std::string& plainText) {
    return EncodeTimes(plainText, 1);
}

std::string Core::Base64EncodeTwice(const std::string& plainText) {
    return EncodeTimes(plainText, 2);
}

std::string Core::Base64EncodeThrice(const std::string& plainText) {
    return EncodeTimes(plainText, 3);
}

std::optional<std::string> Core::Base64Decode(const std::string& base64EncodedData) {
    return DecodeTimes(base64EncodedData, 1);
}

std::optional<std::string> Core::Base64DecodeTwice(const std::string& base64EncodedData) {
    return DecodeTimes(base64EncodedData, 2);
}

std::optional<std::string> Core::Base64DecodeThrice(const std::string& base64EncodedData) {
    return DecodeTimes(base64EncodedData, 3);
}

namespace {

std::mt19937& HubRandom() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

} // namespace

std::string Core::RandomString(int size) {
    std::string text;
    for (int i = 0; i < size; ++i) {
        // The top of a 32-bit draw scaled to 26: every letter equally likely.
        const auto letter = (static_cast<std::uint64_t>(HubRandom()()) * 26u) >> 32;
        text += static_cast<char>('A' + static_cast<int>(letter));
    }
    return text;
}

void Core::SeedRandom(std::uint32_t seed) {
    HubRandom().seed(seed);
}

std::string Core::GetBytes(const std::string& str) {
    std::string bytes;
    for (char32_t c : engine::Utf8::Decode(str)) {
        // Code points beyond the basic plane take a surrogate pair of two code units.
        const auto unit = [&bytes](char32_t u) {
            bytes.push_back(static_cast<char>(u & 0xFF));
            bytes.push_back(static_cast<char>((u >> 8) & 0xFF));
        };
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return bytes;
}
