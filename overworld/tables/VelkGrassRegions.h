// The wild-encounter tables: for each map up to eight grass regions, each listing its species with level
// ranges in five categories by the species' rareness. Read once from the regions resource at start-up.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VelkGrassRegions {
public:
    class Region {
    public:
        struct Encounter {
            std::string monster;
            int minLevel = 0;
            int maxLevel = 0;
            // 1 on the netherworld maps (301 to 398), else 0.
            int rebirths = 0;
        };

        // Category ids 1 (common) to 5 (legendary), each with its list; all five exist from the start.
        std::map<int, std::vector<Encounter>> categories;

        Region();

        // Rolls a category (the charm column when the charm is worn) and picks one of its entries; null,
        // with a log line, when that category has none.
        const Encounter* GetRandomEncounter() const;
    };

    // Region id 1 to 8 to its region.
    using MapRegions = std::map<int, Region>;

    static constexpr std::string_view resourcePath = "Velk/PROJECT/resources/metadata/regions";
    static constexpr int regionCount = 8;
    static constexpr int categoryCount = 5;

    VelkGrassRegions() = delete;

    // Builds the whole table from the regions resource and then installs it in place of the current one.
    // Needs the species table. A species that table lacks, and a malformed line, are logged (the latter
    // naming the resource and the line) and skipped; a missing resource leaves the current table as it
    // is and gives the fatal message naming it.
    [[nodiscard]] static std::optional<std::string> Load();
    // A new table of the eight empty regions 1 to 8.
    static MapRegions NewMapRegions();
    // The region's table, or null when the map has no table or the region id is not 1 to 8.
    static const Region* Get(int mapID, int regionID);

private:
    static std::map<int, MapRegions> data;
};
