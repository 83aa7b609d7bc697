/*
 * Parses a map's text in one pass over its lines, as a small state machine that moves from header
 * to legend to ground. Once in the ground it stays there, so the legend has to be complete by
 * then, and each row is checked against it at once. Errors are collected while reading goes on,
 * and the map is returned only if this call added none. A returned map therefore has exactly its
 * declared rows and columns and a legend entry for each character, which the lookups rely on.
 */
#include "tools/maps/MapSource.h"

#include "engine/codec/Utf8.h"

#include <algorithm>
#include <sstream>

namespace maptool {

namespace {

// Painter -> collision code when the legend gives none: walkable ground is open, the rest blocks.
const std::map<std::string, int> kPainters = {
    {"grass", -1},    {"path", -1},    {"sand", -1},     {"shallow", -1},   {"tallgrass", -1}, {"flowers", -1},
    {"floor", -1},    {"carpet", -1},  {"bridge", -1},   {"cavefloor", -1}, {"snow", -1},      {"ice", -1},
    {"door", -1},     {"mat", -1},     {"stairs", -1},   {"deck", -1},      {"plaza", -1},     {"ledge", 201},
    {"water", 0},     {"tree", 0},     {"bush", 0},      {"rock", 0},       {"fence", 0},      {"wall", 0},
    {"roof", 0},      {"window", 0},   {"counter", 0},   {"shelf", 0},      {"bed", 0},        {"table", 0},
    {"innerwall", 0}, {"cavewall", 0}, {"cliff", 0},     {"void", 0},       {"lamp", 0},       {"console", 0},
    {"stall", 0},     {"plant", 0},    {"towerwall", 0}, {"crate", 0},
};

// stoi stops at the first character that is not part of the number, so the count of used
// characters has to match the whole text: "12x" gives false although value was set to 12. Text
// without a number, or one too big for int, throws and ends as false too.
bool ParseNumber(const std::string& text, int& value) {
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

const std::map<std::string, int>& KnownPainters() {
    return kPainters;
}

// legend.at throws for a character without an entry, which a map returned by ParseMapSource cannot
// hold.
const TileKind& MapSource::At(int x, int y) const {
    return legend.at(CharAt(x, y));
}

// Flips y, because ground stores the top row first: with 12 rows, y 0 is ground[11] and y 11 is
// ground[0]. There is no range check, so x and y must lie inside the map.
char MapSource::CharAt(int x, int y) const {
    return ground[static_cast<std::size_t>(rows - 1 - y)][static_cast<std::size_t>(x)];
}

std::optional<MapSource> ParseMapSource(const std::string& text, const std::string& file, int id,
                                        std::vector<std::string>& errors) {
    MapSource source;
    source.id = id;
    source.file = file;
    // The list is shared with other maps, so success is judged by its growth during this call, not
    // by its being empty.
    const std::size_t errorsBefore = errors.size();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    enum class Section { Header, Legend, Ground } section = Section::Header;
    const auto fail = [&](const std::string& message) {
        errors.push_back(file + ":" + std::to_string(number) + ": " + message);
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (section == Section::Ground) {
            // A leading '#' makes the whole row a comment, so '#' cannot serve as a tile at the
            // start of a row; the legend skips such lines as well.
            if (line.empty() || line[0] == '#') {
                continue;
            }
            if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
                fail("a ground row holds \"" + engine::Utf8::Escaped(line) + "\": tiles are single ASCII characters");
                // The bad row is still stored, so that the row count at the end does not report
                // the same line a second time.
                source.ground.push_back(line);
                continue;
            }
            if (static_cast<int>(line.size()) != source.columns) {
                fail("a ground row has " + std::to_string(line.size()) + " tiles, the map is " +
                     std::to_string(source.columns) + " wide");
            }
            for (char c : line) {
                if (!source.legend.contains(c)) {
                    fail("the tile '" + engine::Utf8::Escaped(std::string(1, c)) + "' is not in the legend");
                    // One message a row is enough; a single forgotten legend entry would otherwise
                    // fill the list.
                    break;
                }
            }
            source.ground.push_back(line);
            continue;
        }
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') {
            continue;
        }
        // The keywords are looked for before legend entries. They are longer than one character,
        // so they cannot be mistaken for a tile.
        if (first == "size") {
            if (!(words >> source.columns >> source.rows) || source.columns <= 0 || source.rows <= 0 ||
                source.columns > 200 || source.rows > 200) {
                fail("size needs two whole numbers from 1 to 200");
            }
        } else if (first == "legend") {
            section = Section::Legend;
        } else if (first == "ground") {
            section = Section::Ground;
        } else if (section == Section::Legend) {
            if (first.size() != 1) {
                fail("a legend entry starts with one tile character, not \"" + engine::Utf8::Escaped(first) + "\"");
                continue;
            }
            TileKind kind;
            if (!(words >> kind.painter) || !kPainters.contains(kind.painter)) {
                fail("unknown painter \"" + engine::Utf8::Escaped(kind.painter) + "\"");
                continue;
            }
            kind.collision = kPainters.at(kind.painter);
            kind.sand = kind.painter == "sand" || kind.painter == "snow";
            kind.splash = kind.painter == "shallow";
            std::string option;
            // Options apply from left to right over the painter's defaults, and the last one wins:
            // "water open" ends at -1, "water open code=5" at 5. A value out of range, such as
            // "region=9", matches no branch and is reported as unknown.
            while (words >> option) {
                const std::size_t equals = option.find('=');
                const std::string key = option.substr(0, equals);
                int value = 0;
                const bool numbered = equals != std::string::npos && ParseNumber(option.substr(equals + 1), value);
                if (option == "sand") {
                    kind.sand = true;
                } else if (option == "nosand") {
                    kind.sand = false;
                } else if (option == "splash") {
                    kind.splash = true;
                } else if (option == "block") {
                    kind.collision = 0;
                } else if (option == "open") {
                    kind.collision = -1;
                } else if (key == "code" && numbered) {
                    kind.collision = value;
                } else if (key == "grass" && numbered && value > 0) {
                    kind.grassCode = value;
                } else if (key == "region" && numbered && value >= 1 && value <= 8) {
                    kind.region = value;
                } else {
                    fail("unknown legend option \"" + engine::Utf8::Escaped(option) + "\"");
                }
            }
            if (source.legend.contains(first[0])) {
                fail("the tile '" + engine::Utf8::Escaped(first.substr(0, 1)) + "' is defined twice");
            }
            source.legend[first[0]] = kind;
        } else {
            fail("unexpected \"" + engine::Utf8::Escaped(first) + "\" before the legend");
        }
    }
    // Without a size line, the struct's defaults of 21 by 12 are what the ground is measured
    // against.
    if (static_cast<int>(source.ground.size()) != source.rows) {
        errors.push_back(file + ": the ground has " + std::to_string(source.ground.size()) + " rows, the map is " +
                         std::to_string(source.rows) + " high");
    }
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }
    return source;
}

} // namespace maptool
