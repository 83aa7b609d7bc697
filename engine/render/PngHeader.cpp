/*
 * Checks the fixed 33-byte start of a PNG without decoding any picture data: signature, IHDR
 * length and type, checksum, then the fields themselves. The first failed test ends the read
 * through Fail, which gives no header and stores a reason if the caller asked for one.
 */
#include "engine/render/PngHeader.h"

#include <array>
#include <cstring>
#include <zlib.h>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4; // signature, length, type, IHDR data, CRC

std::uint32_t BigEndian(const std::uint8_t* p) {
    // Each byte is widened before its shift, as a plain byte would promote to signed int and 0x80
    // << 24 does not fit there.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Bit depths the format allows for each colour type.
bool ValidDepth(std::uint8_t colorType, std::uint8_t depth) {
    switch (colorType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

std::optional<PngHeader> Fail(std::string* error, const char* reason) {
    if (error) {
        *error = reason;
    }
    return std::nullopt;
}

} // namespace

std::optional<PngHeader> PngHeader::Read(std::span<const std::uint8_t> bytes, std::string* error) {
    // Every later read stays within these bytes, so no further length test is needed.
    if (bytes.size() < kHeaderEnd) {
        return Fail(error, "shorter than a PNG header");
    }
    if (std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0) {
        return Fail(error, "no PNG signature");
    }
    const std::uint8_t* chunk = bytes.data() + 8;
    if (BigEndian(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) {
        return Fail(error, "first chunk is not a 13-byte IHDR");
    }
    const std::uint8_t* data = chunk + 8;
    // A PNG checksum covers the chunk's type and data but not its length field, hence 4 + 13 bytes
    // from the type onward.
    const auto crc = static_cast<std::uint32_t>(crc32(crc32(0L, nullptr, 0), chunk + 4, 4 + 13));
    if (crc != BigEndian(data + 13)) {
        return Fail(error, "IHDR checksum mismatch");
    }
    PngHeader header;
    header.width = BigEndian(data);
    header.height = BigEndian(data + 4);
    // The product is taken in 64 bits because 65536 x 65536 would wrap to 0 in 32.
    if (header.width == 0 || header.height == 0 || header.width > kMaxSide || header.height > kMaxSide ||
        std::uint64_t{header.width} * header.height > kMaxPixels) {
        return Fail(error, "picture size out of range");
    }
    const std::uint8_t depth = data[8];
    const std::uint8_t colorType = data[9];
    // Compression and filter must be method 0; interlace may be 0 (none) or 1 (Adam7).
    if (!ValidDepth(colorType, depth) || data[10] != 0 || data[11] != 0 || data[12] > 1) {
        return Fail(error, "unsupported colour type, depth, compression, filter or interlace");
    }
    return header;
}

} // namespace engine
