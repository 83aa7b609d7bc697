/*
 * Turns a folder of map sources into parsed maps in two passes: first the numbered folders, then
 * the ids listed in stubs.txt, whose text is generated. Both passes feed one local function, which
 * parses the text and either keeps the map or marks its id unreadable. A problem is recorded and
 * the scan goes on, so one run can report many. Folder maps come in whatever order the file system
 * lists them, with the stubs after them.
 */
#include "tools/maps/MapInputs.h"

#include "engine/codec/Utf8.h"
#include "tools/maps/StubMap.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace maptool {

namespace {

// A file that cannot be opened gives an empty string, not an error, so a missing stubs.txt simply
// lists no stubs.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

bool ParseMapId(std::string_view text, int& id) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    // from_chars refuses a number too big for int, so "2147483648" fails here; "0" parses and is
    // turned down by the last test, and "007" is read as 7.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() && id > 0;
}

std::vector<MapInput> ReadMapInputs(const std::filesystem::path& sources, std::vector<std::string>& errors,
                                    std::set<int>* unreadable) {
    std::vector<MapInput> maps;
    const auto add = [&](int id, const std::string& text, const std::string& file, const std::string& events,
                         const std::string& eventsFile) {
        if (auto source = ParseMapSource(text, file, id, errors)) {
            maps.push_back({std::move(*source), events, eventsFile});
        } else if (unreadable) {
            unreadable->insert(id);
        }
    };
    for (const auto& entry : std::filesystem::directory_iterator(sources)) {
        const std::string name = entry.path().filename().string();
        const std::string where = sources.string() + "/" + engine::Utf8::Escaped(name);
        if (!entry.is_directory()) {
            if (name != "stubs.txt") {
                errors.push_back(where + ": a stray file; the sources hold map folders and stubs.txt");
            }
            continue;
        }
        int id = 0;
        if (!ParseMapId(name, id)) {
            // The older screens keep their maps here too, each a named folder with its DATA.json.
            const bool named = std::any_of(name.begin(), name.end(), [](char c) { return std::isalpha(c) != 0; });
            // A name of digits alone, such as "0", is reported even with a DATA.json inside; only
            // a name with a letter can pass as an older screen.
            if (!named || !std::filesystem::is_regular_file(entry.path() / "DATA.json")) {
                errors.push_back(where + ": the folder's name is not a map id from 1 to 2147483647");
            }
            continue;
        }
        const auto mapFile = entry.path() / "map.txt";
        const auto eventsFile = entry.path() / "events.json";
        if (!std::filesystem::exists(mapFile) || !std::filesystem::exists(eventsFile)) {
            errors.push_back(entry.path().string() + ": a map folder needs map.txt and events.json");
        } else if (!std::filesystem::is_regular_file(mapFile) || !std::filesystem::is_regular_file(eventsFile)) {
            errors.push_back(entry.path().string() + ": map.txt and events.json must be files");
        } else {
            add(id, ReadFile(mapFile), mapFile.string(), ReadFile(eventsFile), eventsFile.string());
            // add has already marked the id if the text did not parse; the two failures above fall
            // through to the insertion below.
            continue;
        }
        if (unreadable) {
            unreadable->insert(id);
        }
    }
    const std::filesystem::path stubsFile = sources / "stubs.txt";
    std::istringstream stubs(ReadFile(stubsFile));
    int number = 0;
    for (std::string line; std::getline(stubs, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string where = stubsFile.string() + ":" + std::to_string(number) + ": ";
        int id = 0;
        if (!ParseMapId(line, id)) {
            errors.push_back(where + "\"" + engine::Utf8::Escaped(line) + "\" is not a map id from 1 to 2147483647");
            continue;
        }
        // The folder wins over the list even when it could not be read, so its errors are not
        // hidden behind a placeholder.
        if (std::filesystem::exists(sources / std::to_string(id))) {
            errors.push_back(where + "map " + std::to_string(id) + " has a source of its own");
            continue;
        }
        // The generated text goes through the same parser as a file, with "stub 7" in its messages
        // where the path would be.
        add(id, StubMapSource(id), "stub " + std::to_string(id), StubMapEvents(), "stub " + std::to_string(id));
    }
    return maps;
}

} // namespace maptool
