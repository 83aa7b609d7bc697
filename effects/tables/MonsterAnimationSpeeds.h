// How long each frame of a species' battle picture stays, per animation (idle, attack, hit), in seconds.
// Filled from built-in data at start-up.
#pragma once

#include "effects/tables/SpeciesRowTable.h"

#include <array>
#include <memory>
#include <string_view>

class MonsterAnimationSpeeds {
public:
    // Idle, attack and hit frame delays.
    using Row = std::array<float, 3>;

    static constexpr Row defaultRow = {0.045f, 0.045f, 0.55f};

    MonsterAnimationSpeeds() = delete;

    // Empties the table and stores the built-in rows; changes made by Write are lost.
    static void Load();
    // The stored row of the trimmed, upper-cased name, or a new default row for a name not in the table.
    static std::shared_ptr<const Row> Get(std::string_view name);
    // Sets column `index` (0 to 2) of the name's row, adding a default row first for a new name.
    static void Write(std::string_view name, int index, float value);

private:
    static SpeciesRowTable<Row>& Table();
};
