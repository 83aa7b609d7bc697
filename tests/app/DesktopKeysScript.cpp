/*
 * Prepares and checks a key-driven run of the game. Write puts a stored game in place and then
 * writes the timed input lines for the run; NoCursorIn afterwards looks through a screenshot for
 * the cursor's colour. The two share no state, so the caller has to pass them the same screenshot
 * path.
 */
#include "tests/app/DesktopKeysScript.h"

#include "engine/render/Texture.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace {

// The cursor picture's yellow.
constexpr std::uint32_t kCursorYellow = 0xFFD22EFF;

} // namespace

bool DesktopKeysScript::Write(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
                              const std::filesystem::path& confirmShot, const std::filesystem::path& backpackShot) {
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    // The one error check after this covers the folder too: if it could not be made, the copy
    // fails as well.
    std::filesystem::copy_file(std::filesystem::path(VELK_TEST_DATA_DIR) / "saves/meadow-below-tutorial-grass.json",
                               dataFolder / "zarnling-save-generic.dat",
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        return false;
    }
    std::ofstream out(file);
    // Each line starts with its time in seconds. The shot at 14.4 has to come before the Return at
    // 14.6, which answers the box it shows, and the last key at 24.0 falls on frame 1440 of the
    // 1600 in kFrames.
    out << "4.2 tap 667 200\n" // the first tap, after the opening
        << "5.6 tap 527 545\n" // LOAD
        << "9.5 key Tab\n"     // the menu device; its cursor lands on PROFILE at 1.3 s
        << "11.8 key Down\n"
        << "12.1 key Right\n"  // SAVE
        << "12.4 key Return\n" // the save box
        << "13.6 key Return\n" // save
        << "14.4 shot " << confirmShot.string() << "\n"
        << "14.6 key Return\n" // overwrite: yes
        << "18.0 key Escape\n" // the save box closes
        << "19.5 key Escape\n" // the device closes
        << "21.5 key I\n"      // the backpack
        << "23.5 shot " << backpackShot.string() << "\n"
        << "24.0 key Escape\n";
    return static_cast<bool>(out);
}

std::string DesktopKeysScript::NoCursorIn(const std::filesystem::path& shot, int x, int y, int width, int height) {
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto texture = engine::Texture::FromPng(bytes, engine::FilterMode::Point, shot.string());
    if (!texture) {
        return "no PNG at " + shot.string();
    }
    for (int row = y; row < y + height && row < texture->Height(); ++row) {
        for (int column = x; column < x + width && column < texture->Width(); ++column) {
            // One pixel of exactly this colour is enough; a blended edge pixel does not count.
            if (texture->PixelAt(column, row) == kCursorYellow) {
                return "";
            }
        }
    }
    return "no cursor in " + shot.filename().string();
}
