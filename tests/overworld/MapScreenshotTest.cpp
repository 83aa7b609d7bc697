// Screenshots of the first world's maps and of the map's message box and choices, on the phone and the
// tablet screen, for a person to look at: build/<preset>/screenshots/overworld/.
#include "engine/ui/Button.h"
#include "services/text/GameStrings.h"
#include "tests/overworld/MapWorld.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

class MapScreenshotTest : public MapWorld, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    MapScreenshotTest() : MapWorld(std::get<0>(GetParam()), std::get<1>(GetParam())) {}

    void Save(const std::string& name) { EXPECT_FALSE(SaveScreenshot("overworld", name).empty()) << name; }
};

TEST_P(MapScreenshotTest, FirstWorldMaps) {
    // Home (at its respawn point), the town and the meadow route, once the zoom-in has ended; the home
    // of a new game fades in from white over 4 s.
    StartOn(1, 15, 5);
    RunFrames(260);
    Save("map-1-home");
    ExpectShown(player(), "the player");
    ExpectShown(map().ZarnPadButton.get(), "the menu button");
    ExpectShown(map().BackpackButton.get(), "the backpack button");
    // The player on the tile before the door mat, the mother by the shelves: both stand on their tiles.
    StartOn(1, 10, 1);
    RunFrames(260);
    Save("map-1-home-door");
    map().TransferToMap(3, 10, 5, "DOWN");
    RunFrames(90);
    Save("map-3-town");
    ExpectShown(player(), "the player in the town");
    EXPECT_GT(Colours(), 16) << "the town's tiles";
    // Facing the town sign: the action button shows its talk sign.
    StartOn(3, 8, 8);
    RunFrames(90);
    player()->direction = "UP";
    map().CheckForActionableEventsInFrontOfPlayer();
    RunFrames(2);
    EXPECT_TRUE(map().actionButton->activeSelf());
    Save("map-3-action-button");
    ExpectShown(map().actionButton.get(), "the action button");
    map().TransferToMap(4, 7, 6, "UP");
    RunFrames(90);
    Save("map-4-meadow");
    ExpectShown(player(), "the player in the meadow");
}

TEST_P(MapScreenshotTest, NarrationWithItsSkipControlInTwoLanguages) {
    for (const char* language : {"ENGLISH", "CHINESE"}) {
        GameStrings::SetupLanguage(language);
        StartOn(234, 10, 4);
        RunFrames(60 * 8); // the skip control shows after 5.5 s
        Save(std::string("narration-skip-") + language);
    }
    GameStrings::SetupLanguage("ENGLISH");
}

TEST_P(MapScreenshotTest, MessageBoxAndChoicesInTwoLanguages) {
    for (const char* language : {"ENGLISH", "CHINESE"}) {
        GameStrings::SetupLanguage(language);
        StartOn(3, 4, 2); // between the nurse and the storage console
        RunFrames(90);
        map().DisplayTextMessage("Nurse", "extras/000\n12", "NURSE.png", "LEFT");
        RunFrames(60);
        Save(std::string("message-") + language);
        ExpectShown(map().messageBox.get(), "the message box");
        ExpectShown(map().leftPortrait.get(), "the nurse's portrait");
        map().DisplayTextMessage("Shopkeeper", "extras/000\n9", "SHOPKEEPER", "RIGHT");
        map().DisplayChoices("extras/000>7", "extras/000>8");
        RunFrames(60);
        Save(std::string("choices-") + language);
        ExpectShown(&map().choiceBox->transform().Find("FirstChoice")->gameObject(), "the first choice");
        ExpectShown(&map().choiceBox->transform().Find("SecondChoice")->gameObject(), "the second choice");
        ExpectShown(map().rightPortrait.get(), "the shopkeeper's portrait beside the choices");
        map().ChoiceSecondPressed();
        map().ShowNotification("extras/000>1", 3);
        RunFrames(30);
        Save(std::string("notification-") + language);
        EXPECT_GT(Colours(), 16);
    }
    GameStrings::SetupLanguage("ENGLISH");
}

INSTANTIATE_TEST_SUITE_P(Screens, MapScreenshotTest, ::testing::Values(std::tuple{1334, 750}, std::tuple{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "x" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
