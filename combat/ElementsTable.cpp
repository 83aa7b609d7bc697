/*
 * Holds the element chart as a compile-time grid, checks its symmetry while compiling, and copies
 * it into a map keyed by name. Load must run before Get, or each lookup misses, logs a warning and
 * returns 1.
 */
#include "combat/ElementsTable.h"

#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"

#include <array>
#include <cstddef>

std::map<std::string, std::map<std::string, float>> ElementsTable::data;

namespace {

constexpr std::size_t elementCount = 7;
using Grid = std::array<std::array<float, elementCount>, elementCount>;

// The order ties names to grid rows and columns. NORMAL has to stay first, because IsBalanced
// tests row and column 0 as the neutral ones.
constexpr std::array<std::string_view, elementCount> elements = {"NORMAL",  "WIND",  "FIRE",    "WATER",
                                                                 "MINERAL", "PLANT", "ELECTRIC"};

// Row: the attacking skill's element; column: the defending species' element; both in the order above.
constexpr Grid multipliers = {{
    {1, 1, 1, 1, 1, 1, 1},
    {1, 1, 0.5f, 1, 1.5f, 1.5f, 0.5f},
    {1, 1.5f, 1, 0.5f, 0.5f, 1.5f, 1},
    {1, 1, 1.5f, 1, 1.5f, 0.5f, 0.5f},
    {1, 0.5f, 1.5f, 0.5f, 1, 1, 1.5f},
    {1, 0.5f, 0.5f, 1.5f, 1, 1, 1.5f},
    {1, 1.5f, 1, 1.5f, 0.5f, 0.5f, 1},
}};

// Every element is neutral against itself and against NORMAL, and an advantage of one element over another
// is always matched by the reverse disadvantage.
constexpr bool IsBalanced(const Grid& grid) {
    for (std::size_t a = 0; a < elementCount; ++a) {
        if (grid[a][a] != 1 || grid[a][0] != 1 || grid[0][a] != 1) {
            return false;
        }
        // FIRE against PLANT is 1.5, so PLANT against FIRE must be 0.5. Only these two values are
        // paired up.
        for (std::size_t d = 0; d < elementCount; ++d) {
            const float there = grid[a][d];
            const float back = grid[d][a];
            if ((there == 1.5f && back != 0.5f) || (there == 0.5f && back != 1.5f)) {
                return false;
            }
        }
    }
    return true;
}
// A lopsided edit of the grid stops the build here.
static_assert(IsBalanced(multipliers));

} // namespace

void ElementsTable::Load() {
    for (std::size_t a = 0; a < elementCount; ++a) {
        std::map<std::string, float> row;
        for (std::size_t d = 0; d < elementCount; ++d) {
            row[std::string(elements[d])] = multipliers[a][d];
        }
        data[std::string(elements[a])] = std::move(row);
    }
}

float ElementsTable::Get(std::string_view attacker, std::string_view defender) {
    // " fire " finds the FIRE row. An unknown attacker skips the column lookup and falls through
    // to the warning.
    const auto row = data.find(engine::Utf8::ToUpper(engine::Utf8::Trim(attacker)));
    if (row != data.end()) {
        const auto cell = row->second.find(engine::Utf8::ToUpper(engine::Utf8::Trim(defender)));
        if (cell != row->second.end()) {
            return cell->second;
        }
    }
    engine::Log::Warning("[ElementsTable] No multiplier for element \"" + std::string(attacker) + "\" against \"" +
                         std::string(defender) + "\"; neutral 1 used");
    return 1;
}
