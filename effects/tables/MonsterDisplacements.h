// Where each species' battle picture sits: player-side and enemy-side offsets, the reference width of the
// player-side picture and the shadow size, per species name. Filled from built-in data at start-up.
#pragma once

#include "effects/tables/MonsterDisplacementRows.h"
#include "effects/tables/SpeciesRowTable.h"

#include <memory>
#include <string_view>

class MonsterDisplacements {
public:
    using Row = decltype(MonsterDisplacementRow::values);

    MonsterDisplacements() = delete;

    // Empties the table and stores the built-in row of every species; changes made by Write are lost.
    static void Load();
    // The stored row of the trimmed, upper-cased name, or a new all-zero row for a name not in the table.
    static std::shared_ptr<const Row> Get(std::string_view name);
    // Sets column `index` (0 to 5) of the name's row, adding an all-zero row first for a new name.
    static void Write(std::string_view name, int index, std::int32_t value);

private:
    static SpeciesRowTable<Row>& Table();
};
