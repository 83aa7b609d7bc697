/*
 * Maps an animation folder to the frame numbers left out of it. For strips the folder's prefix,
 * then compares the rest with the effect names row by row until one matches. The answer is a view
 * into a table built on first use and kept until the program ends, so callers can hold it without
 * copying. An empty answer means that no frame is skipped.
 */
#include "services/frames/FrameSkipTable.h"

#include <string_view>
#include <vector>

namespace {

// One list of numbers serves each effect named in the row, such as a front and a back or several
// colours.
struct SkipRow {
    std::vector<std::string_view> effects;
    std::vector<int> skipped;
};

// These are frame numbers counted from 1, not list positions: with EMP_BACK's 1 to 10 skipped, the
// first frame loaded is 11.
const std::vector<SkipRow>& Rows() {
    static const std::vector<SkipRow> rows = {
        {{"HEAL", "HEAL_BLUE", "HEAL_YELLOW"}, {4, 10, 16, 22, 27, 34, 40, 47, 49}},
        {{"ARCANE_BLAST"}, {6, 10, 14, 16, 20, 21, 22, 30, 33, 34}},
        {{"BUFF_V2_BLUE", "BUFF_V2_PURPLE", "BUFF_V2_RED", "BUFF_V2_WHITE"},
         {4, 8, 10, 14, 17, 21, 23, 27, 31, 34, 40, 44, 49, 56, 57, 58}},
        {{"ENERGY_BLAST"}, {5, 12, 13}},
        {{"FLAME_COLUMN"}, {8, 10, 13, 17}},
        {{"EXPLOSION"}, {9, 14, 17, 20, 22, 23}},
        {{"SPLASH"}, {1, 5, 13, 15}},
        {{"WAVE"}, {1, 2, 3, 4, 9, 12, 15, 18, 21, 25}},
        {{"HYDRO_SPHERE"}, {3, 5, 11, 17, 22, 27, 32, 35, 38, 39, 41, 42, 44, 45, 47}},
        {{"DISRUPTION_RAY_2"}, {1, 2, 3, 4, 5, 11, 15, 19, 21, 31, 34, 36, 39}},
        {{"WIND_PELLET"}, {6, 7, 11, 17, 20, 23}},
        {{"HOWLING_WIND"}, {1, 2, 7, 11, 14, 18}},
        {{"SWIFT_CURRENT"}, {1, 7, 10, 14, 19, 20, 22, 23, 26}},
        {{"HEAVY_MONSOON"}, {7, 13, 19}},
        {{"THUNDER", "THUNDER_BLUE"}, {2, 4, 11, 24}},
        {{"SCRATCH"}, {10, 11}},
        {{"BLOOMING_SPORES", "MYSTIC_AROMA"}, {1, 2, 8, 12, 18}},
        {{"GRASPING_ROOT_1", "GRASPING_ROOT_2"}, {1, 2, 5, 8, 13, 24, 25, 27}},
        {{"FLAME_BREATH"}, {1, 9, 12, 21, 24}},
        {{"VINE_ATTACK"}, {1, 9, 14, 19, 23, 27, 28, 30}},
        {{"SHORT_CIRCUIT"}, {2, 11, 16, 22, 27}},
        {{"SANDSTORM"}, {1, 2, 3, 6, 12, 15, 22, 23, 24}},
        {{"SCREECH"}, {2, 7, 11, 14, 18, 24, 26, 28, 30, 31}},
        {{"BIND_BACK", "BIND_FRONT"}, {5, 12, 15}},
        {{"BARRIER_BLUE", "BARRIER_RED"}, {5, 9, 14}},
        {{"HEALING_WATER"}, {5, 7, 15, 20, 22, 24, 26, 27}},
        {{"HYDRO_V2"}, {3, 7, 12, 17, 22, 33, 36, 38, 41, 43, 45, 46}},
        {{"VINE_SHIELD"}, {1, 10, 13, 17, 22, 23, 26, 31, 37}},
        {{"DISRUPTION_RAY_1"}, {1, 4, 8, 11, 14, 19, 21, 25, 29}},
        {{"SOLAR_FLARE"}, {1, 4, 7, 10, 13, 19, 24, 29, 35, 39, 44, 50, 53, 56, 58, 59}},
        {{"THORN_PIT_FRONT"}, {8, 10, 14, 17, 21, 25, 30, 33}},
        {{"THORN_PIT_BACK"}, {1, 3, 8, 12, 14, 17, 21, 23, 25}},
        {{"EMP_BACK"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 17, 20, 24, 25, 30, 31, 32, 36, 37, 38, 39}},
        {{"EMP_FRONT"}, {17, 22, 26, 30, 35}},
    };
    return rows;
}

} // namespace

std::span<const int> FrameSkipTable::For(const std::string& folder, bool desktopEdition) {
    std::string_view effect;
    // The two prefixes cannot both match, as the character after ANIMATIONS is a slash in one and
    // a hyphen in the other; 11 and 14 are their lengths with the closing slash.
    if (folder.starts_with("ANIMATIONS/")) {
        effect = std::string_view(folder).substr(11);
    } else if (desktopEdition && folder.starts_with("ANIMATIONS-HD/")) {
        effect = std::string_view(folder).substr(14);
    } else {
        return {};
    }
    for (const SkipRow& row : Rows()) {
        for (std::string_view name : row.effects) {
            // Whole names are compared, so HEALING_WATER does not take HEAL's row.
            if (name == effect) {
                return row.skipped;
            }
        }
    }
    return {};
}
