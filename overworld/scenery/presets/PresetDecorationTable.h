// The fixed animated decoration of 47 maps: gfx placed at once, flames placed in four timed groups, and
// drops that fall from cave ceilings in an endless cycle.
#pragma once

#include <span>

class PresetDecorationTable {
public:
    PresetDecorationTable() = delete;

    enum class Adjustment { None, Turned, Flipped, HalfAlpha };

    // A gfx placed at once under the bottom layer, in table order.
    struct Placement {
        int map;
        const char* gfx;
        int x, y;
        Adjustment adjustment;
    };
    // A flame of one of a map's four groups.
    struct Flame {
        int map;
        int step; // 0 to 3
        const char* gfx;
        bool top;
        int x, y;
    };
    struct DropPoint {
        int x, y;
        float pause; // seconds after this drop before the next one starts
    };
    struct DripLoop {
        int firstMap, lastMap;
        std::span<const DropPoint> drops;
    };

    static std::span<const Placement> Placements();
    static std::span<const Flame> Flames();
    // The times of the four flame groups of `mapID`, in seconds after the load.
    static std::span<const float, 4> FlameTimes(int mapID);
    static std::span<const DripLoop> DripLoops();

    // Seconds per frame of a gfx of this table, and whether it plays back and forth on map `mapID`.
    struct Timing {
        float speed;
        bool reversible;
    };
    static Timing TimingOf(const char* gfx, int mapID);
};
