// The rules of a wild encounter, apart from the map: the rareness category of a roll, the wild level
// with its expansion and remote offsets, and the candidates of the legendary radar.
#pragma once

#include "overworld/tables/VelkGrassRegions.h"

#include <optional>
#include <string>
#include <vector>

class WildEncounterRules {
public:
    WildEncounterRules() = delete;

    // The first category 1..5 whose limit is at least `roll` (1..100); the charm shifts the limits.
    static int CategoryForRoll(int roll, bool charmWorn);
    // The level range of the encounter on `mapID` with the expansion difficulty and the remote
    // "system-grass-offset" applied, the level drawn, then "map-offset-<mapID>" added; none when the
    // encounter's own range is not within 1..99 or reversed. Always 1..99.
    static std::optional<int> WildLevel(const VelkGrassRegions::Region::Encounter& encounter, int mapID,
                                        int expansionDifficulty);
    // The species the radar may turn an encounter into; `allCaptured` widens the list.
    static std::vector<std::string> RadarCandidates(bool allCaptured);
    // The radar species whose capture widens the list; the dungeon test leaves out the last one.
    static const std::vector<std::string>& RadarCaptureTest(bool dungeon);
    // Whether an item is owned and equipped.
    static bool Worn(const char* itemID);
};
