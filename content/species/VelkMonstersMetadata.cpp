/*
 * Wraps one process-wide SpeciesTable, which Load fills from a text resource and the built-in
 * tables, and passes every read on to it. Before Load the reads find an empty table.
 */
#include "content/species/VelkMonstersMetadata.h"

#include "content/species/SpeciesCatalogue.h"
#include "content/species/SpeciesGrowthTable.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

bool VelkMonstersMetadata::loaded = false;

SpeciesTable& VelkMonstersMetadata::Table() {
    static SpeciesTable table;
    return table;
}

void VelkMonstersMetadata::Load() {
    if (loaded) {
        engine::Log::Warning("[VelkMonstersMetadata] The species table is already loaded; kept as it is");
        return;
    }
    // Set before the resource is read, so a missing list isn't tried again; the table then stays
    // empty and look-ups give null.
    loaded = true;
    const auto text = engine::Resources::Text(resourcePath);
    if (!text) {
        engine::Log::Error("[VelkMonstersMetadata] The species list " + std::string(resourcePath) + " is missing");
        return;
    }
    auto& table = Table();
    // The order matters: growth rows need the records, and the derived species need their bases'
    // growth already in place.
    table.AddLines(*text);
    table.ApplyGrowth(SpeciesGrowthTable::Rows());
    table.ApplyDerivedSpecies();
    table.BuildCatalogue(SpeciesCatalogue::FirstStages());
}

const VelkMonstersMetadata::Entry* VelkMonstersMetadata::Get(std::string_view name) {
    return Table().Get(name);
}

std::string VelkMonstersMetadata::GetTier1Name(std::string_view monsterName) {
    return Table().GetTier1Name(monsterName);
}

int VelkMonstersMetadata::GetTierValue(std::string_view name) {
    return Table().GetTierValue(name);
}

const std::vector<std::string>& VelkMonstersMetadata::GetMonsterList() {
    return Table().MonsterList();
}

const std::deque<VelkMonstersMetadata::Entry>& VelkMonstersMetadata::Data() {
    return Table().Entries();
}
