// The town map on a 2:1 phone and on the tablet screen with the display profiles running: the wide profile
// enlarges the map and widens the camera's travel, the tablet one leaves both as they are. For a person to
// look at: build/<preset>/screenshots/overworld/.
#include "platform/display/ResolutionProfile.h"
#include "tests/overworld/MapWorld.h"

#include <gtest/gtest.h>

namespace {

class DisplayProfileScreenshotTest : public MapWorld, public ::testing::WithParamInterface<ScreenSize> {
protected:
    DisplayProfileScreenshotTest() : MapWorld(GetParam().first, GetParam().second) {}
};

TEST_P(DisplayProfileScreenshotTest, TownMapTakesItsProfile) {
    engine::GameObject::Create("ResolutionProfile")->AddComponent<ResolutionProfile>();
    StartOn(3, 10, 5);
    RunFrames(90);
    const float expected = GetParam().first == 2160 ? 1.15f : 1.0f;
    EXPECT_EQ(VelkMap::instance->transform().localScale().x, expected);
    EXPECT_FALSE(SaveScreenshot("overworld", "profile-map-3-town").empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, DisplayProfileScreenshotTest,
                         ::testing::Values(ScreenSize{2160, 1080}, ScreenSize{1024, 768}), ScreenSizeName);

} // namespace
