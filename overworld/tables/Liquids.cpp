/*
 * Expands a constant list of map id runs into one table entry per id, which Get then looks up.
 * Load must run first: until then Get returns the empty text for every id.
 */
#include "overworld/tables/Liquids.h"

#include <array>
#include <string_view>

std::map<int, std::string> Liquids::data;

namespace {

// Runs of consecutive map ids that show the same liquid.
struct LiquidRun {
    std::string_view liquid;
    int firstMap;
    int lastMap;
};

// Both ends count, so the run from 5 to 9 becomes five entries. If two runs overlapped, the later
// one would win. The 40 must equal the number of rows: with fewer rows, the rest would be empty
// runs from 0 to 0 and enter map 0.
constexpr std::array<LiquidRun, 40> liquidRuns = {{
    {"Water01", 3, 3},     {"Water01", 5, 9},         {"Water01", 12, 12},       {"Water01", 112, 114},
    {"Water01", 116, 119}, {"Water01", 131, 137},     {"Water01", 141, 143},     {"Water01", 168, 168},
    {"Water01", 295, 295}, {"Water02", 68, 69},       {"Water02", 71, 71},       {"Water02", 73, 75},
    {"Water02", 79, 82},   {"Water02", 84, 84},       {"Water02", 402, 402},     {"Water02", 404, 408},
    {"Water03", 89, 99},   {"Water03", 102, 111},     {"Water03", 140, 140},     {"Water03", 230, 230},
    {"Water03", 335, 343}, {"Water04", 173, 173},     {"Water04", 178, 179},     {"Water04", 182, 182},
    {"Water04", 185, 185}, {"Water04", 187, 187},     {"Water04", 203, 205},     {"Water05", 292, 292},
    {"Water05", 357, 357}, {"NetherWater", 304, 306}, {"NetherWater", 310, 311}, {"Lava01", 30, 43},
    {"Lava01", 160, 163},  {"Lava01", 212, 213},      {"Lava01", 229, 229},      {"Lava01", 267, 267},
    {"Lava01", 325, 334},  {"Lava01", 365, 376},      {"Lava01", 387, 387},      {"Lava01", 395, 395},
}};

} // namespace

void Liquids::Load() {
    data.clear();
    for (const LiquidRun& run : liquidRuns) {
        for (int map = run.firstMap; map <= run.lastMap; ++map) {
            data[map] = std::string(run.liquid);
        }
    }
}

std::string Liquids::Get(int id) {
    // Unlike operator[], find adds no entry for an unknown id.
    const auto found = data.find(id);
    return found == data.end() ? std::string() : found->second;
}
