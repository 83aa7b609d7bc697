// Decodes PNG bytes straight into RGBA8 rows with libpng: palettes, grey levels and transparency chunks are
// expanded, 16-bit channels cut to 8 bits, interlaced pictures put together and no gamma applied, the same
// pixels SDL_image gives, but in one pass without intermediate surfaces.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class PngDecoder {
public:
    PngDecoder() = delete;

    // The pixels of a picture whose header (PngHeader) gave `width` x `height`, rows from the top; none,
    // with libpng's reason in `error`, when the data is damaged or the decoded size differs.
    static std::optional<std::vector<std::uint8_t>> DecodeRgba(std::span<const std::uint8_t> bytes, std::uint32_t width,
                                                               std::uint32_t height, std::string* error = nullptr);
};

} // namespace engine
