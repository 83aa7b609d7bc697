// Screenshots of what the older field's scripts show, for a person to look at, phone and tablet: the message
// box with both portraits, the choice box, a notification, the starter details, the healing centre's choices,
// and the player standing in grass, whose holder clips the feet and shows the head. Files go to
// build/<preset>/screenshots/legacy-talk/.
#include "legacy/interiors/InteriorHealingController.h"
#include "legacy/interiors/Interiors.h"
#include "legacy/starter/StarterScreenController.h"
#include "services/text/GameStrings.h"
#include "tests/legacy/LegacyFieldFixture.h"
#include "tests/support/ScreenshotFixture.h"

#include <gtest/gtest.h>

namespace {

// Puts the field into chosen states with direct script commands and saves a picture of each, once
// per screen size. The size comes in as the test parameter and goes through the constructor to the
// drawing fixture, under the same field world that the headless tests use. Checks before a shot
// make sure that the state was reached, and ExpectShown after many of them asks whether the object
// is really visible in the picture.
class LegacyTalkScreenshotTest : public LegacyFieldWorld<ScreenshotFixture>,
                                 public ::testing::WithParamInterface<ScreenSize> {
protected:
    LegacyTalkScreenshotTest() : LegacyFieldWorld<ScreenshotFixture>(GetParam()) {}

    void SetUp() override {
        LegacyFieldWorld<ScreenshotFixture>::SetUp();
        GameStrings::SetupLanguage("ENGLISH");
        Interiors::Load();
    }

    // An empty path from SaveScreenshot means that nothing was saved; the test then fails with the
    // name of the shot but goes on to the next one.
    void Shot(const std::string& name) { EXPECT_FALSE(SaveScreenshot("legacy-talk", name).empty()) << name; }
};

TEST_P(LegacyTalkScreenshotTest, MessagesChoicesAndNotifications) {
    FieldScreenController& field = StartField("001-FOREST", 7, 5);
    ASSERT_TRUE(field.messageBox->activeSelf()) << "the forest's first morning opens with a message";
    field.RunCommand("FACE,ELDER,RIGHT");
    RunFrames(1);
    EXPECT_TRUE(field.leftPortrait->gameObject().activeSelf());
    EXPECT_TRUE(field.rightPortrait->gameObject().activeSelf());
    Shot("message-portraits");
    ExpectShown(field.messageBox.get(), "the message box");
    ExpectShown(field.leftPortrait.get(), "the left portrait");
    ExpectShown(field.rightPortrait.get(), "the right portrait");

    field.RunCommand("NOFACE");
    field.RunCommand("CHOICE,0,001-FOREST,5,8,9");
    RunFrames(1);
    EXPECT_TRUE(field.choiceBox->activeSelf());
    Shot("choice");
    ExpectShown(field.choiceBox.get(), "the choice box");

    // Both boxes are hidden by hand, so the notification is pictured without them.
    field.messageBox->SetActive(false);
    field.choiceBox->SetActive(false);
    field.RunCommand("NOTIFICATION,001-FOREST,2,5");
    // Half a second for the bar to come up before the picture is taken.
    RunFrames(30);
    EXPECT_TRUE(field.notificationBar->activeSelf());
    Shot("notification");
    ExpectShown(field.notificationBar.get(), "the notification");
}

TEST_P(LegacyTalkScreenshotTest, StarterDetailsAndHealingChoices) {
    FieldScreenController& field = StartField("003-ROUTE-101-1", 7, 6);
    field.RunCommand("PICKSTARTER");
    RunFrames(2);
    Shot("starter-choice");
    auto& starter = *field.starterPickMenu->GetComponent<StarterScreenController>();
    // Pressed through the controller instead of by a tap, so the step does not depend on where the
    // button lies at each screen size.
    starter.SlotPressed(starter.buttons[3].get());
    RunFrames(2);
    EXPECT_TRUE(starter.secondBox->activeSelf());
    Shot("starter-details");
    ExpectShown(starter.secondBox.get(), "the starter's details");
    // No starter is chosen here, so the pick is ended by hand before the interior opens over the
    // same field.
    field.StarterFinished();

    field.RunCommand("INTERIOR-HEALING,1");
    RunFrames(40);
    EXPECT_TRUE(field.interiorScreen->GetComponent<InteriorHealingController>()->showingChoices);
    Shot("healing-choices");
}

// Walks one tile left, from x = 7 to x = 6. The stick is held for only three frames, and the
// fourteen after its release let the step finish without starting another.
TEST_P(LegacyTalkScreenshotTest, PlayerInGrass) {
    FieldScreenController& field = StartField("004-ROUTE-102", 7, 8, "LEFT");
    Push(-80, 0);
    RunFrames(3);
    Release();
    RunFrames(14);
    EXPECT_EQ(field.playerX, 6);
    EXPECT_TRUE(field.isSoftClippingPlayer);
    const engine::Transform& holder = field.playerContainer->transform();
    // The two points are given in the holder's own space and turned into world points, which is
    // what the clipping test takes: 6 units up is cut off, 60 units up is not.
    EXPECT_FALSE(field.playerContainer->Shows(holder.TransformPoint({0, 6, 0}))) << "the feet are hidden in the grass";
    EXPECT_TRUE(field.playerContainer->Shows(holder.TransformPoint({0, 60, 0}))) << "the head shows";
    Shot("player-in-grass");
    ExpectShown(field.player.get(), "the player's head above the grass");
}

// Each test above runs once for every entry of kScreenSizes, with the size's name in the test
// name.
INSTANTIATE_TEST_SUITE_P(Sizes, LegacyTalkScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
