// maptool SOURCES OUTPUT MANIFESTS REGIONS MONSTERS TEXTS: reads every map source "SOURCES/<id>/map.txt"
// with its "events.json", and the placeholder ids of "SOURCES/stubs.txt"; checks them all against the
// content and, when nothing is wrong, writes each map folder under OUTPUT. Any error fails the run.
#include "tools/maps/ContentIndex.h"
#include "tools/maps/MapCompiler.h"
#include "tools/maps/MapInputs.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "usage: maptool SOURCES OUTPUT MANIFESTS REGIONS MONSTERS TEXTS\n";
        return 2;
    }
    try {
        const std::filesystem::path sources = argv[1];
        const std::filesystem::path output = argv[2];
        const maptool::ContentIndex index = maptool::BuildContentIndex({argv[3], argv[4], argv[5], argv[6]});
        std::vector<std::string> errors;
        maptool::ContentIndex full = index;
        const std::vector<maptool::MapInput> maps = maptool::ReadMapInputs(sources, errors, &full.unreadableMaps);
        for (const maptool::MapInput& map : maps) {
            full.mapSizes[map.source.id] = {map.source.columns, map.source.rows};
        }
        const maptool::MapCompiler compiler(full);
        for (const maptool::MapInput& map : maps) {
            compiler.Check(map.source, map.events, map.eventsFile, errors);
        }
        if (!errors.empty()) {
            for (const std::string& error : errors) {
                std::cerr << "maptool: " << error << "\n";
            }
            return 1;
        }
        for (const maptool::MapInput& map : maps) {
            compiler.Write(map.source, map.events, output);
        }
    } catch (const std::exception& error) {
        std::cerr << "maptool: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
