// The pictures the art generator makes for tests, and their colours.
#pragma once

#include "engine/render/Texture.h"
#include "tests/support/FileBytes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::test {

// "block-red" (64 x 64, red with a 2-pixel black frame), "disc-green" (64 x 64), "peak-blue" (64 x 48),
// "sheet" (64 x 32, yellow left half, magenta right).
inline std::shared_ptr<Texture> TestPicture(const std::string& name, FilterMode filter = FilterMode::Point) {
    const std::string file = std::string(VELK_GENERATED_ASSETS_DIR) + "/Velk/PROJECT/resources/test/" + name + ".png";
    return Texture::FromPng(ReadFileBytes(file), filter, name);
}

// Pixel colours as 0xRRGGBBAA, the art generator's colours.
constexpr std::uint32_t kRed = 0xD03030FF;
constexpr std::uint32_t kGreen = 0x30B040FF;
constexpr std::uint32_t kBlue = 0x3050E0FF;
constexpr std::uint32_t kYellow = 0xF0D020FF;
constexpr std::uint32_t kMagenta = 0xC020C0FF;
constexpr std::uint32_t kBlack = 0x000000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

} // namespace engine::test
