// The species records built from the species list text, with growth values and the catalogue order.
#pragma once

#include "content/species/SpeciesEntry.h"
#include "content/species/SpeciesGrowth.h"

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SpeciesTable {
public:
    // Adds the records of every line of the species list. Lines that break the format are skipped with a
    // log line; a blank line (such as after a final line break) is skipped silently.
    void AddLines(std::string_view text);
    // Sets the growth values of each row's species, found by its exact name.
    void ApplyGrowth(std::span<const SpeciesGrowth> rows);
    // Computes the growth values of the eight species derived from a base species.
    void ApplyDerivedSpecies();
    // Builds the catalogue: each first stage found, followed by its evolutions.
    void BuildCatalogue(std::span<const std::string_view> firstStages);

    // The record of the upper-cased name, or null.
    const SpeciesEntry* Get(std::string_view name) const;
    // The first stage of the line of the upper-cased name; empty when the name is unknown.
    std::string GetTier1Name(std::string_view monsterName) const;
    // The evolution tier (0, 1 or 2) the unit factory bases its evolution bonus on; 0 for an unknown name.
    int GetTierValue(std::string_view name) const;
    const std::vector<std::string>& MonsterList() const { return monsterList; }
    // Every record in the order it was added: line by line, within a line stage by stage.
    const std::deque<SpeciesEntry>& Entries() const { return entries; }

private:
    SpeciesEntry* Find(const std::string& name);

    std::deque<SpeciesEntry> entries;
    std::unordered_map<std::string, SpeciesEntry*> byName;
    std::vector<std::string> monsterList;
};
