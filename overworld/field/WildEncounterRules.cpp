/*
 * Turns rolls, encounter data and remote settings into the category, level and species choices of
 * a wild encounter. The functions keep no state between calls, so the map can ask for each answer
 * separately. Remote values come from Update2023, and worn items are looked up in Inventory.
 */
#include "overworld/field/WildEncounterRules.h"

#include "core/config/Update2023.h"
#include "core/model/Inventory.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <array>

namespace {

// Cumulative limits: of the rolls 1 to 100, the categories take 65, 25, 7, 2 and 1, or with the
// charm 25, 25, 25, 15 and 10.
constexpr std::array<int, 5> kLimits{65, 90, 97, 99, 100};
constexpr std::array<int, 5> kCharmLimits{25, 50, 75, 90, 100};

} // namespace

int WildEncounterRules::CategoryForRoll(int roll, bool charmWorn) {
    const std::array<int, 5>& limits = charmWorn ? kCharmLimits : kLimits;
    for (int category = 1; category <= 5; ++category) {
        // A roll of 92 passes 65 and 90 and stops at 97, category 3; with the charm it stops at
        // 100, category 5.
        if (limits[static_cast<std::size_t>(category - 1)] >= roll) {
            return category;
        }
    }
    return 5;
}

std::optional<int> WildEncounterRules::WildLevel(const VelkGrassRegions::Region::Encounter& encounter, int mapID,
                                                 int expansionDifficulty) {
    int low = encounter.minLevel;
    int high = encounter.maxLevel;
    if (low < 1 || low > 99 || high < 1 || high > 99 || low > high) {
        return std::nullopt;
    }
    if (mapID >= 329 && mapID <= 414) {
        low += expansionDifficulty;
        high += expansionDifficulty;
    }
    // Maps 329 to 414 get both shifts: a range of 40 to 45 with difficulty 10 and offset -5
    // becomes 45 to 50.
    if (mapID >= 301 && mapID <= 414) {
        const int offset = Update2023::GetInt("system-grass-offset", 0);
        low = std::clamp(low + offset, 1, 99);
        high = std::clamp(high + offset, 1, 99);
    }
    int level = engine::Random::Range(low, high + 1);
    const std::string key = "map-offset-" + std::to_string(mapID);
    if (Update2023::HasKey(key)) {
        level = std::clamp(level + Update2023::GetInt(key, 0), 1, 99);
    }
    return std::clamp(level, 1, 99);
}

std::vector<std::string> WildEncounterRules::RadarCandidates(bool allCaptured) {
    std::vector<std::string> names{"FONA", "DUZIV", "LUXA", "GRUNDA", "METTA", "VENTRA"};
    if (allCaptured) {
        // The repeated names give each of these two species 2 of the 10 entries.
        names.insert(names.end(), {"NARA", "NARA", "OMNICRON", "OMNICRON"});
    }
    return names;
}

const std::vector<std::string>& WildEncounterRules::RadarCaptureTest(bool dungeon) {
    static const std::vector<std::string> grass{"FONA", "DUZIV", "LUXA", "GRUNDA", "METTA", "VENTRA"};
    static const std::vector<std::string> cave{"FONA", "DUZIV", "LUXA", "GRUNDA", "METTA"};
    return dungeon ? cave : grass;
}

bool WildEncounterRules::Worn(const char* itemID) {
    const InventoryEntry* item = Inventory::Get(itemID);
    return item && item->amount() >= 1 && item->equipped();
}
