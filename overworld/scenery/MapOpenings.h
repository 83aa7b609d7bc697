// The staged presentations with which a few maps open, started by the map load before the map's grass,
// events and player exist: the final battle on map 228, the zoom-in of maps 229 to 232, the white-out of
// map 233 and the intro narration of map 234. Their timed parts run from tween sequences that the next
// map change kills.
#pragma once

#include <span>
#include <string>

class VelkMap;

class MapOpenings {
public:
    MapOpenings() = delete;

    static void Run(VelkMap& map, int mapID);
    // The large pictures that the opening of map `mapID` shows at once, read through the picture cache.
    static std::span<const std::string> CachedPictures(int mapID);

    // Seconds after the load of map 234 at which the skip control shows and the narration ends.
    static constexpr float kSkipShownAt = 5.5f;
    static constexpr float kNarrationEndsAt = 146.5f;

private:
    static void FinalBattle(VelkMap& map);
    static void ZoomIn(VelkMap& map);
    static void WhiteOut(VelkMap& map);
    static void Narration(VelkMap& map);
};
