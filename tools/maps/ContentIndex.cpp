/*
 * Gathers names and encounter data from JSON manifests and two comma-separated tables into one
 * index that map checks look things up in. The manifests give the bodies and gfx; the monsters
 * table gives a rareness per species, which must be complete before the regions table is read
 * against it. A file that cannot be read ends the build with an exception, while a malformed table
 * row is skipped. The index's mapSizes and unreadableMaps stay empty here.
 */
#include "tools/maps/ContentIndex.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace maptool {

namespace {

constexpr const char* kGfxFolder = "Velk/PROJECT/resources/gfx/";

// Empty pieces in the middle are kept, but a separator at the end adds none: "a,,b" gives three
// pieces and "a,b," gives two. The field counts checked below depend on this.
std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> pieces;
    std::stringstream in(line);
    for (std::string piece; std::getline(in, piece, separator);) {
        pieces.push_back(piece);
    }
    return pieces;
}

void ReadManifest(const std::filesystem::path& file, ContentIndex& index) {
    std::ifstream in(file);
    // Parsing without exceptions yields a discarded value on bad input. A file that does not open
    // ends up there too, as an empty stream is not valid JSON.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        throw std::runtime_error("cannot read the manifest " + file.string());
    }
    // Character sections may come under "characters" or in a list "character-sets".
    std::vector<nlohmann::json> sections;
    if (doc.contains("characters")) {
        sections.push_back(doc.at("characters"));
    }
    for (const auto& set : doc.value("character-sets", nlohmann::json::array())) {
        sections.push_back(set);
    }
    for (const auto& section : sections) {
        for (const char* group : {"people", "pets", "objects"}) {
            for (const auto& name : section.value(group, nlohmann::json::array())) {
                index.bodies.insert(name.get<std::string>());
            }
        }
    }
    for (const auto& sequence : doc.value("sequences", nlohmann::json::array())) {
        const std::string path = sequence.value("path", "");
        // Only sequences below the gfx folder count, and the rest of the path is the name:
        // kGfxFolder followed by "SPARK/" is stored as "SPARK".
        if (path.rfind(kGfxFolder, 0) == 0) {
            std::string name = path.substr(std::string(kGfxFolder).size());
            if (!name.empty() && name.back() == '/') {
                name.pop_back();
            }
            index.gfx.insert(name);
        }
    }
}

} // namespace

ContentIndex BuildContentIndex(const ContentFolders& folders) {
    ContentIndex index;
    index.englishTexts = folders.englishTexts;
    for (const auto& entry : std::filesystem::directory_iterator(folders.manifests)) {
        if (entry.path().extension() == ".json") {
            ReadManifest(entry.path(), index);
        }
    }
    std::map<std::string, int> rareness;
    std::ifstream monsters(folders.monsters);
    if (!monsters) {
        throw std::runtime_error("cannot read " + folders.monsters.string());
    }
    for (std::string line; std::getline(monsters, line);) {
        const auto fields = Split(line, ',');
        if (fields.size() < 4) {
            continue;
        }
        // A row whose rareness is not a number, such as a heading, throws in stoi and is dropped
        // before it adds a name.
        try {
            // Every stage of a line ("NAME/LEVEL" after the first) has the line's rareness.
            const int rare = std::stoi(fields[3]);
            rareness[fields[0]] = rare;
            for (int stage : {1, 2}) {
                // "NULL" marks an absent stage. Otherwise the name ends at the slash, so "NAME/16"
                // is stored as "NAME"; without a slash the whole field is taken.
                if (fields[stage] != "NULL") {
                    rareness[fields[stage].substr(0, fields[stage].find('/'))] = rare;
                }
            }
        } catch (const std::exception&) {
        }
    }
    std::ifstream regions(folders.regions);
    if (!regions) {
        throw std::runtime_error("cannot read " + folders.regions.string());
    }
    for (std::string line; std::getline(regions, line);) {
        const auto fields = Split(line, ',');
        if (fields.size() < 5) {
            continue;
        }
        try {
            const int map = std::stoi(fields[0]);
            const int region = std::stoi(fields[1]);
            const auto found = rareness.find(fields[2]);
            // A species missing from the monsters table counts as not common.
            const bool common = found != rareness.end() && found->second == 1;
            // The lookup creates the region as false even when its species is rare, and a later
            // common species turns it true for good. MapCompiler::Check relies on the difference:
            // a missing entry means no encounters, a false one means no common species.
            bool& hasCommon = index.regions[map][region];
            hasCommon = hasCommon || common;
        } catch (const std::exception&) {
        }
    }
    return index;
}

} // namespace maptool
