#include "tests/app/TitleScreenshot.h"

#include "engine/render/Texture.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {
// The title's buttons' face colour as 0xRRGGBBAA.
constexpr std::uint32_t kButtonFace = 0x3A5496FF;
// A point of the cloud button's face left of its caption, in canvas units from the screen's middle (the
// canvas is 1334 units wide at any window size).
constexpr float kProbeX = -640.0f;
constexpr float kProbeY = -320.0f;
} // namespace

TitleScreenshot TitleScreenshot::Read(const std::filesystem::path& file) {
    TitleScreenshot shot;
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto texture = engine::Texture::FromPng(bytes, engine::FilterMode::Point, file.string());
    if (!texture) {
        shot.problem = "no readable PNG at " + file.string();
        return shot;
    }
    shot.width = texture->Width();
    shot.height = texture->Height();
    const float scale = static_cast<float>(shot.width) / 1334.0f;
    const std::uint32_t button = texture->PixelAt(static_cast<int>(shot.width / 2.0f + kProbeX * scale),
                                                  static_cast<int>(shot.height / 2.0f - kProbeY * scale));
    const std::uint32_t sky = texture->PixelAt(shot.width / 2, 4);
    shot.showsTitle = button == kButtonFace && (sky & 0xFFFFFF00u) != 0;
    std::ostringstream seen;
    seen << std::hex << "button 0x" << button << ", sky 0x" << sky;
    shot.problem = shot.showsTitle ? "" : seen.str();
    return shot;
}
