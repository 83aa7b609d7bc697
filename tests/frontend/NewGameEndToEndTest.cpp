// A player's first run on a fresh device, headless with taps where a player would tap: the start-up scene,
// the title, the no-data box, a new game as a girl named ASH, the intro map; and a relaunch that shows it.
#include "content/species/VelkMonstersMetadata.h"
#include "engine/core/SceneManager.h"
#include "overworld/VelkMap.h"
#include "tests/frontend/FrontendFixture.h"

namespace {

using NewGameEndToEndTest = FrontendFixture;

TEST_F(NewGameEndToEndTest, CleanBootToANewGameAndARelaunchThatShowsIt) {
    VelkTitle& title = BootToTitle();
    ASSERT_FALSE(VelkSaveData::CheckSaveDataExists());
    FillNewGame(title, false, "ASH");
    Tap(title.newReadyButton);
    RunSeconds(2.1f);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), VelkMap::kSceneName);
    std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->mapID, 234);
    EXPECT_EQ(stored->playerX, 10);
    EXPECT_EQ(stored->playerY, 4);
    EXPECT_TRUE(stored->GetGlobalSwitch(6));
    // The play time counted from the new game to its save.
    EXPECT_GE(stored->playtimeSeconds, 1);
    EXPECT_LE(stored->playtimeSeconds, 3);

    VelkTitle& again = BootToTitle();
    RunSeconds(3.2f);
    Tap(*again.tapOverlay->GetComponent<engine::RectTransform>());
    ASSERT_TRUE(Shown(again.yesDataBox));
    stored = VelkSaveData::RetrieveSavedData();
    EXPECT_EQ(again.tamerLabel->text(), "ASH");
    EXPECT_EQ(again.playtimeLabel->text(), VelkTitle::FormatPlaytime(stored->playtimeSeconds));
    EXPECT_EQ(again.zarnlingLabel->text(), std::to_string(stored->CountCapturedZarnling()) + " / " +
                                               std::to_string(VelkMonstersMetadata::GetMonsterList().size()));
}

} // namespace
