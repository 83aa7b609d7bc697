// Screenshots of the older field for a person to look at, phone and tablet: the three maps with the player,
// the critters, grass (shaking on the route whose blocks hold monsters) and decorations, after the camera's
// zoom; and the game-over picture once it has faded in. Files go to build/<preset>/screenshots/legacy-field/.
#include "legacy/screens/GameOverScreenController.h"
#include "services/text/GameStrings.h"
#include "tests/legacy/LegacyFieldFixture.h"
#include "tests/support/ScreenshotFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class LegacyFieldScreenshotTest : public LegacyFieldWorld<ScreenshotFixture>,
                                  public ::testing::WithParamInterface<ScreenSize> {
protected:
    LegacyFieldScreenshotTest() : LegacyFieldWorld<ScreenshotFixture>(GetParam()) {}

    void SetUp() override {
        LegacyFieldWorld<ScreenshotFixture>::SetUp();
        GameStrings::SetupLanguage("ENGLISH");
    }
};

TEST_P(LegacyFieldScreenshotTest, ThreeMaps) {
    struct Shot {
        const char* map;
        int x;
        int y;
    };
    for (const Shot& shot : {Shot{"001-FOREST", 7, 5}, Shot{"003-ROUTE-101-1", 7, 6}, Shot{"004-ROUTE-102", 8, 7}}) {
        FieldScreenController& field = StartField(shot.map, shot.x, shot.y);
        EXPECT_TRUE(field.zoomed) << shot.map;
        EXPECT_FALSE(field.grassTilesList.empty()) << shot.map;
        EXPECT_GT(field.map->transform().Find("BottomSprites")->childCount() +
                      field.map->transform().Find("TopSprites")->childCount(),
                  0)
            << shot.map << " has decorations";
        EXPECT_FALSE(SaveScreenshot("legacy-field", shot.map).empty());
        ExpectShown(field.player.get(), std::string("the player on ") + shot.map);
        ExpectShown(field.mapBottom.get(), std::string("the ground of ") + shot.map);
    }
}

TEST_P(LegacyFieldScreenshotTest, GameOver) {
    LoadScene(GameOverScreenController::kScene);
    RunFrames(100);
    EXPECT_FALSE(SaveScreenshot("legacy-field", "game-over").empty());
    auto* screen = engine::GameObject::Find(GameOverScreenController::kScene);
    GameOverScreenController* controller = screen ? screen->GetComponent<GameOverScreenController>() : nullptr;
    ASSERT_NE(controller, nullptr);
    ExpectShown(controller->gameOverSprite.get(), "the game-over picture");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LegacyFieldScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
