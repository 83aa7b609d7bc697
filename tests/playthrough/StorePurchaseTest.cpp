// A diamond pack bought in the real executable against the sandbox store, driven by `store-purchase.txt`,
// then the game started again and continued by `store-continue.txt`: the stored game holds the pack once
// and the store has nothing left unfinished. Each step writes a screenshot
// (build/<preset>/screenshots/playthrough/).
#include "engine/codec/Json.h"
#include "tests/support/ChildProcess.h"
#include "tests/app/TempFolder.h"
#include "tests/playthrough/PlaythroughFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::chrono::minutes kRunLimit{12};

// Plays the script (its "SHOTS/" names the screenshot folder) for `frames` frames in the data folder.
void Play(const std::filesystem::path& scriptPath, const std::filesystem::path& folder,
          const std::vector<std::string>& extra, int frames) {
    std::string script = ReadText(scriptPath);
    ASSERT_FALSE(script.empty()) << scriptPath;
    const std::filesystem::path shots = VELK_SCREENSHOTS_DIR;
    std::filesystem::create_directories(shots);
    for (std::size_t at = script.find("SHOTS/"); at != std::string::npos; at = script.find("SHOTS/", at)) {
        script.replace(at, 6, shots.string() + "/");
    }
    const std::filesystem::path copy = folder / scriptPath.filename();
    std::ofstream(copy) << script;
    std::vector<std::string> args = {VELK_APP_BINARY, "--headless",           "--data-dir", (folder / "data").string(),
                                     "--frames",      std::to_string(frames), "--input",    copy.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    ChildProcess velk(args);
    ASSERT_TRUE(velk.Started()) << "cannot start " << VELK_APP_BINARY;
    EXPECT_EQ(velk.Wait(kRunLimit), 0);
}

engine::Json StoredGame(const std::filesystem::path& folder) {
    const auto stored = engine::Json::Parse(ReadText(folder / "data" / "save-data"));
    EXPECT_TRUE(stored.ok) << "no stored game: " << stored.error;
    return stored.value;
}

TEST(StorePurchaseTest, APackBoughtFromTheTopMenuIsInTheWalletOnceAndStillAfterARestart) {
    const TempFolder folder;
    ASSERT_FALSE(folder.path().empty()) << "cannot make a temporary folder";
    Play(VELK_STORE_PURCHASE_SCRIPT, folder.path(), {"--map", "1"}, 60 * 14);
    const engine::Json bought = StoredGame(folder.path());
    EXPECT_EQ(Number(bought["DIAMONDS"]), 500);
    EXPECT_EQ(bought["CREDITED_PURCHASES"].Items().size(), 1u);
    const auto ledger = engine::Json::Parse(ReadText(folder.path() / "data" / "purchases" / "unfinished.json"));
    ASSERT_TRUE(ledger.ok);
    EXPECT_EQ(ledger.value["UNFINISHED"].Count(), 0) << "finished once the save held it";

    Play(VELK_STORE_CONTINUE_SCRIPT, folder.path(), {}, 60 * 18);
    const engine::Json continued = StoredGame(folder.path());
    EXPECT_EQ(Number(continued["DIAMONDS"]), 500);
    EXPECT_EQ(continued["CREDITED_PURCHASES"].Items().size(), 1u);
}

} // namespace
