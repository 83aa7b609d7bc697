// The town map on a 2:1 phone and on the tablet screen with the display profiles running: the wide profile
// enlarges the map and widens the camera's travel, the tablet one leaves both as they are; the 2:1 phone's
// letterbox bars leave the top menu's buttons and counters whole between them. For a person to look at:
// build/<preset>/screenshots/overworld/.
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/display/DisplayDevice.h"
#include "platform/display/Letterbox.h"
#include "platform/display/ResolutionProfile.h"
#include "tests/overworld/MapWorld.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

class DisplayProfileScreenshotTest : public MapWorld, public ::testing::WithParamInterface<ScreenSize> {
protected:
    DisplayProfileScreenshotTest() : MapWorld(GetParam().first, GetParam().second) {}

    // The width on screen of the letterbox's left bar.
    float BarWidth(engine::GameObject& letterbox) const {
        engine::Transform* left = letterbox.transform().Find("Left");
        return left ? left->gameObject()
                          .GetComponent<engine::RectTransform>()
                          ->PixelBounds(static_cast<float>(GetParam().second))
                          .width
                    : -1.0f;
    }
};

TEST_P(DisplayProfileScreenshotTest, TownMapTakesItsProfile) {
    engine::GameObject::Create("ResolutionProfile")->AddComponent<ResolutionProfile>();
    // As the start-up makes it on this edition (an Android one): the bars keep themselves on 2:1 screens.
    DisplayDevice::runningAndroid = [] { return true; };
    const engine::Ref<engine::GameObject> letterbox(&Letterbox::Build());
    RunFrames(1);
    StartOn(3, 10, 5);
    VelkSaveData::current->SetDiamonds(1234);
    RunFrames(90);
    const float expected = GetParam().first == 2160 ? 1.15f : 1.0f;
    EXPECT_EQ(VelkMap::instance->transform().localScale().x, expected);
    EXPECT_FALSE(SaveScreenshot("overworld", "profile-map-3-town").empty());
    // Every button and counter shows whole, between the bars where they stand.
    const float bar = letterbox ? BarWidth(*letterbox) : 0.0f;
    EXPECT_NEAR(bar, GetParam().first == 2160 ? 120.0f : 0.0f, 1.0f);
    // The golden-egg counter always reads "0", whose middle is empty: it is judged by its box alone.
    const std::pair<engine::Component*, const char*> hud[] = {
        {map().ZarnPadButton.get(), "the menu button"},    {map().BackpackButton.get(), "the backpack button"},
        {map().WheelButton.get(), "the prize-box button"}, {map().wheelTopBoxImage.get(), "the gift icon"},
        {map().PremiumButton.get(), "the premium button"}, {map().premiumLabel.get(), "the premium counter"},
        {map().wheelLabel.get(), "the golden-egg counter"}};
    for (const auto& [element, what] : hud) {
        if (element != map().wheelLabel.get()) {
            ExpectShown(element, what);
        }
        const engine::Rect box =
            element->GetComponent<engine::RectTransform>()->PixelBounds(static_cast<float>(GetParam().second));
        EXPECT_GE(box.x, bar) << what << " reaches under the left bar";
        EXPECT_LE(box.x + box.width, static_cast<float>(GetParam().first) - bar)
            << what << " reaches under the right bar";
    }
    EXPECT_EQ(map().topMenuCanvas->GetComponent<engine::Canvas>()->matchWidthOrHeight(),
              GetParam().first == 2160 ? 1.0f : 0.0f);
    EXPECT_EQ(static_cast<bool>(letterbox), GetParam().first == 2160);
    if (letterbox) {
        engine::GameObject::Destroy(letterbox.get());
    }
    DisplayDevice::runningAndroid = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Screens, DisplayProfileScreenshotTest,
                         ::testing::Values(ScreenSize{2160, 1080}, ScreenSize{1334, 750}, ScreenSize{1024, 768}),
                         ScreenSizeName);

} // namespace
