/*
 * Rebuilds each desktop picture folder from the phone folder it is paired with. Write goes through
 * the pairs, skips those whose phone folder does not exist, and lets Twin mirror the rest. It
 * works from what is on disk, so the phone pictures must be generated first.
 */
#include "tools/artgen/HdTwins.h"

#include <array>
#include <utility>

namespace artgen::HdTwins {

namespace {

namespace fs = std::filesystem;

// Phone folder and its desktop twin, under the generated content root.
constexpr std::array<std::pair<const char*, const char*>, 6> kTwins{{
    {"FRAMEANIMATIONS/ANIMATIONS", "FRAMEANIMATIONS/ANIMATIONS-hd"},
    {"Monsters", "Monsters-hd"},
    {"Velk/PROJECT/resources/backgrounds", "Velk/PROJECT/resources/backgrounds-hd"},
    {"Velk/PROJECT/resources/database-frames", "Velk/PROJECT/resources/database-frames-hd"},
    {"Velk/PROJECT/resources/gfx/ZARNTRAP_SILVER", "Velk/PROJECT/resources/gfx/ZARNTRAP_SILVER-hd"},
    {"Velk/PROJECT/resources/gfx/ZARNTRAP_GOLD", "Velk/PROJECT/resources/gfx/ZARNTRAP_GOLD-hd"},
}};

void Twin(const fs::path& from, const fs::path& to) {
    // Clearing first drops pictures the phone folder no longer has, and a hard link cannot be made
    // over an existing file.
    fs::remove_all(to);
    for (auto entry = fs::recursive_directory_iterator(from); entry != fs::recursive_directory_iterator(); ++entry) {
        const fs::path relative = fs::relative(entry->path(), from);
        const fs::path target = to / relative;
        if (entry->is_directory()) {
            fs::create_directories(target);
            continue;
        }
        fs::create_directories(target.parent_path());
        // The error code keeps a refused link from throwing, so the copy can take over. Linked
        // files share their data: writing into one in place changes both.
        std::error_code linkError;
        fs::create_hard_link(entry->path(), target, linkError);
        if (linkError) {
            fs::copy_file(entry->path(), target, fs::copy_options::overwrite_existing);
        }
    }
}

} // namespace

void Write(const fs::path& root) {
    for (const auto& [phone, desktop] : kTwins) {
        if (fs::is_directory(root / phone)) {
            Twin(root / phone, root / desktop);
        }
    }
}

} // namespace artgen::HdTwins
