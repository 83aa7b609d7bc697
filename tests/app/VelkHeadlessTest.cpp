#include "tests/support/ChildProcess.h"
#include "tests/app/DesktopKeysScript.h"
#include "tests/app/NewGameScript.h"
#include "tests/app/TempFolder.h"
#include "tests/app/TitleScreenshot.h"
#include "tests/app/WildBattleScript.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <string>

namespace {

// Generous: a sanitizer build on a machine busy with other builds starts and runs many times slower.
constexpr std::chrono::seconds kRunLimit{600};

class VelkHeadlessTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder_.path().empty()) << "cannot make a temporary folder"; }

    // Runs the game headless with `flags`; its exit code, or none when it did not end by itself.
    std::optional<int> RunVelk(std::vector<std::string> flags) {
        std::vector<std::string> args{VELK_APP_BINARY, "--headless", "--data-dir", (folder_.path() / "data").string()};
        args.insert(args.end(), flags.begin(), flags.end());
        ChildProcess velk(args);
        EXPECT_TRUE(velk.Started()) << "cannot start " << VELK_APP_BINARY;
        return velk.Wait(kRunLimit);
    }

    TempFolder folder_;
};

TEST_F(VelkHeadlessTest, ScreenshotOfTheLastFrameShowsTheTitleAtTheWindowSize) {
    struct Case {
        std::vector<std::string> sizeFlags;
        int width;
        int height;
    };
    const Case cases[] = {{{}, 1334, 750}, {{"--size", "1024x768"}, 1024, 768}};
    for (const Case& c : cases) {
        const std::filesystem::path shot = folder_.path() / ("shot-" + std::to_string(c.width) + ".png");
        std::vector<std::string> flags{"--frames", "60", "--screenshot", shot.string()};
        flags.insert(flags.end(), c.sizeFlags.begin(), c.sizeFlags.end());
        EXPECT_EQ(RunVelk(flags), 0);
        const TitleScreenshot read = TitleScreenshot::Read(shot);
        EXPECT_TRUE(read.showsTitle) << read.problem;
        EXPECT_EQ(read.width, c.width);
        EXPECT_EQ(read.height, c.height);
    }
}

// A whole first run of the executable, twelve seconds of game: it takes about 20 s in the sanitizer build.
TEST_F(VelkHeadlessTest, ScriptedTapsPlayANewGameIntoTheIntroMap) {
    const std::filesystem::path script = folder_.path() / "new-game.txt";
    const std::filesystem::path title = folder_.path() / "title.png";
    const std::filesystem::path map = folder_.path() / "map.png";
    ASSERT_TRUE(NewGameScript::Write(script, title, map, 11.5));
    EXPECT_EQ(RunVelk({"--frames", "720", "--input", script.string()}), 0);
    const TitleScreenshot read = TitleScreenshot::Read(title);
    EXPECT_TRUE(read.showsTitle) << read.problem;
    EXPECT_TRUE(std::filesystem::exists(map));
    std::string problem;
    EXPECT_TRUE(NewGameScript::StoredNewGame(folder_.path() / "data", problem)) << problem;
}

// From a stored game into a wild battle and back to the map: the transition zooms its picture 55 times,
// which the software renderer of every headless run draws. About 30 s of game, 80-140 s in the sanitizer build.
TEST_F(VelkHeadlessTest, AWildBattleFromAStoredGameOpensAndReturnsToTheMap) {
    const std::filesystem::path script = folder_.path() / "wild-battle.txt";
    const std::filesystem::path battle = folder_.path() / "battle.png";
    const std::filesystem::path map = folder_.path() / "map.png";
    ASSERT_TRUE(WildBattleScript::Write(folder_.path() / "data", script, battle, map));
    EXPECT_EQ(RunVelk({"--frames", std::to_string(WildBattleScript::kFrames), "--input", script.string()}), 0);
    EXPECT_EQ(WildBattleScript::NotBattle(battle), "");
    EXPECT_EQ(WildBattleScript::NotMap(map), "");
}

// The desktop edition (--desktop) played with keys: the game is stored in the desktop store, the drawn
// cursor shows beside YES and the backpack opens from I.
// About 25 s of game, 100 s in the sanitizer build.
TEST_F(VelkHeadlessTest, TheDesktopEditionSavesWithKeysAndDrawsItsCursor) {
    const std::filesystem::path data = folder_.path() / "data";
    const std::filesystem::path script = folder_.path() / "desktop-keys.txt";
    const std::filesystem::path confirm = folder_.path() / "confirm.png";
    const std::filesystem::path backpack = folder_.path() / "backpack.png";
    ASSERT_TRUE(DesktopKeysScript::Write(data, script, confirm, backpack));
    const auto readAll = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string stored = readAll(data / "zarnling-save-generic.dat");
    EXPECT_EQ(
        RunVelk({"--desktop", "--frames", std::to_string(DesktopKeysScript::kFrames), "--input", script.string()}), 0);
    // Entering the map stores the game once, which makes the copy read at the start the previous one; only
    // the save made with the keys writes a second time and so replaces that previous copy.
    EXPECT_TRUE(readAll(data / "zarnling-save-generic.dat.previous") != stored) << "no save after the map's own";
    EXPECT_EQ(DesktopKeysScript::NoCursorIn(confirm, 400, 420, 120, 90), "");
    EXPECT_TRUE(std::filesystem::exists(backpack));
}

// The desktop edition wins a wild battle with keys only: the A key walks into the grass, Return
// picks the skill under the cursor and closes the victory log. About 30 s of game, 100 s in the ci build.
TEST_F(VelkHeadlessTest, TheDesktopEditionWinsAWildBattleWithKeys) {
    const std::filesystem::path script = folder_.path() / "desktop-battle.txt";
    const std::filesystem::path battle = folder_.path() / "battle.png";
    const std::filesystem::path victory = folder_.path() / "victory.png";
    const std::filesystem::path map = folder_.path() / "map.png";
    ASSERT_TRUE(WildBattleScript::WriteWithKeys(folder_.path() / "data", script, battle, victory, map));
    EXPECT_EQ(RunVelk({"--desktop", "--seed", "7", "--frames", std::to_string(WildBattleScript::kFramesWithKeys),
                       "--input", script.string()}),
              0);
    EXPECT_EQ(WildBattleScript::NotBattle(battle), "");
    EXPECT_EQ(WildBattleScript::NotVictory(victory), "");
    EXPECT_EQ(WildBattleScript::NotDesktopMap(map), "");
}

TEST_F(VelkHeadlessTest, InputScriptThatDoesNotReadEndsAtOnceNamingItsLine) {
    const std::filesystem::path script = folder_.path() / "bad.txt";
    std::ofstream(script) << "1.0 tap 10 10\n2.0 wave 3\n";
    EXPECT_EQ(RunVelk({"--frames", "2", "--input", script.string()}), 2);
    EXPECT_EQ(RunVelk({"--frames", "2", "--input", (folder_.path() / "missing.txt").string()}), 2);
}

#ifdef VELK_DEVELOPER_BUILD
// The command line's own answers, with what it printed (standard output and errors together).
TEST_F(VelkHeadlessTest, AnUnknownSceneEndsWithAnErrorNamingTheScenesAndHelpListsThem) {
    const std::filesystem::path output = folder_.path() / "output.txt";
    auto run = [&](const std::string& flags) -> std::pair<std::optional<int>, std::string> {
        ChildProcess shell({"/bin/sh", "-c", std::string("\"") + VELK_APP_BINARY + "\" " + flags + " > \"" +
                                                 output.string() + "\" 2>&1"});
        const std::optional<int> code = shell.Wait(kRunLimit);
        std::ifstream in(output);
        return {code, std::string(std::istreambuf_iterator<char>(in), {})};
    };
    const auto [unknownCode, unknown] = run("--headless --frames 2 --scene NoSuchScene");
    ASSERT_TRUE(unknownCode);
    EXPECT_NE(*unknownCode, 0);
    EXPECT_NE(unknown.find("NoSuchScene"), std::string::npos) << unknown;
    const auto [helpCode, help] = run("--help");
    EXPECT_EQ(helpCode, 0);
    for (const char* scene : {"VelkTitle", "VelkMapScene", "FieldScreen", "BattleScreen", "WorldMap"}) {
        EXPECT_NE(unknown.find(scene), std::string::npos) << scene << " not named in: " << unknown;
        EXPECT_NE(help.find(scene), std::string::npos) << scene << " not listed by --help: " << help;
    }
}
#endif

TEST_F(VelkHeadlessTest, ScreenshotThatCannotBeWrittenEndsWithAnError) {
    const std::filesystem::path shot = folder_.path() / "missing-folder" / "shot.png";
    EXPECT_EQ(RunVelk({"--frames", "2", "--screenshot", shot.string()}), 1);
    EXPECT_FALSE(std::filesystem::exists(shot));
}

} // namespace
