// What the map tool refuses in a sources folder, and how it says so: the file and line (or event) of each
// problem, with the outside text quoted escaped.
#include "tools/maps/ContentIndex.h"
#include "tools/maps/MapCompiler.h"
#include "tools/maps/MapInputs.h"
#include "tools/maps/StubMap.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// A folder of its own under the system's temporary folder, removed afterwards.
class SourcesFolder {
public:
    SourcesFolder() {
        std::random_device entropy;
        // The random number keeps test runs that share the temporary folder apart.
        path_ = std::filesystem::temp_directory_path() / ("maptool-test-" + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
    }
    ~SourcesFolder() {
        // With an error code remove_all reports failure instead of throwing, which matters in a
        // destructor; a folder that cannot be removed is left behind.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    void Write(const std::string& name, const std::string& text) const {
        // This lets a name carry a folder, such as "7/map.txt", without the test creating that
        // folder first.
        std::filesystem::create_directories((path_ / name).parent_path());
        // Binary mode and a std::string write the bytes as given, including the carriage returns
        // and zero bytes some tests depend on.
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A match on part of a message is enough, so callers can leave out the parts they do not care
// about. Tests pair this with a count of the errors to catch extra ones.
bool Has(const std::vector<std::string>& errors, const std::string& text) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& error) { return error.find(text) != std::string::npos; });
}

std::string Joined(const std::vector<std::string>& errors) {
    std::string all;
    for (const std::string& error : errors) {
        all += error + "\n";
    }
    return all;
}

TEST(MapToolRefusalsTest, StubLinesAndFolderNamesThatAreNoMapIdsAreNamedByFileAndLine) {
    SourcesFolder sources;
    sources.Write("stubs.txt", "12\nabc\n99999999999\n\n# a comment\n5x\n-3\n0\n1" + std::string(1, '\0') + "\n13\r\n");
    // Both files are present, so the folder's name is the only thing reported about it.
    sources.Write("99999999999999/map.txt", "");
    sources.Write("99999999999999/events.json", "{}");
    std::vector<std::string> errors;
    const std::vector<maptool::MapInput> maps = maptool::ReadMapInputs(sources.path(), errors);
    const std::string stubs = (sources.path() / "stubs.txt").string();
    for (const std::string& expected :
         {stubs + ":2: \"abc\" is not a map id", stubs + ":3: \"99999999999\" is not a map id",
          stubs + ":6: \"5x\" is not a map id", stubs + ":7: \"-3\" is not a map id",
          stubs + ":8: \"0\" is not a map id", stubs + ":9: \"1\\x00\" is not a map id",
          (sources.path() / "99999999999999").string() + ": the folder's name is not a map id"}) {
        EXPECT_TRUE(Has(errors, expected)) << expected << "\nin\n" << Joined(errors);
    }
    // Six lines of stubs.txt and one folder name.
    EXPECT_EQ(errors.size(), 7u) << Joined(errors);
    // Bad lines do not stop the reading: the good ids before and after them still become maps, in
    // the order listed.
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0].source.id, 12);
    EXPECT_EQ(maps[1].source.id, 13);
}

TEST(MapToolRefusalsTest, AGroundRowWithAControlByteIsQuotedEscaped) {
    std::string text = maptool::StubMapSource(3);
    // "ground\n" is 7 characters long, so this is the index of the first tile of the first ground
    // row.
    const std::size_t ground = text.find("ground\n") + 7;
    // The third tile of that row is overwritten in place, so the row keeps its length and only the
    // tile itself is wrong.
    text[ground + 2] = '\0';
    std::vector<std::string> errors;
    EXPECT_FALSE(maptool::ParseMapSource(text, "maps/3/map.txt", 3, errors));
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(ground), '\n')) + 1;
    EXPECT_TRUE(Has(errors, "maps/3/map.txt:" + std::to_string(line) + ": the tile '\\x00' is not in the legend"))
        << Joined(errors);
    // The raw zero byte must not reach any message, only its escaped form.
    for (const std::string& error : errors) {
        EXPECT_EQ(error.find('\0'), std::string::npos);
    }
}

TEST(MapToolRefusalsTest, CommandsOfUnknownTypesAreRefusedNamingTheFileAndEvent) {
    std::vector<std::string> errors;
    const auto source = maptool::ParseMapSource(maptool::StubMapSource(3), "maps/3/map.txt", 3, errors);
    ASSERT_TRUE(source) << Joined(errors);
    const std::string events = R"({
        "1": {"X": 2, "Y": 2, "PAGES": [{"COMMANDS": [
            {"TYPE": " control-switches ", "ID": 5, "VALUE": true},
            {"TYPE": "SHOW-MESAGE"},
            {"ID": 4},
            {"TYPE": "CONDITIONAL-BRANCH", "CONDITIONS": [],
             "TRUE-ACTIONS": [{"TYPE": "DELAY", "DURATION": 1}], "FALSE-ACTIONS": [{"TYPE": "JUMP\u0000"}]}]}]},
        "2": {"X": 3, "Y": 2, "PAGES": [{"COMMANDS": [{"TYPE": "DELAY", "DURATION": 1}]}]}})";
    const maptool::ContentIndex index;
    EXPECT_FALSE(maptool::MapCompiler(index).Check(*source, events, "maps/3/events.json", errors));
    for (const char* expected : {"maps/3/events.json: event 1: the command type \"SHOW-MESAGE\" is unknown",
                                 "maps/3/events.json: event 1: the command type \"\" is unknown",
                                 "maps/3/events.json: event 1: the command type \"JUMP\\x00\" is unknown"}) {
        EXPECT_TRUE(Has(errors, expected)) << expected << "\nin\n" << Joined(errors);
    }
    // One error for each of the three bad commands, so neither the accepted spelling nor event 2
    // adds another.
    EXPECT_EQ(errors.size(), 3u) << Joined(errors);
}

} // namespace

namespace {

// The errors of one event whose page holds `commands` (a JSON list's members), checked against `index`.
std::vector<std::string> CommandErrors(const std::string& commands,
                                       const maptool::ContentIndex& index = maptool::ContentIndex()) {
    std::vector<std::string> errors;
    // The stub map serves as a valid ground, so whatever lands in the list comes from the
    // commands.
    const auto source = maptool::ParseMapSource(maptool::StubMapSource(3), "maps/3/map.txt", 3, errors);
    EXPECT_TRUE(source) << Joined(errors);
    const std::string events = R"({"1": {"X": 2, "Y": 2, "PAGES": [{"COMMANDS": [)" + commands + "]}]}}";
    // The returned verdict is not used; callers judge by the list, which is empty when the
    // commands pass.
    maptool::MapCompiler(index).Check(*source, events, "maps/3/events.json", errors);
    return errors;
}

} // namespace

// Commands of known types whose keys the game cannot carry out as written: each is refused with one line
// that names the command and what it lacks; the same commands written well pass.
TEST(MapToolRefusalsTest, CommandsWithMissingKeysOrValuesOutOfRangeAreRefused) {
    // The name appears only in the failure trace, the command is one JSON object, and expected is
    // a part of the message it must cause.
    struct Case {
        const char* name;
        const char* command;
        const char* expected;
    };
    // Several values sit just outside a limit: 2147483648 is one more than a 32-bit int can hold,
    // and switch 0 is one below the first valid switch. The value 1e308 still fits a double, so it
    // has to be refused by range and not by parsing.
    const Case cases[] = {
        {"choices without keys", R"({"TYPE": "SHOW-CHOICES"})", "a SHOW-CHOICES command: it needs two BRANCHES"},
        {"one choice", R"({"TYPE": "SHOW-CHOICES", "BRANCHES": [{"TEXT": "npcs/000-answers>1"}]})",
         "it needs two BRANCHES"},
        {"a switch past the int range", R"({"TYPE": "CONTROL-SWITCHES", "ID": 2147483648, "VALUE": true})",
         "a CONTROL-SWITCHES command: its ID \"2147483648\" is no switch (1 to 10000)"},
        {"switch 0", R"({"TYPE": "CONTROL-SWITCHES", "ID": 0, "VALUE": true})", "its ID \"0\" is no switch"},
        {"a switch without a value", R"({"TYPE": "CONTROL-SWITCHES", "ID": 4})", "it has no VALUE"},
        {"a delay for ever", R"({"TYPE": "DELAY", "DURATION": 1e308})",
         "a DELAY command: its DURATION \"1e+308\" is not 0 to 60 seconds"},
        {"a delay of no number", R"({"TYPE": "DELAY", "DURATION": "soon"})", "its DURATION \"soon\""},
        {"a branch without keys", R"({"TYPE": "CONDITIONAL-BRANCH"})",
         "a CONDITIONAL-BRANCH command: it has no list of CONDITIONS"},
        {"a branch on switch 0",
         R"({"TYPE": "CONDITIONAL-BRANCH", "CONDITIONS": [{"TYPE": "SWITCH", "ID": 0, "VALUE": true}],
             "TRUE-ACTIONS": []})",
         "a condition is not a SWITCH with an ID of 1 to 10000"},
        {"a move of event -7", R"({"TYPE": "MOVE-EVENT", "TARGET": -7, "SEQUENCE": []})",
         "a MOVE-EVENT command: its TARGET \"-7\" is no event"},
        {"a move without moves", R"({"TYPE": "MOVE-EVENT", "TARGET": 2})", "it has no SEQUENCE of moves"},
        {"an unknown call", R"({"TYPE": "NATIVE-CALL", "TEXT": "OPEN_PORTAL"})",
         "the call \"OPEN_PORTAL\" meets no script keyword"},
        {"a call short of arguments", R"({"TYPE": "NATIVE-CALL", "TEXT": "MOVE_CAMERA,1"})",
         "the call \"MOVE_CAMERA,1\" gives MOVE_CAMERA 1 of its 3 arguments"},
        {"a call without text", R"({"TYPE": "NATIVE-CALL"})", "a NATIVE-CALL command: it has no TEXT"},
        {"a battle with no enemies", R"({"TYPE": "BEGIN-BATTLE"})", "a BEGIN-BATTLE has no enemy party"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> errors = CommandErrors(c.command);
        // Exactly one error, so a command with several things missing is not reported again for
        // each of them. SHOW-CHOICES without any keys is such a case.
        EXPECT_EQ(errors.size(), 1u) << Joined(errors);
        EXPECT_TRUE(Has(errors, "maps/3/events.json: event 1: ")) << Joined(errors);
        EXPECT_TRUE(Has(errors, c.expected)) << c.expected << "\nin\n" << Joined(errors);
    }
    // These sit on the accepted side of the same limits: switches 1 and 10000, a delay of exactly
    // 60 seconds and a call with all 3 arguments. Target -1 passes although -7 is refused, an
    // empty SEQUENCE is still a list, and a keyword may be in lower case with spaces around it.
    const std::vector<std::string> good = CommandErrors(
        R"({"TYPE": "CONTROL-SWITCHES", "ID": 10000, "VALUE": false},
           {"TYPE": "DELAY", "DURATION": 60},
           {"TYPE": "CONDITIONAL-BRANCH", "CONDITIONS": [{"TYPE": "SWITCH", "ID": 1, "VALUE": true}],
            "TRUE-ACTIONS": [], "FALSE-ACTIONS": []},
           {"TYPE": "MOVE-EVENT", "TARGET": -1, "SEQUENCE": []},
           {"TYPE": "NATIVE-CALL", "TEXT": " heal_party "},
           {"TYPE": "NATIVE-CALL", "TEXT": "MOVE_CAMERA,1,2,3"})");
    EXPECT_TRUE(good.empty()) << Joined(good);
}

// Each problem of a sources folder is named for what it is: a row with a letter beyond ASCII, a map.txt
// that is a folder, a stray file, a folder that is no map id; a map that does not read is reported once,
// however many transfers lead into it.
TEST(MapToolRefusalsTest, SourceProblemsAreNamedForWhatTheyAreAndABrokenMapOnce) {
    SourcesFolder sources;
    std::string accented = maptool::StubMapSource(7);
    const std::size_t ground = accented.find("ground\n") + 7;
    // One tile is replaced by the two UTF-8 bytes of an accented letter, so the row grows by one
    // byte. The tool must name the letter and not also complain about the row's length.
    accented.replace(ground, 1, "\xC3\xA9");
    sources.Write("7/map.txt", accented);
    sources.Write("7/events.json", "{}");
    // A folder takes the name of the file, so the path exists but cannot be read as a map.
    std::filesystem::create_directories(sources.path() / "8" / "map.txt");
    sources.Write("8/events.json", "{}");
    // The map text itself is valid, which leaves the folder's name as the problem to report.
    sources.Write("-3/map.txt", maptool::StubMapSource(3));
    sources.Write("notes.md", "stray");
    // This folder must pass without any message, unlike the stray file next to it.
    sources.Write("OLD-SCREEN/DATA.json", "{}");
    // Two transfers lead to map 7 and one to map 8, neither of which reads. None of the three may
    // add an error, because the broken maps are already reported themselves.
    const std::string transfers = R"({"1": {"X": 2, "Y": 2, "PAGES": [{"COMMANDS": [
        {"TYPE": "TRANSFER", "ID": 7, "X": 1, "Y": 1}, {"TYPE": "TRANSFER", "ID": 7, "X": 2, "Y": 1},
        {"TYPE": "TRANSFER", "ID": 8, "X": 1, "Y": 1}]}]}})";
    sources.Write("9/map.txt", maptool::StubMapSource(9));
    sources.Write("9/events.json", transfers);
    std::vector<std::string> errors;
    maptool::ContentIndex index;
    // The reader also records which maps it could not read. The index must have that list before
    // Check runs, so that transfers into those maps are not reported as well.
    const std::vector<maptool::MapInput> maps = maptool::ReadMapInputs(sources.path(), errors, &index.unreadableMaps);
    // Only map 9 reads. The test has to stop here otherwise, since maps[0] is used below.
    ASSERT_EQ(maps.size(), 1u) << Joined(errors);
    for (const maptool::MapInput& map : maps) {
        // Only maps that were read get a size, so 7 and 8 are known to the index solely as
        // unreadable.
        index.mapSizes[map.source.id] = {map.source.columns, map.source.rows};
    }
    maptool::MapCompiler(index).Check(maps[0].source, maps[0].events, maps[0].eventsFile, errors);
    const std::string root = sources.path().string();
    for (const std::string& expected :
         {std::string("7/map.txt:"), std::string("tiles are single ASCII characters"),
          root + "/8: map.txt and events.json must be files", root + "/-3: the folder's name is not a map id",
          root + "/notes.md: a stray file"}) {
        EXPECT_TRUE(Has(errors, expected)) << expected << "\nin\n" << Joined(errors);
    }
    EXPECT_FALSE(Has(errors, "tiles, the map is")) << "no row length for the accented row\n" << Joined(errors);
    EXPECT_FALSE(Has(errors, "OLD-SCREEN")) << Joined(errors);
    EXPECT_FALSE(Has(errors, "TRANSFER")) << Joined(errors);
    // One error each for the accented row, the folder named map.txt, the folder -3 and the stray
    // file. The first two expected texts above belong to the same message.
    EXPECT_EQ(errors.size(), 4u) << Joined(errors);
}
