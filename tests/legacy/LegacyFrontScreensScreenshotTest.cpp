// Screenshots of the older front-end and world screens for a person to look at, phone and tablet: the title
// with its save box, the avatar step, the introduction, the world screen, the world map's unlock question,
// exploring, and the egg wheel spinning and showing its prize. Files go to build/<preset>/screenshots/legacy-front/.
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "legacy/LegacyTemplates.h"
#include "legacy/explore/ExploreScreenController.h"
#include "legacy/net/Server.h"
#include "legacy/state/Core.h"
#include "legacy/title/GenesisController.h"
#include "legacy/title/IntroductionScreenController.h"
#include "legacy/title/TitleScreenController.h"
#include "legacy/wheel/WheelScreenController.h"
#include "legacy/wheel/WheelSelectionScreenController.h"
#include "legacy/world/WorldMapController.h"
#include "legacy/world/WorldMapData.h"
#include "legacy/world/WorldScreenController.h"
#include "services/text/GameStrings.h"
#include "tests/legacy/LegacyShotPixels.h"
#include "tests/legacy/LegacyStateFixture.h"
#include "tests/legacy/LegacyTaps.h"
#include "tests/support/ScreenshotFixture.h"

#include <gtest/gtest.h>

namespace {

class LegacyFrontScreensScreenshotTest : public ScreenshotFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    LegacyFrontScreensScreenshotTest() : ScreenshotFixture(GetParam()) {}

    void SetUp() override {
        ScreenshotFixture::SetUp();
        LegacyStateFixture::PrepareState();
        VelkSaveData::android = true;
        LegacyTemplates::Register();
        GameStrings::SetupLanguage("ENGLISH");
        Core::ClearContainers();
    }
    void TearDown() override {
        Core::ClearContainers();
        ScreenshotFixture::TearDown();
    }
    // Saves the picture and checks that it shows a screen: more than a plain fill or a single panel.
    void Shot(const char* name) {
        EXPECT_FALSE(SaveScreenshot("legacy-front", name).empty()) << name;
        EXPECT_GT(Colours(), 8) << name << " shows hardly anything";
    }
};

TEST_P(LegacyFrontScreensScreenshotTest, TitleAndNewGame) {
    auto save = std::make_shared<VelkSaveData>();
    save->playerName = "Mira";
    save->coins = 1250;
    save->diamonds = 37;
    ASSERT_TRUE(save->PerformDataSave().stored);
    LoadScene(TitleScreenController::kScene);
    input().Tap(frame() + 2, {667, 375});
    RunFrames(90);
    Shot("title-save-box");

    VelkSaveData::current = std::make_shared<VelkSaveData>();
    LoadScene(GenesisController::kScene);
    input().TypeText(frame() + 2, "Mira");
    RunFrames(60);
    engine::GameObject::Find("Genesis")->GetComponent<GenesisController>()->NameOkButtonPressed();
    RunFrames(70);
    Shot("genesis-avatar");

    LoadScene(IntroductionScreenController::kScene);
    RunFrames(200);
    Shot("introduction");
}

TEST_P(LegacyFrontScreensScreenshotTest, WorldScreens) {
    Core::unlockedWorldMapPoints[0] = {1, 2};
    Core::tentativeWorldMapPoints[0] = {3};
    Core::lastVisitedWorldPoint = 2;
    Core::SetGold(120);
    LoadScene(WorldScreenController::kScene);
    RunFrames(5);
    Server::ClearRequests();
    Shot("world-screen");
    ExpectShown(engine::GameObject::Find("PLinkerButton"), "the menu device's button");
    input().Tap(frame() + 1, ScreenCentreOf(*engine::GameObject::Find("PLinkerButton")));
    RunFrames(5);
    Shot("world-screen-device");

    WorldMapData::Load();
    LoadScene(WorldMapController::kScene);
    auto& map = *engine::GameObject::Find("WorldMap")->GetComponent<WorldMapController>();
    map.currentWaypointIndex = 1;
    RunFrames(2);
    map.WaypointTapped(map.waypointObjects.at(2).get());
    RunFrames(5);
    Shot("world-map-unlock");
    ExpectShown(map.waypointObjects.at(1).get(), "the waypoint the player stands on");

    Core::seenVelkling = {"FRANCELSTUD"};
    Core::monstersInCurrentPoint = {"BALLENA", "FRANCELSTUD", "MONEXUS"};
    LoadScene(ExploreScreenController::kScene);
    RunFrames(5);
    // Light pixels of the hold hint's text, in a band across the hint's place.
    const auto& explore = *engine::GameObject::Find("ExploreScreen")->GetComponent<ExploreScreenController>();
    const engine::GameObject& hint = explore.floor->hint->transform().Find("Label")->gameObject();
    const engine::Vector2 at = ScreenCentreOf(hint);
    auto hintPixels = [&at](const std::string& file) {
        const ShotPixels shot(file);
        int light = 0;
        const int y = shot.height() - static_cast<int>(at.y);
        for (int x = static_cast<int>(at.x) - 300; x <= static_cast<int>(at.x) + 300; x += 2) {
            for (int dy = -12; dy <= 12; dy += 2) {
                const std::uint32_t rgba = shot.At(x, y + dy);
                light += ((rgba >> 24) & 0xFF) > 220 && ((rgba >> 16) & 0xFF) > 220 && ((rgba >> 8) & 0xFF) > 220;
            }
        }
        return light;
    };
    EXPECT_EQ(hintPixels(SaveScreenshot("legacy-front", "explore")), 0);
    // A tap on the floor, let go before a step, brings the hint in over the floor.
    input().Tap(frame() + 1, ScreenCentreOf(*engine::GameObject::Find("Floor")));
    RunFrames(3);
    EXPECT_GT(hintPixels(SaveScreenshot("legacy-front", "explore-hold-hint")), 40);
}

TEST_P(LegacyFrontScreensScreenshotTest, EggWheel) {
    Core::SetGoldenEggs(0);
    Core::SetDiamonds(1000);
    Core::PushContainer(engine::Templates::Instantiate(WheelSelectionScreenController::kTemplate));
    RunFrames(2);
    auto& selection = *Core::containerStack.back()->GetComponent<WheelSelectionScreenController>();
    // Without an egg, with diamonds, the golden button opens the amount box: its buttons show over the box.
    input().Tap(frame() + 1, ScreenCentreOf(*engine::GameObject::Find("GoldenButton")));
    RunFrames(3);
    ASSERT_TRUE(selection.amountBox->activeSelf());
    {
        const ShotPixels shot(SaveScreenshot("legacy-front", "wheel-amount-box"));
        ASSERT_TRUE(shot.loaded());
        const auto pixelAt = [&shot](const engine::GameObject& object, float dx) {
            const engine::Vector2 at = ScreenCentreOf(object);
            return shot.At(static_cast<int>(at.x + dx), shot.height() - static_cast<int>(at.y));
        };
        const engine::GameObject& box = *selection.amountBox;
        for (const char* name : {"Buy", "Cancel"}) {
            // Left of the caption, on the button's own picture.
            EXPECT_NE(pixelAt(box.transform().Find(name)->gameObject(), -80), pixelAt(box, -250)) << name;
        }
    }
    input().Tap(frame() + 1, ScreenCentreOf(selection.amountBox->transform().Find("Cancel")->gameObject()));
    RunFrames(3);
    ASSERT_FALSE(selection.amountBox->activeSelf());
    Core::SetGoldenEggs(1);
    RunFrames(2);
    input().Tap(frame() + 1, ScreenCentreOf(*engine::GameObject::Find("GoldenButton")));
    RunFrames(3);
    auto& wheel = *Core::containerStack.back()->GetComponent<WheelScreenController>();
    // The server's side, answered in place: an egg consumed with a token the client expects.
    Server::securityPasswords = {"TOKEN"};
    wheel.status = WheelScreenController::Status::ConsumingEgg;
    wheel.ResponseReceived({"FOUND", "TRUE", "0", "3", "TOKEN"});
    RunFrames(7);
    Shot("wheel-spinning");
    wheel.SpinButtonPressed();
    RunFrames(70);
    Shot("wheel-prize");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LegacyFrontScreensScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
