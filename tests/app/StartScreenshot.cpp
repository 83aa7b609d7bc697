/*
 * Judges the picture by two pixels, the centre and one near a corner, which must both match their
 * colour exactly.
 */
#include "tests/app/StartScreenshot.h"

#include "engine/render/Texture.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {
// The start scene's colours as 0xRRGGBBAA: the camera's background and the generated red block.
constexpr std::uint32_t kBackground = 0x283852FF;
constexpr std::uint32_t kRed = 0xD03030FF;
} // namespace

StartScreenshot StartScreenshot::Read(const std::filesystem::path& file) {
    StartScreenshot shot;
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto texture = engine::Texture::FromPng(bytes, engine::FilterMode::Point, file.string());
    // On this return width and height stay 0 and showsStartScene stays false.
    if (!texture) {
        shot.problem = "no readable PNG at " + file.string();
        return shot;
    }
    shot.width = texture->Width();
    shot.height = texture->Height();
    const std::uint32_t centre = texture->PixelAt(shot.width / 2, shot.height / 2);
    // Four pixels in from both edges, so the picture needs to be at least 5 by 5 for this point to
    // lie inside it.
    const std::uint32_t corner = texture->PixelAt(4, 4);
    shot.showsStartScene = centre == kRed && corner == kBackground;
    std::ostringstream seen;
    // Hex output drops leading zeros, so opaque black reads 0xff.
    seen << std::hex << "centre 0x" << centre << ", corner 0x" << corner;
    shot.problem = shot.showsStartScene ? "" : seen.str();
    return shot;
}
