// maptool SOURCES OUTPUT MANIFESTS REGIONS MONSTERS TEXTS: reads every map source "SOURCES/<id>/map.txt"
// with its "events.json", and the placeholder ids of "SOURCES/stubs.txt"; checks them all against the
// content and, when nothing is wrong, writes each map folder under OUTPUT. Any error fails the run.
#include "tools/maps/ContentIndex.h"
#include "tools/maps/MapCompiler.h"
#include "tools/maps/StubMap.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

struct MapInput {
    maptool::MapSource source;
    std::string events;
    std::string eventsFile;
};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "usage: maptool SOURCES OUTPUT MANIFESTS REGIONS MONSTERS TEXTS\n";
        return 2;
    }
    try {
        const std::filesystem::path sources = argv[1];
        const std::filesystem::path output = argv[2];
        const maptool::ContentIndex index = [&] {
            maptool::ContentIndex built = maptool::BuildContentIndex({argv[3], argv[4], argv[5], argv[6]});
            return built;
        }();
        std::vector<std::string> errors;
        std::vector<MapInput> maps;
        const auto add = [&](int id, const std::string& text, const std::string& file, const std::string& events,
                             const std::string& eventsFile) {
            if (auto source = maptool::ParseMapSource(text, file, id, errors)) {
                maps.push_back({std::move(*source), events, eventsFile});
            }
        };
        for (const auto& entry : std::filesystem::directory_iterator(sources)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_directory() || name.find_first_not_of("0123456789") != std::string::npos) {
                continue;
            }
            const auto mapFile = entry.path() / "map.txt";
            const auto eventsFile = entry.path() / "events.json";
            if (!std::filesystem::exists(mapFile) || !std::filesystem::exists(eventsFile)) {
                errors.push_back(entry.path().string() + ": a map folder needs map.txt and events.json");
                continue;
            }
            add(std::stoi(name), ReadFile(mapFile), mapFile.string(), ReadFile(eventsFile), eventsFile.string());
        }
        std::ifstream stubs(sources / "stubs.txt");
        for (std::string line; std::getline(stubs, line);) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            const int id = std::stoi(line);
            if (std::filesystem::exists(sources / std::to_string(id))) {
                errors.push_back("stubs.txt: map " + std::to_string(id) + " has a source of its own");
                continue;
            }
            add(id, maptool::StubMapSource(id), "stub " + std::to_string(id), maptool::StubMapEvents(),
                "stub " + std::to_string(id));
        }
        maptool::ContentIndex full = index;
        for (const MapInput& map : maps) {
            full.mapSizes[map.source.id] = {map.source.columns, map.source.rows};
        }
        const maptool::MapCompiler compiler(full);
        for (const MapInput& map : maps) {
            compiler.Check(map.source, map.events, map.eventsFile, errors);
        }
        if (!errors.empty()) {
            for (const std::string& error : errors) {
                std::cerr << "maptool: " << error << "\n";
            }
            return 1;
        }
        for (const MapInput& map : maps) {
            compiler.Write(map.source, map.events, output);
        }
    } catch (const std::exception& error) {
        std::cerr << "maptool: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
