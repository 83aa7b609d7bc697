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
        path_ = std::filesystem::temp_directory_path() / ("maptool-test-" + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
    }
    ~SourcesFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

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
    EXPECT_EQ(errors.size(), 7u) << Joined(errors);
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0].source.id, 12);
    EXPECT_EQ(maps[1].source.id, 13);
}

TEST(MapToolRefusalsTest, AGroundRowWithAControlByteIsQuotedEscaped) {
    std::string text = maptool::StubMapSource(3);
    const std::size_t ground = text.find("ground\n") + 7;
    text[ground + 2] = '\0';
    std::vector<std::string> errors;
    EXPECT_FALSE(maptool::ParseMapSource(text, "maps/3/map.txt", 3, errors));
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(ground), '\n')) + 1;
    EXPECT_TRUE(Has(errors, "maps/3/map.txt:" + std::to_string(line) + ": the tile '\\x00' is not in the legend"))
        << Joined(errors);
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
    EXPECT_EQ(errors.size(), 3u) << Joined(errors);
}

} // namespace
