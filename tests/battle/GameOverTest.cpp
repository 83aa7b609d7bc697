// The game-over scene: the locked first second, the checkpoint return and loading the stored game, also with
// the desktop edition's keys.
#include "battle/VelkGameOver.h"
#include "core/storage/MobileSavingUtility.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "services/cache/VelkCache.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/DesktopCursorHolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class GameOverTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        VelkGameOver::BLOCK_NEXT_AUTOSAVE = false;
        engine::SceneManager::RegisterScene(VelkGameOver::kMapScene, [] { engine::GameObject::Create("MapStandIn"); });
    }
    void TearDown() override {
        VelkGameOver::BLOCK_NEXT_AUTOSAVE = false;
        // Only tests that called AddLoadableMap have a root to undo. The standard roots come back
        // before the folder is deleted, so the resource system is never left pointing at a missing
        // directory.
        if (!extraRoot.empty()) {
            engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
            std::filesystem::remove_all(extraRoot);
        }
        BattleFixture::TearDown();
    }
    // Runs one frame after the load before looking up the canvas. That frame counts towards the
    // scene's clock, so the waits in the tests are measured from slightly after the opening.
    VelkGameOver& OpenScene() {
        LoadScene(VelkGameOver::kScene);
        RunFrames(1);
        engine::GameObject* canvas = engine::GameObject::Find("GameOverCanvas");
        return *canvas->GetComponent<VelkGameOver>();
    }
    // A content root with map `id` loadable (its EVENTS and GRASSES documents).
    void AddLoadableMap(int id) {
        extraRoot = dataFolder() / "extra-content";
        const std::filesystem::path folder = extraRoot / "Velk/PROJECT/resources/maps" / std::to_string(id);
        std::filesystem::create_directories(folder);
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before the roots are set.
        std::ofstream(folder / "EVENTS.json") << "{}";
        std::ofstream(folder / "GRASSES.json") << "[]";
        // The list given here replaces the earlier one, which is why the two standard roots are
        // repeated.
        engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR, extraRoot});
    }
    std::filesystem::path extraRoot;
};

TEST_F(GameOverTest, ChoicesWaitForTheFadeThenTheCheckpointBlocksOneAutosave) {
    AddLoadableMap(42);
    VelkSaveData::current->mapID = 7;
    VelkSaveData::current->lastRespawnMapID = 42;
    VelkSaveData::current->lastRespawnX = 3;
    VelkSaveData::current->lastRespawnY = 9;
    VelkGameOver& scene = OpenScene();
    // At about 0.5 s the choice is still locked and the call must change nothing. The further 0.6
    // s brings the scene to about 1.1 s, past the locked first second.
    RunSeconds(0.5f);
    scene.LoadCheckpoint();
    EXPECT_FALSE(VelkGameOver::BLOCK_NEXT_AUTOSAVE);
    RunSeconds(0.6f);
    scene.LoadCheckpoint();
    // A second choice in the same frame must not displace the first: the flag stays set and the
    // checkpoint's map is still the one reached.
    scene.LoadGame();
    EXPECT_TRUE(VelkGameOver::BLOCK_NEXT_AUTOSAVE);
    // The two checks bracket the two-second transition: 1.9 s after the choice the save still
    // names map 7, and at 2.1 s it names map 42 with the respawn position.
    RunSeconds(1.9f);
    EXPECT_EQ(VelkSaveData::current->mapID, 7);
    RunSeconds(0.2f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkGameOver::kMapScene);
    EXPECT_EQ(VelkSaveData::current->mapID, 42);
    EXPECT_EQ(VelkSaveData::current->playerX, 3);
    EXPECT_EQ(VelkSaveData::current->playerY, 9);
    // Any save clears the block again.
    VelkSaveData::current->PerformDataSave();
    EXPECT_FALSE(VelkGameOver::BLOCK_NEXT_AUTOSAVE);
}

TEST_F(GameOverTest, CheckpointOnAMapThatCannotLoadStaysOnTheCurrentMap) {
    VelkSaveData::current->mapID = 7;
    VelkSaveData::current->playerX = 4;
    // No root offers a map 999, so the respawn point is unusable. The map scene must still open,
    // with the map and position the save already had.
    VelkSaveData::current->lastRespawnMapID = 999;
    VelkGameOver& scene = OpenScene();
    RunSeconds(1.1f);
    scene.LoadCheckpoint();
    RunSeconds(2.2f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkGameOver::kMapScene);
    EXPECT_EQ(VelkSaveData::current->mapID, 7);
    EXPECT_EQ(VelkSaveData::current->playerX, 4);
}

TEST_F(GameOverTest, LoadGameIsSilentWithoutASaveAndSaysSoForADamagedOne) {
    VelkGameOver& scene = OpenScene();
    RunSeconds(1.1f);
    scene.LoadGame();
    EXPECT_FALSE(scene.messageLabel->gameObject().activeSelf());
    // An unlocked scene means the player can still choose something else after the attempt that
    // found no save.
    EXPECT_FALSE(scene.lockedScene);
    std::ofstream(engine::DataFolder::Get() / "save-data") << "this is not a save";
    // The file has to be seen as existing, or the next call would only repeat the case without a
    // save.
    ASSERT_TRUE(MobileSavingUtility::DoesWrittenSaveDataFileExist());
    // Holding a shared pointer keeps the live save alive, so the later comparison cannot match a
    // new object that happens to reuse its address.
    const std::shared_ptr<VelkSaveData> live = VelkSaveData::current;
    scene.LoadGame();
    EXPECT_TRUE(scene.messageLabel->gameObject().activeSelf());
    // Longer than the two-second transition, so a scene change wrongly started by the damaged save
    // would have shown by now. The checkpoint afterwards proves that the failure left the choices
    // open.
    RunSeconds(2.5f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkGameOver::kScene);
    EXPECT_EQ(VelkSaveData::current, live);
    scene.LoadCheckpoint();
    RunSeconds(2.2f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkGameOver::kMapScene);
}

TEST_F(GameOverTest, LoadGameReadsTheStoredSave) {
    VelkSaveData::current->coins = 4321;
    ASSERT_TRUE(VelkSaveData::current->PerformDataSave().stored);
    // Changed only in memory after the save, so 4321 can come back only by reading the stored
    // file.
    VelkSaveData::current->coins = 1;
    // Set after the save, because saving clears the flag. LoadGame must clear it at once, before
    // the transition ends.
    VelkGameOver::BLOCK_NEXT_AUTOSAVE = true;
    VelkGameOver& scene = OpenScene();
    RunSeconds(1.1f);
    scene.LoadGame();
    EXPECT_FALSE(VelkGameOver::BLOCK_NEXT_AUTOSAVE);
    RunSeconds(2.2f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkGameOver::kMapScene);
    EXPECT_EQ(VelkSaveData::current->coins, 4321);
}

// The desktop edition with the keys alone: the cursor comes to the checkpoint button 0.7 s in, right and left
// move it between the two ways back, and action loads the stored game.
TEST_F(GameOverTest, KeysChooseTheStoredSave) {
    edition.Select(true);
    MakeDesktopCursorHolder();
    VelkSaveData::current->coins = 4321;
    ASSERT_TRUE(VelkSaveData::current->PerformDataSave().stored);
    VelkSaveData::current->coins = 1;
    // Queues the tap for the coming frame and runs two frames, so that frame has passed before the
    // cursor is checked.
    const auto press = [&](engine::Key key) {
        input().TapKey(frame() + 1, key);
        RunFrames(2);
    };
    OpenScene();
    RunSeconds(0.6f);
    EXPECT_FALSE(VelkSteam::currentCursorLocation);
    RunSeconds(0.2f);
    EXPECT_TRUE(VelkSteam::IsCursor("gameover_checkpoint"));
    press(engine::Key::RightArrow);
    EXPECT_TRUE(VelkSteam::IsCursor("gameover_load"));
    press(engine::Key::LeftArrow);
    EXPECT_TRUE(VelkSteam::IsCursor("gameover_checkpoint"));
    press(engine::Key::RightArrow);
    // Without this pause Return would come too early: 0.8 s of waiting plus three presses of two
    // frames is about 0.9 s, still inside the locked first second. The pause brings it to about
    // 1.2 s.
    RunSeconds(0.3f);
    press(engine::Key::Return);
    EXPECT_FALSE(VelkSteam::currentCursorLocation);
    RunSeconds(2.2f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkGameOver::kMapScene);
    EXPECT_EQ(VelkSaveData::current->coins, 4321);
}

TEST_F(GameOverTest, StarsLoopThroughTheirFramesAtNineHundredthsOfASecond) {
    const VelkCache::SpriteListRef stars = VelkCache::GetCharacterSprites("$STARS", "DOWN", "IDLE");
    // With fewer than two pictures no change could be observed.
    ASSERT_TRUE(stars && stars->size() >= 2);
    VelkGameOver& scene = OpenScene();
    // Gives the index of the picture on display, or -1 for one outside the list, which then fails
    // the next-picture check in the loop.
    const auto shown = [&] {
        for (std::size_t i = 0; i < stars->size(); ++i) {
            if (scene.starsDisplay->sprite() == (*stars)[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // Frame by frame over 0.8 s: every change moves to the next picture, wrapping after the last, and comes
    // 0.09 s after the one before (5 or 6 frames at 60 a second).
    const int count = static_cast<int>(stars->size());
    std::vector<int> changedAt;
    int last = shown();
    EXPECT_EQ(last, 0);
    for (int f = 1; f <= 48; ++f) {
        RunFrames(1);
        const int now = shown();
        if (now != last) {
            EXPECT_EQ(now, (last + 1) % count) << "at frame " << f;
            changedAt.push_back(f);
            last = now;
        }
    }
    // Starting from picture 0, count changes return to it and one more begins the second round. In
    // 48 frames there is time for about eight changes, since 48 / 5.4 is 8.9.
    ASSERT_GE(changedAt.size(), static_cast<std::size_t>(count + 1)) << "the stars did not loop";
    // Starts at the second change because the first has no earlier one to measure from. Steps due
    // at 5.4, 10.8 and 16.2 frames, for example, are first met at frames 6, 11 and 17, giving gaps
    // of 5 and 6.
    for (std::size_t i = 1; i < changedAt.size(); ++i) {
        const int gap = changedAt[i] - changedAt[i - 1];
        EXPECT_TRUE(gap == 5 || gap == 6) << "change " << i << " after " << gap << " frames";
    }
}

} // namespace
