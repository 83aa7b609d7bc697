/*
 * Expands a compact list of map-id ranges into a per-map table and looks up a map's background
 * there. The ranges are checked while compiling, so an overlap or a changed total stops the build.
 * Load has to run before Get: until then the shared table is empty and every id gives the
 * fallback.
 */
#include "battle/tables/BattleBackgrounds.h"

#include <array>
#include <string_view>

std::map<int, std::string> BattleBackgrounds::data;

namespace {

constexpr std::string_view fallbackBackground = "abstract";

// Runs of consecutive map ids that show the same background.
struct BackgroundRun {
    std::string_view background;
    // Both ends are inclusive, so a single map has equal ends.
    int firstMap;
    int lastMap;
};

// Change the size together with the rows: a row removed without lowering it leaves a filler run
// from 0 to 0, which counts as one map.
constexpr std::array<BackgroundRun, 71> backgroundRuns = {{
    {"abstract", 1, 2},
    {"abstract", 11, 11},
    {"abstract", 44, 45},
    {"abstract", 77, 78},
    {"abstract", 85, 86},
    {"abstract", 88, 88},
    {"abstract", 101, 101},
    {"abstract", 115, 119},
    {"abstract", 128, 130},
    {"abstract", 138, 139},
    {"abstract", 141, 142},
    {"abstract", 195, 196},
    {"abstract", 213, 213},
    {"abstract", 215, 215},
    {"abstract", 217, 217},
    {"abstract", 220, 220},
    {"abstract", 233, 233},
    {"abstract", 235, 253},
    {"route-1", 3, 10},
    {"route-1", 12, 12},
    {"route-1", 112, 114},
    {"route-1", 131, 137},
    {"cave", 13, 17},
    {"cave", 52, 54},
    {"cave", 200, 202},
    {"cave", 312, 316},
    {"route-2", 18, 22},
    {"route-2", 24, 29},
    {"route-2", 232, 232},
    {"route-2", 355, 364},
    {"route-2-B", 23, 23},
    {"route-3", 30, 43},
    {"route-3", 87, 87},
    {"route-3", 229, 229},
    {"route-3", 365, 367},
    {"route-3", 372, 376},
    {"route-4", 46, 51},
    {"route-4", 55, 61},
    {"route-4", 231, 231},
    {"route-4", 317, 323},
    {"route-4", 377, 386},
    {"tree", 62, 67},
    {"route-5", 68, 72},
    {"route-5", 74, 76},
    {"route-5", 79, 84},
    {"route-6", 89, 100},
    {"route-6", 102, 111},
    {"route-6", 230, 230},
    {"route-6", 335, 343},
    {"sewers", 120, 127},
    {"route-8", 140, 140},
    {"route-8", 143, 150},
    {"route-8", 166, 169},
    {"route-8", 344, 354},
    {"ruins", 151, 165},
    {"ruins", 368, 371},
    {"route-9", 170, 190},
    {"route-9", 197, 199},
    {"route-9", 203, 209},
    {"laboratory", 191, 194},
    {"tower", 210, 212},
    {"tower", 214, 214},
    {"tower", 216, 216},
    {"tower", 218, 219},
    {"tower", 221, 226},
    {"final", 227, 228},
    {"final", 234, 234},
    {"netherworld", 301, 311},
    {"netherworld", 324, 328},
    {"route-corrupted", 402, 406},
    {"route-corrupted", 411, 411},
}};

// The runs never overlap and cover 338 maps in all.
constexpr bool CoversEachMapOnce() {
    int total = 0;
    for (const BackgroundRun& run : backgroundRuns) {
        total += run.lastMap - run.firstMap + 1;
        for (const BackgroundRun& other : backgroundRuns) {
            // Two inclusive ranges share a map when each starts no later than the other ends: 3-10
            // and 10-12 would meet at 10. Comparing addresses skips only the run itself, so a
            // duplicated row is still caught.
            if (&run != &other && run.firstMap <= other.lastMap && other.firstMap <= run.lastMap) {
                return false;
            }
        }
    }
    // Catches a shortened run, which the overlap test cannot see; adding or removing maps means
    // updating this number.
    return total == 338;
}
static_assert(CoversEachMapOnce());

} // namespace

void BattleBackgrounds::Load() {
    data.clear();
    for (const BackgroundRun& run : backgroundRuns) {
        for (int map = run.firstMap; map <= run.lastMap; ++map) {
            data[map] = std::string(run.background);
        }
    }
}

std::string BattleBackgrounds::Get(int id) {
    const auto found = data.find(id);
    // Uses find, so unknown ids add no entries. Map 73, between two route-5 runs, is in no row and
    // gives "abstract".
    return found == data.end() ? std::string(fallbackBackground) : found->second;
}
