#include "effects/tables/MonsterShadows.h"

#include "effects/tables/MonsterDisplacementRows.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Species of the displacement table that have no shadow entry of their own.
constexpr std::array<std::string_view, 8> speciesWithoutShadow = {"DARINE", "HEXIA",  "KROWR", "LUHAVA",
                                                                  "OGOON",  "TIKALA", "TITAN", "ZIEGLER"};

// Two shadow keys are spelled apart from their species. Every stored size is the default one, so a lookup
// under either spelling answers the same.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> shadowKeySpellings = {{
    {"FLOATLE", "FOATLE"},
    {"OMNICRON", "OMNICROM"},
}};

std::string_view ShadowKey(std::string_view species) {
    for (const auto& [name, key] : shadowKeySpellings) {
        if (name == species) {
            return key;
        }
    }
    return species;
}

} // namespace

SpeciesRowTable<float>& MonsterShadows::Table() {
    static SpeciesRowTable<float> table(defaultSize);
    return table;
}

void MonsterShadows::Load() {
    auto& table = Table();
    table.Clear();
    for (const MonsterDisplacementRow& row : monsterDisplacementRows) {
        if (std::ranges::find(speciesWithoutShadow, row.species) == speciesWithoutShadow.end()) {
            table.Store(ShadowKey(row.species), defaultSize);
        }
    }
}

float MonsterShadows::Get(std::string_view name) {
    return *Table().Get(name);
}

void MonsterShadows::Write(std::string_view name, float value) {
    Table().Edit(name) = value;
}
