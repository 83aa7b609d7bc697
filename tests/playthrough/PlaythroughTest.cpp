// The first steps of the game as a newcomer plays them, in the real executable from an empty data folder,
// driven only by the taps and keys of `first-steps.txt`: the title, a new game, the narration skipped, the
// starter, the home and, on the way out, the mother's golden trap, then the town. Each step writes a
// screenshot (build/<preset>/screenshots/playthrough/); the stored game is checked at the end.
#include "engine/codec/Json.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/TempFolder.h"
#include "tests/playthrough/PlaythroughFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

// The last step of the script lies at 71 s of game time.
constexpr int kFrames = 60 * 72;
// A limit only against a hung run: the sanitizer build on a busy machine needs many times the game time.
constexpr std::chrono::minutes kRunLimit{24};

TEST(PlaythroughTest, ANewcomerReachesTheTownWithTheStarterAndTheGoldenTrap) {
    const TempFolder folder;
    ASSERT_FALSE(folder.path().empty()) << "cannot make a temporary folder";
    const std::filesystem::path shots = VELK_SCREENSHOTS_DIR;
    std::filesystem::create_directories(shots);
    // The script names its screenshots "SHOTS/<step>.png".
    std::string script = ReadText(VELK_PLAYTHROUGH_SCRIPT);
    ASSERT_FALSE(script.empty()) << VELK_PLAYTHROUGH_SCRIPT;
    std::vector<std::string> steps;
    for (std::size_t at = script.find("SHOTS/"); at != std::string::npos; at = script.find("SHOTS/", at)) {
        const std::size_t end = script.find('\n', at);
        steps.push_back(script.substr(at + 6, end - at - 6));
        script.replace(at, 6, shots.string() + "/");
    }
    for (const std::string& step : steps) {
        std::filesystem::remove(shots / step);
    }
    const std::filesystem::path scriptFile = folder.path() / "first-steps.txt";
    std::ofstream(scriptFile) << script;

    const std::filesystem::path data = folder.path() / "data";
    ChildProcess velk({VELK_APP_BINARY, "--headless", "--data-dir", data.string(), "--frames", std::to_string(kFrames),
                       "--input", scriptFile.string()});
    ASSERT_TRUE(velk.Started()) << "cannot start " << VELK_APP_BINARY;
    EXPECT_EQ(velk.Wait(kRunLimit), 0);
    for (const std::string& step : steps) {
        EXPECT_TRUE(std::filesystem::exists(shots / step)) << "no screenshot of the step " << step;
    }

    const auto stored = engine::Json::Parse(ReadText(data / "save-data"));
    ASSERT_TRUE(stored.ok) << "no stored game: " << stored.error;
    const engine::Json& game = stored.value;
    EXPECT_EQ(game["PLAYER_NAME"].Value(), "ASH");
    EXPECT_EQ(Number(game["MAP_ID"]), 3) << "the step that failed: the way from the home to the town";
    ASSERT_EQ(game["PARTY"].Items().size(), 1u) << "the starter";
    EXPECT_EQ(game["PARTY"].Items()[0]["NAME"].Value(), "VULAZY");
    EXPECT_EQ(Number(game["GOLDEN_TRAPS"]), 1) << "the mother's golden trap";
    const auto& switches = game["SWITCHES"]["ROOT"].Items();
    ASSERT_GE(switches.size(), 741u);
    EXPECT_EQ(switches[0]["VALUE"].Value(), "True") << "the new game's story switch";
    EXPECT_EQ(switches[740]["VALUE"].Value(), "True") << "the golden trap was given";
}

} // namespace
