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

// Copies the stored game `fixture` into `dataFolder` as `storeName`; false when that fails.
bool StoreGame(const std::filesystem::path& dataFolder, const char* fixture, const char* storeName) {
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    std::filesystem::copy_file(std::filesystem::path(VELK_TEST_DATA_DIR) / "saves" / fixture, dataFolder / storeName,
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

} // namespace

bool WildBattleScript::Write(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
                             const std::filesystem::path& battleShot, const std::filesystem::path& mapShot) {
    if (!StoreGame(dataFolder, "meadow-below-tutorial-grass.json", "save-data")) {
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

bool WildBattleScript::WriteWithKeys(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
                                     const std::filesystem::path& battleShot, const std::filesystem::path& victoryShot,
                                     const std::filesystem::path& mapShot) {
    if (!StoreGame(dataFolder, "meadow-after-capture-lesson.json", "zarnling-save-generic.dat")) {
        return false;
    }
    std::ofstream out(file);
    out << "4.2 tap 667 200\n" // the first tap, after the opening
        << "5.6 tap 527 545\n" // LOAD
        << "9.2 key A\n"       // two steps left, onto the grass at (5, 6) that shakes with seed 7
        << "9.8 key A\n"
        << "17.0 shot " << battleShot.string() << "\n"
        << "17.5 key Return\n" // the cursor waits on the first skill: the blow ends the battle
        << "22.0 shot " << victoryShot.string() << "\n"
        << "22.5 key Return\n" // NEXT under the victory log
        << "29.0 shot " << mapShot.string() << "\n";
    return static_cast<bool>(out);
}

std::string WildBattleScript::NotBattle(const std::filesystem::path& shot) {
    return Mismatch(shot, {{667, 300, 0x78B8F0FF}, {934, 690, 0x3A5496FF}});
}

std::string WildBattleScript::NotMap(const std::filesystem::path& shot) {
    // The backpack button's bag and the diamond counter of the top menu (the device button beside them is
    // animated).
    return Mismatch(shot, {{330, 80, 0xC0762EFF}, {1000, 30, 0x1F2A55FF}});
}

std::string WildBattleScript::NotVictory(const std::filesystem::path& shot) {
    // The yellow of the VICTORY! title and the green NEXT button under the log.
    return Mismatch(shot, {{600, 84, 0xFFC000FF}, {667, 720, 0x2E844EFF}});
}

std::string WildBattleScript::NotDesktopMap(const std::filesystem::path& shot) {
    // The desktop top menu: the backpack's brown and the white box of its I key.
    return Mismatch(shot, {{285, 30, 0x9A5620FF}, {420, 70, 0xE8E8E8FF}});
}
