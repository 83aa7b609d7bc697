/*
 * Validates a map's tiles and events against the content index, and turns the tiles into the grids
 * and pictures of a map folder. Check collects as many problems as it can in one pass, handing
 * each event's command lists to a checker that follows nested lists recursively. Write does no
 * checking of its own, so a caller that wants only sound maps on disk has to run Check first. Tile
 * rows count from the bottom while file rows count from the top, and the grid builders do that
 * flip. The compiler keeps a reference to the index, which must outlive it.
 */
#include "tools/maps/MapCompiler.h"

#include "engine/codec/Json.h"
#include "engine/codec/Utf8.h"
#include "events/script/ScriptCommandRules.h"
#include "events/script/ScriptCommandTypes.h"
#include "events/script/ScriptKeywordTable.h"
#include "tools/maps/GrassRows.h"
#include "tools/maps/TilePainter.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace maptool {

namespace {

constexpr int kGrassColumns = 21;
constexpr int kGrassRows = 12;
// Check accepts only these codes on a grass tile. A code of 0 or less means no grass and is not
// looked up here.
const std::set<int> kGrassCodes = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 21, 23, 24, 31};

using Json = nlohmann::ordered_json;

// Tile y of the grass grid's file row r: the grass grid covers the 21 leftmost columns of the 12 bottom rows.
int GrassTileY(int fileRow) {
    // File row 0 is tile row 11 and file row 11 is tile row 0. The formula is its own inverse, and
    // both GrassData and RegionData use it, which keeps the two grids aligned.
    return kGrassRows - 1 - fileRow;
}

bool InGrassGrid(int x, int y) {
    return x >= 0 && x < kGrassColumns && y >= 0 && y < kGrassRows;
}

// Walks the tiles from the highest y down, so tile (x, y) lands at index (rows - 1 - y) * columns
// + x. On a 21 x 12 map, tile (3, 10) goes to 1 * 21 + 3 = 24.
std::vector<int> RowsFromTop(const MapSource& source, int (*value)(const TileKind&)) {
    std::vector<int> data;
    for (int y = source.rows - 1; y >= 0; --y) {
        for (int x = 0; x < source.columns; ++x) {
            data.push_back(value(source.At(x, y)));
        }
    }
    return data;
}

int LineCount(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        // -1 sets a file that does not open apart from an empty one with 0 lines; both are less
        // than any valid line number, which starts at 1.
        return -1;
    }
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
    }
    return lines;
}

// Lets a field be written as a string or as a whole number. Anything else, including the null that
// stands for an absent key, becomes an empty string.
std::string Text(const Json& node) {
    if (node.is_string()) {
        return node.get<std::string>();
    }
    if (node.is_number_integer()) {
        return std::to_string(node.get<long long>());
    }
    return {};
}

// Content text passes through here before it enters an error line; a message reference, for one,
// holds a line break between its table id and line number.
std::string Quoted(const std::string& text) {
    return engine::Utf8::Escaped(text);
}

// Takes whole numbers and strings that are numbers to their last character: "12" passes, while
// "12a" fails because stoi stops after two of three characters. `value` may have been changed even
// on false, so read it only on true.
bool Whole(const Json& node, int& value) {
    if (node.is_number_integer()) {
        value = node.get<int>();
        return true;
    }
    if (node.is_string()) {
        try {
            std::size_t used = 0;
            value = std::stoi(node.get<std::string>(), &used);
            return used == node.get<std::string>().size();
        } catch (const std::exception&) {
        }
    }
    return false;
}

// Checks the commands of one block and of every block nested in it.
class CommandChecker {
public:
    // The index and the error list are held by reference and must outlive the checker; the
    // location prefix is copied.
    CommandChecker(const ContentIndex& index, const std::string& where, std::vector<std::string>& errors)
        : index_(index), where_(where), errors_(errors) {}

    void Block(const Json& commands) {
        // An absent key arrives as null and is passed over silently, so callers may hand in
        // optional lists without testing for them.
        if (!commands.is_array()) {
            return;
        }
        for (const Json& command : commands) {
            Command(command);
        }
    }

private:
    void Fail(const std::string& message) { errors_.push_back(where_ + ": " + message); }

    // "id" + separator + "line" must name a line of an English text table.
    void TextReference(const std::string& reference, char separator, const char* what) {
        const std::size_t split = reference.find(separator);
        int line = 0;
        if (split == std::string::npos || !Whole(Json(reference.substr(split + 1)), line) || line < 1) {
            Fail(std::string(what) + " \"" + Quoted(reference) + "\" is not a text reference");
            return;
        }
        std::string id = reference.substr(0, split);
        for (char& c : id) {
            // The cast to unsigned char is required, because tolower is undefined for the negative
            // values a plain char can hold.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // The id must name a file below the text folder. A leading slash would make the path
        // absolute, and joining an absolute path discards the folder before it.
        if (id.find("..") != std::string::npos || id.empty() || id[0] == '/') {
            Fail(std::string(what) + " \"" + Quoted(reference) + "\" names no text table");
            return;
        }
        const int lines = LineCount(index_.englishTexts / (id + ".txt"));
        // A table that does not open gives -1 and so fails here for every line; the message then
        // shows it as 0 lines.
        if (lines < line) {
            Fail(std::string(what) + " \"" + Quoted(reference) + "\": the text table has " +
                 std::to_string(std::max(lines, 0)) + " lines");
        }
    }

    // A NATIVE-CALL text must meet a keyword of the game's lists with the parts that keyword needs.
    void KnownCall(const std::string& call) {
        struct Keyword {
            std::string_view name;
            bool exact;
            int parts;
        };
// Expands both keyword lists into one table at compile time, dropping the handler. The checker
// thus uses the same lists as the table header and needs no copy of the names.
#define VELK_KEYWORD(name, exact, parts, handler) Keyword{name, exact, parts},
        static constexpr Keyword kKeywords[] = {VELK_FIRST_KEYWORDS(VELK_KEYWORD) VELK_SECOND_KEYWORDS(VELK_KEYWORD)};
#undef VELK_KEYWORD
        const std::string text = engine::Utf8::ToUpper(engine::Utf8::Trim(call));
        // The keyword itself counts as a part, so a call has one part more than it has commas. The
        // message below subtracts that one again: a keyword that needs 3 parts, called with one
        // comma, is reported as giving 1 of its 2 arguments.
        const int parts = static_cast<int>(std::count(text.begin(), text.end(), ',')) + 1;
        bool met = false;
        for (const Keyword& keyword : kKeywords) {
            // An exact keyword must equal the whole text; the others only have to begin it. The
            // loop does not stop at the first match, so the call must satisfy every keyword it
            // meets.
            if (keyword.exact ? text != keyword.name : !text.starts_with(keyword.name)) {
                continue;
            }
            met = true;
            if (parts < keyword.parts) {
                Fail("the call \"" + Quoted(call) + "\" gives " + std::string(keyword.name) + " " +
                     std::to_string(parts - 1) + " of its " + std::to_string(keyword.parts - 1) + " arguments");
            }
        }
        if (!met) {
            Fail("the call \"" + Quoted(call) + "\" meets no script keyword");
        }
    }

    void Command(const Json& command) {
        if (!command.is_object()) {
            Fail("a command is not an object");
            return;
        }
        // As the game reads it.
        const std::string type = engine::Utf8::ToUpper(engine::Utf8::Trim(Text(command.value("TYPE", Json()))));
        // The lambda compares a std::string with each entry, so the characters are compared and
        // not the pointers.
        if (std::find_if(kScriptCommandTypes.begin(), kScriptCommandTypes.end(),
                         [&type](const char* known) { return type == known; }) == kScriptCommandTypes.end()) {
            Fail("the command type \"" + Quoted(type) + "\" is unknown");
        } else if (const auto problem = script_rules::Problem(type, engine::Json::Parse(command.dump()).value)) {
            // The shared rules take the engine's own JSON type, hence the trip through text. A
            // problem found here ends the chain, so the checks by type below see only commands
            // that passed the rules.
            Fail("a " + type + " command: " + *problem);
        } else if (type == "TRANSFER") {
            int map = 0;
            int x = 0;
            int y = 0;
            // A missing key gives null, which Whole refuses, so all three values are set before
            // they are used.
            if (!Whole(command.value("ID", Json()), map) || !Whole(command.value("X", Json()), x) ||
                !Whole(command.value("Y", Json()), y)) {
                Fail("a TRANSFER needs whole numbers ID, X and Y");
            } else if (index_.unreadableMaps.contains(map)) {
                // That map's own errors say what is wrong with it.
            } else if (!index_.mapSizes.contains(map)) {
                Fail("a TRANSFER leads to map " + std::to_string(map) + ", which has no source");
            } else {
                // Valid tiles run from 0 to one less than the size: on a 21 x 12 map (20, 11) is
                // accepted and (21, 11) is not.
                const auto [columns, rows] = index_.mapSizes.at(map);
                if (x < 0 || y < 0 || x >= columns || y >= rows) {
                    Fail("a TRANSFER leads to (" + std::to_string(x) + ", " + std::to_string(y) + ") outside map " +
                         std::to_string(map));
                }
            }
        } else if (type == "SHOW-MESSAGE") {
            TextReference(Text(command.value("MESSAGE", Json())), '\n', "the message");
        } else if (type == "SHOW-NOTIFICATION") {
            TextReference(Text(command.value("MESSAGE", Json())), '>', "the notification");
        } else if (type == "SHOW-CHOICES") {
            for (const Json& branch : command.value("BRANCHES", Json::array())) {
                TextReference(Text(branch.value("TEXT", Json())), '>', "the choice");
                // Each choice carries its own command list inside BRANCHES, which the loop over
                // nested keys at the end does not reach.
                Block(branch.value("ACTIONS", Json()));
            }
        } else if (type == "BEGIN-BATTLE") {
            // No key gives it enemies: the battle keywords of NATIVE-CALL set the party and start the battle.
            Fail("a BEGIN-BATTLE has no enemy party (battles start with a NATIVE-CALL such as BATTLE,<party>)");
        } else if (type == "NATIVE-CALL") {
            const std::string call = Text(command.value("TEXT", Json()));
            KnownCall(call);
            if (call.rfind("GFX,", 0) == 0) {
                // The name runs from after "GFX," to the next comma: in "GFX,SPARK,2" that comma
                // is at 9, so 5 characters are taken. Without a second comma the count is huge and
                // substr stops at the end of the text.
                const std::string name = call.substr(4, call.find(',', 4) - 4);
                if (!index_.gfx.contains(name)) {
                    Fail("the gfx \"" + Quoted(name) + "\" has no frames");
                }
            }
        }
        // Runs for every command object, even one that has just failed, so errors in nested lists
        // are reported in the same pass.
        for (const char* nested : {"ACTIONS", "COMMANDS", "TRUE-ACTIONS", "FALSE-ACTIONS"}) {
            Block(command.value(nested, Json()));
        }
    }

    const ContentIndex& index_;
    std::string where_;
    std::vector<std::string>& errors_;
};

void WriteGrid(const std::filesystem::path& file, const std::vector<int>& data) {
    std::ofstream out(file);
    // The doubled braces make an object with the single key DATA holding the flat list.
    out << Json{{"DATA", data}}.dump() << "\n";
}

} // namespace

std::pair<int, int> RequiredSize(int mapID) {
    if (mapID == 176) {
        return {63, 12};
    }
    if (mapID == 226) {
        return {21, 35};
    }
    return {21, 12};
}

std::vector<int> MapCompiler::CollisionData(const MapSource& source) {
    // A lambda without captures converts to the plain function pointer that RowsFromTop takes.
    return RowsFromTop(source, [](const TileKind& kind) { return kind.collision; });
}

std::vector<int> MapCompiler::SandData(const MapSource& source) {
    return RowsFromTop(source, [](const TileKind& kind) { return kind.sand ? 1 : 0; });
}

std::vector<int> MapCompiler::SplashData(const MapSource& source) {
    return RowsFromTop(source, [](const TileKind& kind) { return kind.splash ? 1 : 0; });
}

// The result has 21 * 12 = 252 entries whatever the map's size; cells the map does not cover are
// 0.
std::vector<int> MapCompiler::GrassData(const MapSource& source) {
    std::vector<int> data;
    for (int r = 0; r < kGrassRows; ++r) {
        for (int x = 0; x < kGrassColumns; ++x) {
            const int y = GrassTileY(r);
            data.push_back(x < source.columns && y < source.rows ? source.At(x, y).grassCode : 0);
        }
    }
    return data;
}

std::vector<int> MapCompiler::RegionData(const MapSource& source) {
    // The game reads a grass tile's region at REGIONS row r, the tile's row in the grass grid, so the
    // first 12 rows carry the regions of the grass grid whatever the map's height.
    std::vector<int> data(static_cast<std::size_t>(source.columns) * source.rows, 0);
    for (int r = 0; r < std::min(kGrassRows, source.rows); ++r) {
        for (int x = 0; x < std::min(kGrassColumns, source.columns); ++x) {
            const int y = GrassTileY(r);
            if (y < source.rows) {
                const TileKind& kind = source.At(x, y);
                // The row stride is the map's own width and not the grass grid's. On a map 63
                // columns wide, grass at (5, 0) has file row 11 and goes to 11 * 63 + 5 = 698.
                // Tiles without grass write 0 even if their kind names a region.
                data[static_cast<std::size_t>(r) * source.columns + x] = kind.grassCode > 0 ? kind.region : 0;
            }
        }
    }
    return data;
}

bool MapCompiler::Check(const MapSource& source, const std::string& eventsText, const std::string& eventsFile,
                        std::vector<std::string>& errors) const {
    // The list may already hold errors of other maps, so the result depends only on whether this
    // call added some.
    const std::size_t before = errors.size();
    const auto [columns, rows] = RequiredSize(source.id);
    if (source.columns != columns || source.rows != rows) {
        errors.push_back(source.file + ": map " + std::to_string(source.id) + " must be " + std::to_string(columns) +
                         " x " + std::to_string(rows) + " tiles");
    }
    // A set, so a region is reported once however many tiles use it.
    std::set<int> usedRegions;
    for (int y = 0; y < source.rows; ++y) {
        for (int x = 0; x < source.columns; ++x) {
            const TileKind& kind = source.At(x, y);
            if (kind.grassCode <= 0) {
                continue;
            }
            const std::string where = source.file + ": grass at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            if (!InGrassGrid(x, y)) {
                errors.push_back(where + " lies outside the 21 x 12 grass grid");
            }
            if (!kGrassCodes.contains(kind.grassCode)) {
                errors.push_back(where + " has the unknown grass code " + std::to_string(kind.grassCode));
            }
            if (kind.region < 1) {
                errors.push_back(where + " has no encounter region");
            } else {
                usedRegions.insert(kind.region);
            }
        }
    }
    CheckGrassRows(source, errors);
    for (int region : usedRegions) {
        const auto map = index_.regions.find(source.id);
        // The order matters: at() in the next branch is reached only when both the map and the
        // region are known to exist.
        if (map == index_.regions.end() || !map->second.contains(region)) {
            errors.push_back(source.file + ": region " + std::to_string(region) + " of map " +
                             std::to_string(source.id) + " has no encounters");
        } else if (!map->second.at(region)) {
            errors.push_back(source.file + ": region " + std::to_string(region) + " of map " +
                             std::to_string(source.id) + " has no common species");
        }
    }

    // Parsing does not throw; bad text gives a discarded value. With no events to walk, this is
    // the one place where Check returns early.
    const Json events = Json::parse(eventsText, nullptr, false);
    if (events.is_discarded() || !events.is_object()) {
        errors.push_back(eventsFile + ": not a JSON object of events");
        return false;
    }
    for (const auto& [key, definition] : events.items()) {
        const std::string where = eventsFile + ": event " + Quoted(key);
        int id = 0;
        // Comparing the printed number with the key refuses other spellings of the same id: "07"
        // parses as 7 but prints as "7".
        if (!Whole(Json(key), id) || id <= 0 || std::to_string(id) != key) {
            errors.push_back(where + ": the id must be a positive whole number");
            continue;
        }
        int x = 0;
        int y = 0;
        // A missing X or Y counts as 0, while one that is present but not a whole number is an
        // error.
        if (!Whole(definition.value("X", Json(0)), x) || !Whole(definition.value("Y", Json(0)), y) || x < 0 || y < 0 ||
            x >= source.columns || y >= source.rows) {
            errors.push_back(where + ": its tile lies outside the map");
        }
        const Json pages = definition.value("PAGES", Json::array());
        if (!pages.is_array()) {
            errors.push_back(where + ": PAGES is not a list");
            continue;
        }
        CommandChecker commands(index_, where, errors);
        for (const Json& page : pages) {
            const std::string body = Text(page.value("BODY", Json()));
            // An empty body is allowed and means the page names none.
            if (!body.empty() && !index_.bodies.contains(body)) {
                errors.push_back(where + ": the body \"" + Quoted(body) + "\" has no pictures");
            }
            commands.Block(page.value("COMMANDS", Json()));
        }
    }
    return errors.size() == before;
}

void MapCompiler::Write(const MapSource& source, const std::string& eventsText,
                        const std::filesystem::path& root) const {
    const std::filesystem::path folder = root / "Velk/PROJECT/resources/maps" / std::to_string(source.id);
    // Folders that already exist are accepted, and the streams below replace the contents of
    // earlier files.
    std::filesystem::create_directories(folder);
    WriteGrid(folder / "COLLISIONS.json", CollisionData(source));
    WriteGrid(folder / "REGIONS.json", RegionData(source));
    WriteGrid(folder / "SAND.json", SandData(source));
    WriteGrid(folder / "SPLASH.json", SplashData(source));
    WriteGrid(folder / "GRASSES.json", GrassData(source));
    // The text goes out as it was given, not parsed and printed again, so its layout and key order
    // are preserved.
    std::ofstream(folder / "EVENTS.json") << eventsText;
    const TilePainter::Layers layers = TilePainter::Paint(source);
    TilePainter::WritePng(layers.bottom, source.columns * TilePainter::kTile, source.rows * TilePainter::kTile,
                          folder / "BOTTOM.png");
    TilePainter::WritePng(layers.top, source.columns * TilePainter::kTile, source.rows * TilePainter::kTile,
                          folder / "TOP.png");
}

} // namespace maptool
