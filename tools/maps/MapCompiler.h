// Checks a map source with its events against the rest of the content and writes the map folder:
// COLLISIONS, REGIONS, SAND, SPLASH, GRASSES and EVENTS as JSON grids and documents, BOTTOM and TOP as
// pictures painted from the tiles.
#pragma once

#include "tools/maps/MapSource.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace maptool {

// What a map may refer to.
struct ContentIndex {
    // Map id -> columns and rows of every map source.
    std::map<int, std::pair<int, int>> mapSizes;
    // Character bodies that have pictures.
    std::set<std::string> bodies;
    // Gfx names that have frames.
    std::set<std::string> gfx;
    // Map id -> region id -> whether the region lists a common (category 1) species.
    std::map<int, std::map<int, bool>> regions;
    // Folder of the English text tables ("<id>.txt", read by line).
    std::filesystem::path englishTexts;
    // Maps whose sources do not read: their own errors say why, so a TRANSFER into one adds none.
    std::set<int> unreadableMaps;
};

class MapCompiler {
public:
    explicit MapCompiler(const ContentIndex& index) : index_(index) {}

    // Appends "file: message" lines to `errors`; true when the map and its events are sound.
    bool Check(const MapSource& source, const std::string& eventsText, const std::string& eventsFile,
               std::vector<std::string>& errors) const;
    // Writes the map folder "<root>/Velk/PROJECT/resources/maps/<id>/".
    void Write(const MapSource& source, const std::string& eventsText, const std::filesystem::path& root) const;

    // The grids as they go into the files, row by row from the top.
    static std::vector<int> CollisionData(const MapSource& source);
    static std::vector<int> RegionData(const MapSource& source);
    static std::vector<int> SandData(const MapSource& source);
    static std::vector<int> SplashData(const MapSource& source);
    static std::vector<int> GrassData(const MapSource& source);

private:
    const ContentIndex& index_;
};

// The size a map id must have: 63 x 12 for map 176, 21 x 35 for map 226, 21 x 12 otherwise.
std::pair<int, int> RequiredSize(int mapID);

} // namespace maptool
