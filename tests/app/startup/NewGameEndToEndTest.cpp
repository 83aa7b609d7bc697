// A player's first run on a fresh device, headless with taps where a player would tap: the start-up scene,
// the title, the no-data box, a new game as a girl named ASH, the intro map; and a relaunch that shows it.
#include "content/species/VelkMonstersMetadata.h"
#include "engine/core/SceneManager.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "tests/app/startup/FrontendFixture.h"

namespace {

using NewGameEndToEndTest = FrontendFixture;

engine::GameObject* FindStarter() {
    engine::GameObject* phone = engine::GameObject::Find("VelkStarter");
    return phone ? phone : engine::GameObject::Find("VelkStarter-IPAD");
}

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

// The first minutes of that game: the narration skipped, the hand-over on map 234 with its lines tapped
// through, BLIZO chosen on the screen the map opens, and the player standing in the home.
TEST_F(NewGameEndToEndTest, FirstRunThroughTheNarrationAndTheStarterChoiceOntoTheMap) {
    VelkTitle& title = BootToTitle();
    FillNewGame(title, false, "ASH");
    Tap(title.newReadyButton);
    RunSeconds(2.1f);
    engine::Ref<VelkMap> map = VelkMap::instance;
    ASSERT_TRUE(map);
    ASSERT_EQ(map->mapID, 234);
    // The narration ended as its skip button ends it (until the map plays it, there is nothing to skip).
    RunSeconds(6.0f);
    map->TerminateIntroNarrationSequence();

    // The hand-over's lines, each tapped away once it shows, up to the starter choice.
    engine::GameObject* screen = nullptr;
    for (int step = 0; step < 60 * 60 && !screen; ++step) {
        if (map && Shown(map->messageBox) && step % 30 == 0) {
            input().Tap(frame() + 1, {667.0f, 375.0f});
        }
        RunFrames(1);
        screen = FindStarter();
    }
    ASSERT_TRUE(screen) << "the hand-over never reached the starter choice";
    VelkStarter& starter = *screen->GetComponent<VelkStarter>();
    ChooseBlizo(starter);
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyBlizoTaken());

    RunSeconds(8.0f);
    EXPECT_FALSE(FindStarter());
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), VelkMap::kSceneName);
    map = VelkMap::instance;
    ASSERT_TRUE(map);
    EXPECT_EQ(map->mapID, 1);
    const VelkEvent* player = map->eventForID(0);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->x, 15);
    EXPECT_EQ(player->y, 5);
    EXPECT_TRUE(VelkSaveData::current->GetGlobalSwitch(1));
}

} // namespace
