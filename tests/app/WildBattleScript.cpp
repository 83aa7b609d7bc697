#include "tests/app/WildBattleScript.h"

#include "engine/render/Texture.h"

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

namespace {

struct Probe {
    int x, y;
    std::uint32_t rgba;
};

// Empty when every probe of the screenshot has its colour.
std::string Mismatch(const std::filesystem::path& file, std::initializer_list<Probe> probes) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto texture = engine::Texture::FromPng(bytes, engine::FilterMode::Point, file.string());
    if (!texture || texture->Width() != 1334 || texture->Height() != 750) {
        return "no 1334 x 750 PNG at " + file.string();
    }
    std::ostringstream seen;
    for (const Probe& probe : probes) {
        const std::uint32_t shown = texture->PixelAt(probe.x, probe.y);
        if (shown != probe.rgba) {
            seen << std::hex << "0x" << shown << " at " << std::dec << probe.x << "," << probe.y << " ";
        }
    }
    return seen.str();
}

} // namespace

bool WildBattleScript::Write(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
                             const std::filesystem::path& battleShot, const std::filesystem::path& mapShot) {
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    std::filesystem::copy_file(std::filesystem::path(VELK_TEST_DATA_DIR) / "saves/meadow-below-tutorial-grass.json",
                               dataFolder / "save-data", std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        return false;
    }
    std::ofstream out(file);
    out << "4.2 tap 667 200\n" // the first tap, after the opening
        << "5.6 tap 527 545\n" // LOAD
        << "9.2 key W\n"       // up onto the grass at (7, 7): the transition zooms in, the battle opens
        << "16.2 shot " << battleShot.string() << "\n"
        << "16.5 tap 997 18\n"  // the developer's victory button
        << "21.0 tap 667 625\n" // NEXT under the victory log
        << "24.0 tap 667 650\n" // the guide's two lines that close the capture lesson
        << "26.0 tap 667 650\n"
        << "28.0 tap 667 650\n"
        << "30.0 shot " << mapShot.string() << "\n";
    return static_cast<bool>(out);
}

std::string WildBattleScript::NotBattle(const std::filesystem::path& shot) {
    return Mismatch(shot, {{667, 300, 0x78B8F0FF}, {934, 690, 0x3A5496FF}});
}

std::string WildBattleScript::NotMap(const std::filesystem::path& shot) {
    // The backpack button and the diamond counter of the top menu (the device button beside them is animated).
    return Mismatch(shot, {{360, 60, 0xB47A3CFF}, {1000, 30, 0x1F2A55FF}});
}
