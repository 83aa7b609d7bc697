// The diamond pickups of the maps: every FIND_ITEM of "DIAMONDS" in a map script carries one of these
// nine-digit ids, and the id gives the pickup's diamonds (64 give 10, 7 give 20 and one gives 30).
// The map tool checks every pickup of every map against this table.
#pragma once

#include <cstdint>
#include <span>

class FindItemTable {
public:
    struct Pickup {
        std::int32_t id;
        int diamonds;
    };

    FindItemTable() = delete;

    // Every pickup, by ascending id.
    static std::span<const Pickup> Pickups();
    // The diamonds of pickup `id`; 0 for an id outside the table.
    static int DiamondsFor(std::int64_t id);
};
