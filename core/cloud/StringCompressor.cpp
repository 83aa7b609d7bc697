/*
 * Packs a text into a string that can travel as plain characters, and unpacks it again with each
 * layer checked. The two directions mirror each other: count, gzip and Base64 on the way in, the
 * reverse on the way out, so a change to one needs the same change in the other.
 */
#include "core/cloud/StringCompressor.h"

#include "engine/codec/Base64.h"
#include "engine/codec/Gzip.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"

#include <cstdint>

namespace {

constexpr std::size_t kCountBytes = 4;

std::optional<std::string> Refuse(std::string_view why) {
    engine::Log::Warning(std::string("[StringCompressor] Refused a cloud payload: ") + std::string(why));
    return std::nullopt;
}

} // namespace

std::string StringCompressor::CompressString(std::string_view text) {
    const auto count = static_cast<std::uint32_t>(text.size());
    std::string raw;
    for (std::size_t i = 0; i < kCountBytes; ++i) {
        // Lowest byte first: a count of 300 is written as 2C 01 00 00.
        raw.push_back(static_cast<char>((count >> (8 * i)) & 0xFFu));
    }
    raw += engine::Gzip::Compress(text);
    return engine::Base64::Encode(raw);
}

std::optional<std::string> StringCompressor::DecompressString(std::string_view compressedText) {
    std::string raw;
    if (!engine::Base64::Decode(compressedText, raw)) {
        return Refuse("not Base64");
    }
    if (raw.size() < kCountBytes) {
        return Refuse("no byte count");
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < kCountBytes; ++i) {
        // The cast through unsigned char keeps a byte of 0x80 or more from being sign-extended
        // over the higher bytes.
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(raw[i])) << (8 * i);
    }
    const auto count = static_cast<std::int32_t>(bits);
    // Tested before inflating, because the count goes on to Decompress as its size.
    if (count < 0 || static_cast<std::size_t>(count) > kMaxTextBytes) {
        return Refuse("byte count " + std::to_string(count) + " out of range");
    }
    std::string bytes;
    const std::string_view stream = std::string_view(raw).substr(kCountBytes);
    if (!engine::Gzip::Decompress(stream, bytes, static_cast<std::size_t>(count)) ||
        bytes.size() != static_cast<std::size_t>(count)) {
        return Refuse("the gzip stream does not give the " + std::to_string(count) + " counted bytes");
    }
    return engine::Utf8::Sanitize(bytes);
}
