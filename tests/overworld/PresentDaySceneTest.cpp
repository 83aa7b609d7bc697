/*
 * Runs the present-day cutscene on the fixture's map and checks what stands in the scene at chosen
 * frames. Begin ends the intro narration and puts up a black box first, and the backdrop, tower
 * and flash loops follow about 1.5 s later. One test follows the scene until the camera has pulled
 * back and the black box is clear, and the other leaves the map midway and expects the scene's
 * objects to be gone.
 */
#include "events/cutscenes/PresentDayScene.h"

#include "engine/widgets/WidgetSprite.h"
#include "tests/overworld/PresentDayFixture.h"

namespace {

class PresentDaySceneTest : public PresentDayFixture {
protected:
    // Flash pictures alive now.
    static int Flashes() {
        // Each of the 11 names is looked up under both parents, so the count could reach 22; the
        // test below allows 11 at once.
        int count = 0;
        for (const char* name :
             {"T1-1", "T1-2", "T1-3", "T2-1", "T2-2", "T2-3", "T3-1", "T3-2", "T4-1", "T4-2", "T5-2"}) {
            const std::string background = std::string("MapContainer/FinalBattleBackdrop/BG/") + name;
            const std::string mountains = std::string("MapContainer/FinalBattleBackdrop/MOUNTAINS/") + name;
            count += engine::GameObject::Find(background) ? 1 : 0;
            count += engine::GameObject::Find(mountains) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(PresentDaySceneTest, TheNarrationEndsAndTheBackdropRevealsWithItsFlashesAndZoom) {
    PresentDayScene::Begin(*map_);
    RunFrames(1);
    EXPECT_FALSE(IntroNarration::main);
    EXPECT_FALSE(map_->introNarration);
    EXPECT_FALSE(map_->narrationEndSequence);
    EXPECT_TRUE(engine::GameObject::Find("MapContainer/InterfaceContainer/PresentDay/BlackBox"));
    EXPECT_FALSE(engine::GameObject::Find("MapContainer/FinalBattleBackdrop"));

    RunFrames(90); // 1.5 s: the reveal

    EXPECT_TRUE(engine::GameObject::Find("MapContainer/FinalBattleBackdrop"));
    EXPECT_TRUE(engine::GameObject::Find("MapContainer/ZoomContainer/ShakeContainer/FinalBattleTower"));
    EXPECT_FALSE(map_->mapBotSprite->enabled());
    EXPECT_EQ(map_->sequencesToDestroyOnMapTransition.size(), 5u);
    int most = 0;
    // Sampling after each frame for 12 s catches short flashes that a single look at the end could
    // miss.
    for (int i = 0; i < 60 * 12; ++i) {
        RunFrames(1);
        most = std::max(most, Flashes());
    }
    // 13.8 s after the call the camera has pulled back.
    RunFrames(60 + 20);
    EXPECT_FLOAT_EQ(map_->zoomContainer->transform().localScale().x, 0.5f);
    EXPECT_GT(most, 0);
    EXPECT_LE(most, 11);
    const auto black = engine::GameObject::Find("MapContainer/InterfaceContainer/PresentDay/BlackBox");
    ASSERT_TRUE(black);
    EXPECT_FLOAT_EQ(black->GetComponent<engine::WidgetSprite>()->color().a, 0.0f);
}

TEST_F(PresentDaySceneTest, AMapTransferRemovesTheBackdropAndStopsItsLoops) {
    PresentDayScene::Begin(*map_);
    // 100 frames pass the reveal, which the test above sees by frame 91.
    RunFrames(100);
    ASSERT_TRUE(engine::GameObject::Find("MapContainer/FinalBattleBackdrop"));
    map_->TransferToMap(3, 10, 4, "DOWN");
    // Five seconds give a loop that outlived the transfer time to show a flash again.
    RunFrames(300);
    EXPECT_FALSE(engine::GameObject::Find("MapContainer/FinalBattleBackdrop"));
    EXPECT_FALSE(engine::GameObject::Find("MapContainer/InterfaceContainer/PresentDay"));
    EXPECT_FALSE(engine::GameObject::Find("MapContainer/ZoomContainer/ShakeContainer/FinalBattleTower"));
    EXPECT_EQ(Flashes(), 0);
}

} // namespace
