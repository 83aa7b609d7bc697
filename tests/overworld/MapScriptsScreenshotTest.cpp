// Screenshots of event scripts talking on the harbour town (map 3): the sign's message and the visitor's
// question with its two answers, on the phone and the tablet screen: build/<preset>/screenshots/events/.
#include "services/text/GameStrings.h"
#include "tests/overworld/MapWorld.h"
#include "tests/support/ScreenshotFixture.h"

#include <gtest/gtest.h>

namespace {

class MapScriptsScreenshotTest : public MapWorld, public ::testing::WithParamInterface<ScreenSize> {
protected:
    MapScriptsScreenshotTest() : MapWorld(GetParam().first, GetParam().second) {}

    void TalkTowards(const std::string& direction) {
        player()->ChangeDirection(direction);
        map().CheckForActionableEventsInFrontOfPlayer();
        map().ActionButtonPressed();
        RunFrames(90); // the text has typed out
    }
    void Save(const std::string& name) { EXPECT_FALSE(SaveScreenshot("events", name).empty()) << name; }
};

TEST_P(MapScriptsScreenshotTest, TheSignsMessageAndTheVisitorsQuestion) {
    GameStrings::SetupLanguage("ENGLISH");
    StartOn(3, 8, 10);
    RunFrames(90);
    TalkTowards("DOWN");
    Save("map-3-sign");
    ExpectShown(map().messageBox.get(), "the sign's message");
    map().TransferToMap(3, 16, 2, "DOWN");
    RunFrames(90);
    TalkTowards("DOWN");
    Save("map-3-visitor-question");
    ExpectShown(map().messageBox.get(), "the visitor's question");
    for (const char* choice : {"FirstChoice", "SecondChoice"}) {
        ExpectShown(&map().choiceBox->transform().Find(choice)->gameObject(), choice);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MapScriptsScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
