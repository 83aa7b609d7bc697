// The shadow size of each species' picture in the older battle screen, which its shadow slider edits.
// Filled from built-in data at start-up.
#pragma once

#include "effects/tables/SpeciesRowTable.h"

#include <string_view>

class MonsterShadows {
public:
    static constexpr float defaultSize = 0.5f;

    MonsterShadows() = delete;

    // Empties the table and stores the built-in size of every species; changes made by Write are lost.
    static void Load();
    // The stored size of the trimmed, upper-cased name, or the default size for a name not in the table.
    static float Get(std::string_view name);
    // Replaces the name's size, or adds it for a new name.
    static void Write(std::string_view name, float value);

private:
    static SpeciesRowTable<float>& Table();
};
