// The older shop opened from the live map: the map pauses under it until its exit.
#include "legacy/screens/ShopScreenController.h"
#include "legacy/state/Core.h"
#include "tests/legacy/LegacyTaps.h"
#include "tests/menus/MenuHostingWorld.h"

#include <gtest/gtest.h>

namespace {

// Enters the shop from a running map, taps the shop's own exit button and checks that the
// container stack empties and the map is shown and looping again.
class LegacyShopHostingTest : public MenuHostingWorld {
protected:
    void SetUp() override {
        MenuHostingWorld::SetUp();
        ShopScreenController::Register();
    }
};

TEST_F(LegacyShopHostingTest, LegacyShopPausesTheMapUntilItsExit) {
    StartOnPlainMap();
    map().EnterShop();
    EXPECT_FALSE(MapShown());
    ASSERT_FALSE(Core::containerStack.empty());
    engine::GameObject* shop = Core::containerStack.back().get();
    ASSERT_NE(shop, nullptr);
    engine::Transform* exit = shop->transform().Find("UI Root/ExitButton");
    ASSERT_NE(exit, nullptr);
    // The tap is queued for the next frame, so the checks below hold only once frames have run.
    input().Tap(frame() + 1, ScreenCentreOf(exit->gameObject()));
    RunFrames(3);
    EXPECT_TRUE(Core::containerStack.empty());
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(LoopRunsNextFrame());
}

} // namespace
