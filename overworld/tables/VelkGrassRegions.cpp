/*
 * Turns the regions text into nested maps, from map id to region id to rareness category to a list
 * of encounters, and serves lookups and random draws from them. Load fills a local table line by
 * line, taking the category from the species data, and moves it into the static data at the end.
 * The pointers that Get and GetRandomEncounter return lead into that table and last until the next
 * successful Load.
 */
#include "overworld/tables/VelkGrassRegions.h"

#include "content/species/VelkMonstersMetadata.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/TextSplit.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "overworld/field/WildEncounterRules.h"

#include <cstdint>

std::map<int, VelkGrassRegions::MapRegions> VelkGrassRegions::data;

namespace {

// The least a line must have: map id, region id, monster, lowest and highest level. Fields after
// the fifth are ignored.
constexpr int fieldCount = 5;

bool isBlank(std::string_view line) {
    return engine::Utf8::Trim(line).empty();
}

// The netherworld maps give their wild monsters one rebirth.
bool isRebirthMap(int mapID) {
    return mapID >= 301 && mapID <= 398;
}

// Entries of maps above 300 are also listed in regions 2, 3 and 4 of their map.
bool fillsExtraRegions(int mapID) {
    // The test has no upper end, unlike the rebirth range: map 399 fills the extra regions but
    // gives no rebirth.
    return mapID > 300;
}

std::string lineError(int lineNumber, std::string_view problem) {
    return "[VelkGrassRegions] " + std::string(VelkGrassRegions::resourcePath) + " line " + std::to_string(lineNumber) +
           ": " + std::string(problem);
}

} // namespace

VelkGrassRegions::Region::Region() {
    for (int category = 1; category <= categoryCount; ++category) {
        // Indexing a missing key inserts an empty list, which lets GetRandomEncounter use at()
        // without a throw for categories 1 to 5.
        categories[category];
    }
}

const VelkGrassRegions::Region::Encounter* VelkGrassRegions::Region::GetRandomEncounter() const {
    // Six draws; only the last is the roll (the first five advance the shared generator as the game does).
    int roll = 0;
    for (int draw = 0; draw < 6; ++draw) {
        // Range has to leave out its upper bound for the index drawn below to stay inside the
        // list, so this roll is 1 to 100.
        roll = engine::Random::Range(1, 101);
    }
    const int category = WildEncounterRules::CategoryForRoll(roll, WildEncounterRules::Worn("CHARM"));
    const std::vector<Encounter>& list = categories.at(category);
    // An empty list must leave before the index draw, as it has no valid index. This path makes
    // six draws here, a successful one seven.
    if (list.empty()) {
        engine::Log::Info("Category " + std::to_string(category) + " has no encounters.");
        return nullptr;
    }
    // Picks by position, so a species entered twice in a list of four holds two of its four
    // places.
    return &list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

VelkGrassRegions::MapRegions VelkGrassRegions::NewMapRegions() {
    MapRegions regions;
    for (int region = 1; region <= regionCount; ++region) {
        regions[region];
    }
    return regions;
}

const VelkGrassRegions::Region* VelkGrassRegions::Get(int mapID, int regionID) {
    const auto map = data.find(mapID);
    if (map == data.end()) {
        return nullptr;
    }
    const auto region = map->second.find(regionID);
    return region == map->second.end() ? nullptr : &region->second;
}

std::optional<std::string> VelkGrassRegions::Load() {
    const auto text = engine::Resources::Text(resourcePath);
    if (!text) {
        return "[VelkGrassRegions] The encounter regions resource " + std::string(resourcePath) + " is missing";
    }
    std::map<int, MapRegions> table;
    const std::vector<std::string_view> lines = engine::SplitText(*text, '\n');
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const int lineNumber = static_cast<int>(index) + 1;
        if (isBlank(lines[index])) {
            continue;
        }
        const std::vector<std::string_view> fields = engine::SplitText(lines[index], ',');
        // A bad line is skipped with a log line; the rest of the table loads.
        const auto skip = [lineNumber](std::string_view problem) {
            engine::Log::Warning(lineError(lineNumber, problem) + "; the line is skipped");
        };
        if (fields.size() < fieldCount) {
            skip("expected " + std::to_string(fieldCount) + " comma-separated fields, found " +
                 std::to_string(fields.size()));
            continue;
        }
        std::int32_t mapID = 0;
        std::int32_t regionID = 0;
        std::int32_t minLevel = 0;
        std::int32_t maxLevel = 0;
        if (!engine::NumberText::ParseInt(fields[0], mapID) || !engine::NumberText::ParseInt(fields[1], regionID) ||
            !engine::NumberText::ParseInt(fields[3], minLevel) || !engine::NumberText::ParseInt(fields[4], maxLevel)) {
            skip("the map id, region id and both levels must be integers");
            continue;
        }
        // Checked before the indexing below, which would otherwise add a ninth region to the map.
        if (regionID < 1 || regionID > regionCount) {
            skip("region id " + std::to_string(regionID) + " is not 1 to 8");
            continue;
        }
        const std::string monster = engine::Utf8::ToUpper(fields[2]);
        const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(monster);
        if (!species) {
            engine::Log::Warning("Couln't find " + monster);
            continue;
        }
        const int category = species->rareness;
        if (category < 1 || category > categoryCount) {
            skip(monster + " has rareness " + std::to_string(category) + ", which is no encounter category (1 to 5)");
            continue;
        }
        // Reached after the checks on the line, so a map whose lines were all skipped gets no
        // table and Get gives null for it.
        auto [mapTable, added] = table.try_emplace(mapID);
        if (added) {
            mapTable->second = NewMapRegions();
        }
        const Region::Encounter encounter{monster, minLevel, maxLevel, isRebirthMap(mapID) ? 1 : 0};
        mapTable->second[regionID].categories[category].push_back(encounter);
        // On map 350 a line for region 1 with a species of rareness 3 lands in category 3 of
        // regions 1, 2, 3 and 4.
        if (fillsExtraRegions(mapID)) {
            for (int extra = 2; extra <= 4; ++extra) {
                mapTable->second[extra].categories[category].push_back(encounter);
            }
        }
    }
    data = std::move(table);
    return std::nullopt;
}
