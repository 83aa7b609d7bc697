/*
 * Draws a wild entry in two stages, a rareness group by weight and then a member evenly, so adding
 * entries to a rareness leaves that group's chance unchanged.
 */
#include "legacy/field/EncounterRoll.h"

#include "engine/random/Random.h"
#include "services/util/WeightedRandomPick.h"

#include <algorithm>

// Rareness 1 weighs 6 and 5 weighs 2; from 6 up the weight stays at 1, so no group drops out.
int EncounterRoll::WeightOf(int rarity) {
    return std::max(7 - rarity, 1);
}

// The result points into mobs, so it must not outlive that vector.
const EncounterEntry* EncounterRoll::Pick(const std::vector<EncounterEntry>& mobs) {
    if (mobs.empty()) {
        return nullptr;
    }
    // Groups in the order their rareness first appears.
    std::vector<int> rarities;
    // groups[i] holds the entries of rarities[i], and weights keeps the same order, so the drawn
    // index fits here.
    std::vector<std::vector<const EncounterEntry*>> groups;
    for (const EncounterEntry& entry : mobs) {
        const auto at = std::find(rarities.begin(), rarities.end(), entry.rarity);
        if (at == rarities.end()) {
            rarities.push_back(entry.rarity);
            groups.push_back({&entry});
        } else {
            groups[static_cast<std::size_t>(at - rarities.begin())].push_back(&entry);
        }
    }
    std::vector<std::int32_t> weights;
    for (int rarity : rarities) {
        weights.push_back(WeightOf(rarity));
    }
    const auto& group = groups[static_cast<std::size_t>(WeightedRandomPick(weights).Get())];
    return group[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(group.size())))];
}

std::optional<int> EncounterRoll::Level(const EncounterEntry& entry) {
    if (entry.levels.empty()) {
        return std::nullopt;
    }
    return entry.levels[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(entry.levels.size())))];
}
