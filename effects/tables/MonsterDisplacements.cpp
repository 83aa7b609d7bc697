/*
 * Keeps one function-local table that Load refills from the built-in rows and that Get and Write
 * share. Values written before Load are dropped by its Clear, so Load has to come first.
 */
#include "effects/tables/MonsterDisplacements.h"

SpeciesRowTable<MonsterDisplacements::Row>& MonsterDisplacements::Table() {
    static SpeciesRowTable<Row> table(Row{});
    return table;
}

void MonsterDisplacements::Load() {
    auto& table = Table();
    table.Clear();
    for (const MonsterDisplacementRow& row : monsterDisplacementRows) {
        table.Store(row.species, row.values);
    }
}

std::shared_ptr<const MonsterDisplacements::Row> MonsterDisplacements::Get(std::string_view name) {
    return Table().Get(name);
}

void MonsterDisplacements::Write(std::string_view name, int index, std::int32_t value) {
    Table().SetColumn("MonsterDisplacements", name, index, value);
}
