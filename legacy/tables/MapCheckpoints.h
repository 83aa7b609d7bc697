// The legacy maps on which a defeated player stands again, with the tile to stand on.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class MapCheckpoints {
public:
    struct Entry {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    MapCheckpoints() = delete;

    // Empties the table and adds the built-in checkpoint; the one-time content load calls it.
    static void Load();
    // The entry under the trimmed, upper-cased legacy map name, or null.
    static const Entry* Get(std::string_view name);

private:
    static std::map<std::string, Entry> data;
};
