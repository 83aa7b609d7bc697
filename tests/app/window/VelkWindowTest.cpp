// The game in a real X window: it shows the title, and a close request from the window system ends it with
// code 0. Needs a display (scripts/xvfb-run-test starts a virtual one).
#include "tests/support/ChildProcess.h"
#include "tests/app/NewGameScript.h"
#include "tests/app/TempFolder.h"
#include "tests/app/TitleScreenshot.h"
#include "tests/app/WildBattleScript.h"
#include "tests/app/window/XSession.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// Generous: a sanitizer build on a machine busy with other builds starts and runs many times slower.
constexpr std::chrono::seconds kLimit{150};
constexpr const char* kTitle = "Velk";

// The window system's libraries (X, D-Bus, GL) keep allocations for the life of the process, which the leak
// checker of sanitizer builds would report at exit; the game's own leaks are checked by the headless runs.
std::string SanitizerOptions() {
    const char* inherited = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (inherited && *inherited ? std::string(inherited) + ":" : "") +
           "detect_leaks=0";
}

std::vector<std::string> WindowEnvironment() {
    return {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", SanitizerOptions()};
}

class VelkWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) {
            GTEST_SKIP() << "needs an X display; ctest runs this under xvfb-run";
        }
        ASSERT_FALSE(folder_.path().empty()) << "cannot make a temporary folder";
    }

    std::vector<std::string> VelkArgs(std::vector<std::string> flags) const {
        std::vector<std::string> args{VELK_APP_BINARY, "--data-dir", (folder_.path() / "data").string()};
        args.insert(args.end(), flags.begin(), flags.end());
        return args;
    }

    TempFolder folder_;
};

TEST_F(VelkWindowTest, WindowShowsTheTitle) {
    const std::filesystem::path shot = folder_.path() / "window.png";
    ChildProcess velk(VelkArgs({"--frames", "90", "--screenshot", shot.string()}), WindowEnvironment());
    ASSERT_TRUE(velk.Started());
    EXPECT_EQ(velk.Wait(kLimit), 0);
    const TitleScreenshot read = TitleScreenshot::Read(shot);
    EXPECT_TRUE(read.showsTitle) << read.problem;
    EXPECT_EQ(read.width, 1334);
    EXPECT_EQ(read.height, 750);
}

// A whole first run in the window, thirteen seconds of game or more (as fast as the window draws).
TEST_F(VelkWindowTest, ScriptedTapsInTheWindowPlayANewGameIntoTheIntroMap) {
    const std::filesystem::path script = folder_.path() / "new-game.txt";
    const std::filesystem::path title = folder_.path() / "title.png";
    const std::filesystem::path map = folder_.path() / "map.png";
    ASSERT_TRUE(NewGameScript::Write(script, title, map, 11.5));
    ChildProcess velk(VelkArgs({"--frames", "780", "--input", script.string()}), WindowEnvironment());
    ASSERT_TRUE(velk.Started());
    EXPECT_EQ(velk.Wait(kLimit), 0);
    const TitleScreenshot read = TitleScreenshot::Read(title);
    EXPECT_TRUE(read.showsTitle) << read.problem;
    EXPECT_TRUE(std::filesystem::exists(map));
    std::string problem;
    EXPECT_TRUE(NewGameScript::StoredNewGame(folder_.path() / "data", problem)) << problem;
}

// The wild transition's zoom in a window that SDL draws in software, as where no graphics card serves it.
TEST_F(VelkWindowTest, AWildBattleInASoftwareDrawnWindowOpensAndReturnsToTheMap) {
    const std::filesystem::path script = folder_.path() / "wild-battle.txt";
    const std::filesystem::path battle = folder_.path() / "battle.png";
    const std::filesystem::path map = folder_.path() / "map.png";
    ASSERT_TRUE(WildBattleScript::Write(folder_.path() / "data", script, battle, map));
    std::vector<std::string> environment = WindowEnvironment();
    environment.push_back("SDL_RENDER_DRIVER=software");
    ChildProcess velk(VelkArgs({"--frames", std::to_string(WildBattleScript::kFrames), "--input", script.string()}),
                      environment);
    ASSERT_TRUE(velk.Started());
    EXPECT_EQ(velk.Wait(kLimit * 4), 0);
    EXPECT_EQ(WildBattleScript::NotBattle(battle), "");
    EXPECT_EQ(WildBattleScript::NotMap(map), "");
}

TEST_F(VelkWindowTest, ClosingTheWindowEndsTheGameWithCodeZero) {
    XSession x;
    ASSERT_TRUE(x.IsOpen()) << "cannot open the display";
    ChildProcess velk(VelkArgs({}), WindowEnvironment());
    ASSERT_TRUE(velk.Started());
    unsigned long window = 0;
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (window == 0 && velk.Running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        window = x.FindWindow(velk.pid(), kTitle);
    }
    ASSERT_NE(window, 0u) << "the game showed no window titled " << kTitle;
    x.RequestClose(window);
    EXPECT_EQ(velk.Wait(kLimit), 0);
}

} // namespace
