// Checks the fixed start of a PNG file before any decoder sees it: signature, IHDR chunk and a sane size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

class PngHeader {
public:
    // Larger sides are refused so that a damaged or hostile header cannot make us allocate gigabytes.
    static constexpr std::uint32_t kMaxSide = 8192;
    static constexpr std::uint64_t kMaxPixels = 8192ull * 4096ull;

    std::uint32_t width = 0;
    std::uint32_t height = 0;

    // The header when the bytes start like a valid PNG; otherwise none, with the reason in `error`.
    static std::optional<PngHeader> Read(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
};

} // namespace engine
