// The older shop opened from the live map: the map pauses under it until its exit.
#include "legacy/screens/ShopScreenController.h"
#include "legacy/state/Core.h"
#include "tests/menus/MenuHostingWorld.h"

#include <gtest/gtest.h>

namespace {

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
    shop->GetComponent<ShopScreenController>()->ExitShopButtonPressed();
    EXPECT_TRUE(Core::containerStack.empty());
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(LoopRunsNextFrame());
}

} // namespace
