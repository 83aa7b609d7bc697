// The town map on a 2:1 phone and on the tablet screen with the display profiles running: the wide profile
// enlarges the map and widens the camera's travel, the tablet one leaves both as they are; the 2:1 phone's
// letterbox bars leave the top menu's buttons and counters in view. For a person to look at:
// build/<preset>/screenshots/overworld/.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "platform/display/DisplayDevice.h"
#include "platform/display/Letterbox.h"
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
    // As the start-up makes it on this edition (an Android one): the bars keep themselves on 2:1 screens.
    DisplayDevice::runningAndroid = [] { return true; };
    const engine::Ref<engine::GameObject> letterbox(&Letterbox::Build());
    RunFrames(1);
    StartOn(3, 10, 5);
    RunFrames(90);
    const float expected = GetParam().first == 2160 ? 1.15f : 1.0f;
    EXPECT_EQ(VelkMap::instance->transform().localScale().x, expected);
    EXPECT_FALSE(SaveScreenshot("overworld", "profile-map-3-town").empty());
    ExpectShown(map().ZarnPadButton.get(), "the menu button");
    ExpectShown(map().BackpackButton.get(), "the backpack button");
    ExpectShown(map().WheelButton.get(), "the prize-box button");
    EXPECT_EQ(map().topMenuCanvas->GetComponent<engine::Canvas>()->matchWidthOrHeight(),
              GetParam().first == 2160 ? 1.0f : 0.0f);
    ExpectShown(map().PremiumButton.get(), "the premium button");
    EXPECT_EQ(static_cast<bool>(letterbox), GetParam().first == 2160);
    if (letterbox) {
        engine::GameObject::Destroy(letterbox.get());
    }
    DisplayDevice::runningAndroid = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Screens, DisplayProfileScreenshotTest,
                         ::testing::Values(ScreenSize{2160, 1080}, ScreenSize{1024, 768}), ScreenSizeName);

} // namespace
